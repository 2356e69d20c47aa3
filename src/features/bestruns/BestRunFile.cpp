#include "BestRunFile.h"

#include "BestRunText.h"
#include "FileHandle.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
const char* const LockName = "records.lock";
// The pause between two tries of the lock.
const long LockRetryMicroseconds = 1000;
} // namespace

BestRunFile::BestRunFile(const std::string& folder)
    : m_folder(folder), m_file(folder, FileName, MaxFileSize), m_lock(-1), m_lastLockWait(0)
{
}

BestRunFile::~BestRunFile()
{
    unlock();
}

std::string BestRunFile::path() const
{
    return m_file.path();
}

bool BestRunFile::tryLock()
{
    unlock();
    m_lastLockWait = 0;
    FileHandle lock(::open((m_folder + "/" + LockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.isOpen())
        return false;
    while (true)
    {
        if (::flock(lock.fd(), LOCK_EX | LOCK_NB) == 0)
        {
            m_lock = lock.release();
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (m_lastLockWait + LockRetryMicroseconds > LockPatienceMicroseconds)
        {
            errno = EWOULDBLOCK;
            return false;
        }
        ::usleep(static_cast<useconds_t>(LockRetryMicroseconds));
        m_lastLockWait += LockRetryMicroseconds;
    }
}

void BestRunFile::unlock()
{
    // Closing the descriptor releases the lock.
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

BestRunFile::ReadOutcome BestRunFile::read(BestRuns& records, std::string& why) const
{
    std::string text;
    const PlayerFile::Reading reading = m_file.read(text);
    if (reading == PlayerFile::Missing)
        return NoFile;
    if (reading != PlayerFile::Read)
    {
        why = PlayerFile::whyRefused(reading, errno);
        return Untrusted;
    }
    std::optional<BestRuns> read = BestRunText::parse(text, why);
    if (!read)
        return Untrusted;
    records = *read;
    return Trusted;
}

bool BestRunFile::makeFolder() const
{
    return m_file.makeFolder();
}

bool BestRunFile::write(const BestRuns& records) const
{
    return m_file.write(BestRunText::format(records));
}

PlayerFile::Aside BestRunFile::setAside() const
{
    return m_file.setAside();
}
