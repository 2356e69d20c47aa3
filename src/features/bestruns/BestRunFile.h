#ifndef CAVERNWRIGHT_BESTRUNFILE_H
#define CAVERNWRIGHT_BESTRUNFILE_H

#include "BestRun.h"
#include "PlayerFile.h"

#include <cstddef>
#include <string>

// The best-run file in its folder, kept as every player's file is (PlayerFile: a bounded read
// that never waits, a whole replacement that a crash or a kill cannot tear, the one rule for
// setting a bad file aside), and shared with other games. Games running at once take turns
// through a lock file, which goes with its holder, and with its process if that dies. The lock
// is only ever tried, never waited for beyond a fraction of a frame: the game's thread must not
// stand still while another game holds it. Failures leave errno as the system set it. Nothing
// here writes to the standard streams.
class BestRunFile
{
public:
    // The best-run file, in the data folder.
    static constexpr const char* FileName = "records.txt";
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

    // Reads the file into best runs; why says what is wrong with an untrusted file.
    ReadOutcome read(BestRuns& records, std::string& why) const;

    // Replaces the file with one holding best runs.
    bool write(const BestRuns& records) const;

    // Moves an untrusted file out of the way, by the player's files' one rule.
    PlayerFile::Aside setAside() const;

    // The file as a player's file: its path, the names it is set aside under.
    const PlayerFile& playerFile() const { return m_file; }

private:
    std::string m_folder;
    PlayerFile m_file;
    // The lock file's descriptor while the lock is held, else -1.
    int m_lock;
    long m_lastLockWait;
};

#endif
