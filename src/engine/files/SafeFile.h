#ifndef CAVERNWRIGHT_SAFEFILE_H
#define CAVERNWRIGHT_SAFEFILE_H

#include <cstddef>
#include <string>

// The careful ways the game writes the player's files (records, settings, recorded runs), so
// that a crash or a kill at any moment can neither tear a file nor lose what it held. Failures
// leave errno as the system set it; nothing here writes to the standard streams.
class SafeFile
{
public:
    // Creates folder and its missing parents; the new ones only the player may enter. False
    // when it cannot, or when folder is not a folder.
    static bool makeFolder(const std::string& folder);

    // Replaces folder/name with bytes: they go to folder/temporaryName, are flushed to the
    // disk and renamed over the old file, and the folder is flushed too, so that the file
    // holds either its old bytes or the new ones.
    static bool replace(const std::string& folder, const std::string& name,
                        const std::string& temporaryName, const std::string& bytes);

    // Writes all of bytes to the open file descriptor fd, going on after interruptions.
    static bool writeAll(int fd, const std::string& bytes);

    // What reading one of the player's files found.
    enum Reading
    {
        Read,       // the whole file is in bytes
        Missing,    // no such file, or no folder to hold it (errno tells which)
        Unreadable, // it could not be opened or read (errno tells why)
        NotAFile,   // a folder, a pipe or a device stands in its place
        TooLarge    // more than the most bytes it may hold
    };

    // Reads the whole file at path into bytes, if it is a regular file of at most maxSize
    // bytes. Never waits: a pipe or a device put in a file's place is refused at once, and a
    // file growing while it is read is read only up to one byte past maxSize.
    static Reading readAll(const std::string& path, std::size_t maxSize, std::string& bytes);
};

#endif
