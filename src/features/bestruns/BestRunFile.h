#ifndef CAVERNWRIGHT_BESTRUNFILE_H
#define CAVERNWRIGHT_BESTRUNFILE_H

#include "BestRun.h"

#include <cstddef>
#include <string>

// The best-run file in its folder, read and replaced so that a crash or a kill at any moment
// can neither tear it nor lose what it held: the new text goes to a temporary file of the same
// folder, is flushed to the disk and renamed over the old file, and the folder is flushed too.
// Games running at once take turns through a lock file, which goes with its holder, and with
// its process if that dies. The lock is only ever tried, never waited for beyond a fraction
// of a frame: the game's thread must not stand still while another game holds it. Failures
// leave errno as the system set it. Nothing here writes to the standard streams.
class BestRunFile
{
public:
    // The best-run file, in the data folder.
    static constexpr const char* FileName = "records.txt";
    // Appended to the file's name when an untrusted file is set aside.
    static constexpr const char* SetAsideSuffix = ".bad";
    // A larger file is not read at all: six best runs take a few hundred bytes.
    static constexpr std::size_t MaxFileSize = 64 * 1024;
    // How long tryLock() waits for another game at most, in all, in microseconds: a quarter
    // of a frame at 60 frames a second. Another game holds the lock only while it merges and
    // writes a few hundred bytes.
    static constexpr long LockPatienceMicroseconds = 4000;

    // What reading the file found.
    enum ReadOutcome
    {
        NoFile,
        Trusted,
        Untrusted
    };

    // What setting an untrusted file aside did.
    enum AsideOutcome
    {
        // Renamed to the set-aside name.
        SetAside,
        // Left in place: the set-aside name holds an earlier file.
        AsideNameTaken,
        // Left in place: the rename failed (errno says why).
        NotRenamed
    };

    // The file in folder, which must not be empty.
    explicit BestRunFile(const std::string& folder);
    ~BestRunFile();

    BestRunFile(const BestRunFile&) = delete;
    BestRunFile& operator=(const BestRunFile&) = delete;

    // The best-run file's path.
    std::string path() const;

    // Creates the folder and its missing parents; the new ones only the player may enter.
    bool makeFolder() const;

    // Takes the folder's lock if no other game holds it, trying again for at most
    // LockPatienceMicroseconds. Held until unlock() or the end of this object.
    bool tryLock();

    // Releases the lock, if held.
    void unlock();

    // Whether this object holds the lock.
    bool isLocked() const { return m_lock >= 0; }

    // The time the last tryLock() spent waiting between its tries, in microseconds.
    long lastLockWait() const { return m_lastLockWait; }

    // Reads the file into best runs, bounded by MaxFileSize, without waiting on a pipe or a
    // device in its place; why says what is wrong with an untrusted file.
    ReadOutcome read(BestRuns& records, std::string& why) const;

    // Replaces the file with one holding best runs: a temporary file written and flushed,
    // renamed over it, and the folder flushed.
    bool write(const BestRuns& records) const;

    // Renames the file to its set-aside name, unless that name holds an earlier file.
    AsideOutcome setAside() const;

private:
    std::string m_folder;
    // The lock file's descriptor while the lock is held, else -1.
    int m_lock;
    long m_lastLockWait;
};

#endif
