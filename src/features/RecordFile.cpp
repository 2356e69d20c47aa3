/*
 * Gives access to the records file of one folder: locking, reading, replacing and setting aside.
 * The lock's descriptor stays in m_lock from a successful tryLock until unlock, the next tryLock
 * or the destructor. The other methods do not check for it, so a caller that reads, merges and
 * writes has to hold it across all three. Turning text into records and back is left to
 * RecordFormat, and making the folder and replacing the file to SafeFile.
 */
#include "RecordFile.h"

#include "FileHandle.h"
#include "RecordFormat.h"
#include "SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const LockName = "records.lock";
const char* const TemporaryName = "records.txt.new";
// The pause between two tries of the lock.
const long LockRetryMicroseconds = 1000;


} // namespace

RecordFile::RecordFile(const std::string& folder) : m_folder(folder), m_lock(-1), m_lastLockWait(0)
{
}

RecordFile::~RecordFile()
{
    unlock();
}

std::string RecordFile::path() const
{
    return m_folder + "/" + FileName;
}

bool RecordFile::tryLock()
{
    // A lock still held has to go first: flock treats a second open of the same file as a rival,
    // so this object would wait for itself.
    unlock();
    m_lastLockWait = 0;
    FileHandle lock(::open((m_folder + "/" + LockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.isOpen())
        return false;
    while (true)
    {
        if (::flock(lock.fd(), LOCK_EX | LOCK_NB) == 0)
        {
            // The descriptor moves to m_lock, so the local handle no longer closes it on return,
            // which would drop the lock.
            m_lock = lock.release();
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        // Stops before a pause that would pass the limit, so the sum of pauses never exceeds it.
        // The sum counts the pauses asked for, not measured time.
        if (m_lastLockWait + LockRetryMicroseconds > LockPatienceMicroseconds)
        {
            // Set outright because the last try may have ended with EINTR; the caller then sees a
            // busy lock either way.
            errno = EWOULDBLOCK;
            return false;
        }
        ::usleep(static_cast<useconds_t>(LockRetryMicroseconds));
        m_lastLockWait += LockRetryMicroseconds;
    }
}

void RecordFile::unlock()
{
    // Closing the descriptor releases the lock.
    if (m_lock >= 0)
        ::close(m_lock);
    // Makes a second unlock do nothing, such as the destructor's after an explicit one.
    m_lock = -1;
}

RecordFile::ReadOutcome RecordFile::read(ClassRecords& records, std::string& why) const
{
    // Non-blocking, so that a pipe or a device in the file's place cannot stop the game.
    FileHandle file(::open(path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.isOpen())
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return NoFile;
        why = std::string("ilegivel: ") + std::strerror(errno);
        return Untrusted;
    }
    struct stat status;
    if (::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        why = "nao e um arquivo comum";
        return Untrusted;
    }
    // Refuses an oversized file before any of it is read.
    if (static_cast<std::uint64_t>(status.st_size) > MaxFileSize)
    {
        why = "grande demais";
        return Untrusted;
    }
    // One byte more than the largest file, to notice a file that grew since.
    std::string text(MaxFileSize + 1, '\0');
    std::size_t size = 0;
    while (size < text.size())
    {
        ssize_t got = ::read(file.fd(), &text[size], text.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            why = std::string("ilegivel: ") + std::strerror(errno);
            return Untrusted;
        }
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    if (size > MaxFileSize)
    {
        why = "grande demais";
        return Untrusted;
    }
    text.resize(size);
    std::optional<ClassRecords> read = RecordFormat::parse(text, why);
    if (!read)
        return Untrusted;
    // Reached only with a fully parsed text; on the other outcomes records keeps what the caller
    // had.
    records = *read;
    return Trusted;
}

bool RecordFile::makeFolder() const
{
    return SafeFile::makeFolder(m_folder);
}

bool RecordFile::write(const ClassRecords& records) const
{
    return SafeFile::replace(m_folder, FileName, TemporaryName, RecordFormat::format(records));
}

RecordFile::AsideOutcome RecordFile::setAside() const
{
    const std::string file = path();
    const std::string aside = file + SetAsideSuffix;
    struct stat status;
    // lstat does not follow links, so even a dangling link counts as taken. The check matters
    // because rename would silently replace an earlier file of that name.
    if (::lstat(aside.c_str(), &status) == 0)
        return AsideNameTaken;
    if (::rename(file.c_str(), aside.c_str()) != 0)
        return NotRenamed;
    return SetAside;
}
