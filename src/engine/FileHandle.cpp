/*
 * Owns one file descriptor, with -1 for none, and closes it on reset or destruction unless
 * release() hands it over.
 */
#include "FileHandle.h"

#include <unistd.h>

FileHandle::~FileHandle()
{
    reset();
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
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}
