#include "SafeFile.h"

#include "FileHandle.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool SafeFile::makeFolder(const std::string& folder)
{
    // Each missing folder on the way, from the top; existing ones keep their permissions.
    std::size_t slash = 0;
    while (slash != std::string::npos)
    {
        slash = folder.find('/', slash + 1);
        const std::string part = folder.substr(0, slash);
        struct stat status;
        if (::stat(part.c_str(), &status) != 0 && ::mkdir(part.c_str(), 0700) != 0 &&
            errno != EEXIST)
            return false;
    }
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
    {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool SafeFile::replace(const std::string& folder, const std::string& name,
                       const std::string& temporaryName, const std::string& bytes)
{
    const std::string temporary = folder + "/" + temporaryName;
    // O_NOFOLLOW: a link planted under the temporary name cannot redirect the write.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    // A late write error may only show when the file is closed.
    if (::close(fd) != 0 && written)
    {
        written = false;
        error = errno;
    }
    if (!written || ::rename(temporary.c_str(), (folder + "/" + name).c_str()) != 0)
    {
        error = written ? errno : error;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself is on the disk only once the folder is.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    // Some file systems cannot flush a folder, and say so with EINVAL.
    bool flushed = ::fsync(folderFd) == 0 || errno == EINVAL;
    error = errno;
    ::close(folderFd);
    errno = error;
    return flushed;
}

bool SafeFile::writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

SafeFile::Reading SafeFile::readAll(const std::string& path, std::size_t maxSize,
                                    std::string& bytes)
{
    bytes.clear();
    // Non-blocking, so that opening a pipe waits for no writer; no controlling terminal from
    // a terminal device put in the file's place.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.isOpen())
        return errno == ENOENT || errno == ENOTDIR ? Missing : Unreadable;
    struct stat status;
    if (::fstat(file.fd(), &status) != 0)
        return Unreadable;
    if (!S_ISREG(status.st_mode))
        return NotAFile;
    if (static_cast<std::uint64_t>(status.st_size) > maxSize)
        return TooLarge;

    char block[65536];
    while (bytes.size() <= maxSize)
    {
        ssize_t got = ::read(file.fd(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Unreadable;
        if (got == 0)
            break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes.size() > maxSize ? TooLarge : Read;
}
