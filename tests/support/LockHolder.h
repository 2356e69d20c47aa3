#ifndef CAVERNWRIGHT_LOCKHOLDER_H
#define CAVERNWRIGHT_LOCKHOLDER_H

#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Another process that holds the exclusive flock of a file, as another game holds the best runs
// lock while it writes: taken before the constructor returns, kept until release() or the
// end of this object. The child does nothing but wait on a pipe, so that it is safe to fork
// from a process with threads.
class LockHolder
{
public:
    explicit LockHolder(const std::string& path)
    {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            throw std::runtime_error("no pipe");
        m_child = ::fork();
        if (m_child < 0)
            throw std::runtime_error("no fork");
        if (m_child == 0)
        {
            ::close(ready[0]);
            ::close(done[1]);
            int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
            char said = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (::write(ready[1], &said, 1) != 1)
                ::_exit(1);
            // Until the parent closes its end, or dies.
            char ignored;
            while (::read(done[0], &ignored, 1) > 0)
            {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        m_done = done[1];
        char said = 'n';
        const bool heard = ::read(ready[0], &said, 1) == 1;
        ::close(ready[0]);
        if (!heard || said != 'y')
        {
            release();
            throw std::runtime_error("the other process could not lock " + path);
        }
    }

    ~LockHolder() { release(); }

    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Ends the other process, and its lock with it.
    void release()
    {
        if (m_done >= 0)
            ::close(m_done);
        m_done = -1;
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
        m_child = -1;
    }

private:
    pid_t m_child = -1;
    int m_done = -1;
};

#endif
