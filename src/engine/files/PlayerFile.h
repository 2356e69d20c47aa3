#ifndef CAVERNWRIGHT_PLAYERFILE_H
#define CAVERNWRIGHT_PLAYERFILE_H

#include <cstddef>
#include <string>

class FileHandle;

// One of the files the game keeps for the player (the settings, the best runs, a recording),
// read and written so that nothing the player has is torn or lost, and so that nothing put in
// a file's place can hold the game. Every such file follows the same three rules.
//
// Reading: the whole file, up to the largest size its kind may have, and never waiting: a
// folder, a pipe or a device in the file's place is refused at once.
//
// Writing: whole, never in place. The new bytes go to <name>.new in the same folder, are
// flushed to the disk and renamed over the file, and the folder is flushed too, so that after
// a crash or a kill at any moment the file holds either its old bytes or the new ones.
//
// Setting aside a file the game cannot trust: it is renamed to the first free name of
// <name>.bad, <name>.bad2, <name>.bad3 ... <name>.bad9. A name already taken (by a file, a
// folder or a link) is never replaced. When all nine are taken, the file stays where it is:
// the game neither reads it nor writes over it. Its owner says what was done in one line on
// standard error.
//
// Failures leave errno as the system set it; nothing here writes to the standard streams.
class PlayerFile
{
public:
    // What reading the file found.
    enum Reading
    {
        Read,       // the whole file is in bytes
        Missing,    // no such file, or no folder to hold it (errno tells which)
        Unreadable, // it could not be opened or read (errno tells why)
        NotAFile,   // a folder, a pipe or a device stands in its place
        TooLarge    // more than the most bytes its kind may hold
    };

    // What setting the file aside did.
    struct Aside
    {
        enum Outcome
        {
            Moved,         // renamed to path
            AllNamesTaken, // left in place: every set-aside name holds an earlier file
            NotMoved       // left in place: the rename failed with error
        };

        Outcome outcome;
        std::string path; // where the file went, when moved
        int error;        // the errno of a failed rename
    };

    // How many names a bad file may be set aside under.
    static constexpr int AsideNames = 9;

    // The file called name in folder, of at most maxSize bytes.
    PlayerFile(std::string folder, std::string name, std::size_t maxSize);

    // The file at path, of at most maxSize bytes: for a file the player names.
    static PlayerFile at(const std::string& path, std::size_t maxSize);

    // The file's path.
    std::string path() const;

    // The n-th name the file is set aside under, n from 1 to AsideNames: <path>.bad,
    // <path>.bad2 ... <path>.bad9.
    std::string asidePath(int n) const;

    // Creates the file's folder and its missing parents; the new ones only the player may
    // enter. False when it cannot, or when something other than a folder stands there.
    bool makeFolder() const;

    // Whether a file, not a folder, a pipe or a device, stands at the path.
    bool exists() const;

    // Reads the whole file into bytes by the reading rule; bytes is left empty unless Read. A
    // file holding more than its size says (growing, or one of /proc's) is read only up to one
    // byte past the limit.
    Reading read(std::string& bytes) const;

    // Reads at most count bytes from the file's start into bytes, as read() refuses what is not
    // a file: for a header, without reading what follows it. Read even when the file is shorter.
    Reading readStart(std::string& bytes, std::size_t count) const;

    // Replaces the file with bytes by the writing rule, making its folder first if need be.
    bool write(const std::string& bytes) const;

    // Moves the file out of the way by the setting-aside rule.
    Aside setAside() const;

    // Why a file that read() refused cannot be trusted, in the words of the game's complaints
    // ("grande demais"), in the language spoken; error is the errno that read() left.
    static std::string whyRefused(Reading reading, int error);

    // What setAside() did, in the words of the game's complaints, to follow the file's path
    // ("guardado à parte como ...").
    std::string told(const Aside& aside) const;

private:
    // Whether file, just opened, may be read: open, a regular file, and no larger than the
    // limit (TooLarge).
    Reading openToRead(const FileHandle& file) const;

    // Flushes the folder, so that a rename in it is on the disk.
    bool flushFolder() const;

    std::string m_folder;
    std::string m_name;
    std::size_t m_maxSize;
};

#endif
