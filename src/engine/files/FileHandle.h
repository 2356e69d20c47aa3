#ifndef CAVERNWRIGHT_FILEHANDLE_H
#define CAVERNWRIGHT_FILEHANDLE_H

#include <string>

// An open file descriptor, closed when it goes.
class FileHandle
{
public:
    // Takes fd (or -1 for none) over.
    explicit FileHandle(int fd = -1) : m_fd(fd) {}
    ~FileHandle();

    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // The descriptor, or -1.
    int fd() const { return m_fd; }

    // Whether a descriptor is held.
    bool isOpen() const { return m_fd >= 0; }

    // Writes all of bytes, going on after interruptions.
    bool writeAll(const std::string& bytes);

    // Closes now, for the error a late write may report.
    int close();

    // Gives the descriptor up, open, to the caller.
    int release();

    // Closes the descriptor held, if any, and takes fd over.
    void reset(int fd = -1);

private:
    int m_fd;
};

#endif
