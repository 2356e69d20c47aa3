#include "FileHandle.h"

#include <cerrno>

#include <unistd.h>

FileHandle::~FileHandle()
{
    reset();
}

bool FileHandle::writeAll(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t wrote = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

int FileHandle::close()
{
    int result = ::close(m_fd);
    m_fd = -1;
    return result;
}

int FileHandle::release()
{
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

void FileHandle::reset(int fd)
{
    // A file let go after a failure keeps the failure's errno for the caller to tell.
    const int failure = errno;
    if (m_fd >= 0)
        ::close(m_fd);
    errno = failure;
    m_fd = fd;
}
