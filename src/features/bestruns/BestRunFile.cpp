/*
 * Reads, locks and replaces the best-run file of one folder, with BestRunText for the text and
 * SafeFile for the disk. Neither read() nor write() takes the lock: a caller that reads, merges
 * and writes calls tryLock() first and unlock() last, or what another game writes in between is
 * lost. m_lock carries the lock from one call to the next.
 */
#include "BestRunFile.h"

#include "BestRunText.h"
#include "FileHandle.h"
#include "Language.h"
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

BestRunFile::BestRunFile(const std::string& folder) : m_folder(folder), m_lock(-1), m_lastLockWait(0)
{
}

BestRunFile::~BestRunFile()
{
    unlock();
}

std::string BestRunFile::path() const
{
    return m_folder + "/" + FileName;
}

bool BestRunFile::tryLock()
{
    // flock() treats a second opening of the file as another holder, so a lock this object still
    // held would refuse its own new try.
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
        // With pauses of 1000 and a patience of 4000, four pauses bring the wait to 4000; the
        // fifth failed try finds 5000 over the limit and gives up.
        if (m_lastLockWait + LockRetryMicroseconds > LockPatienceMicroseconds)
        {
            // The last try may have ended with EINTR; the caller gets one reason for every lock
            // that stayed taken.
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
    switch (SafeFile::readAll(path(), MaxFileSize, text))
    {
    case SafeFile::Read:
        break;
    case SafeFile::Missing:
        return NoFile;
    case SafeFile::Unreadable:
        why = Language::tr("ilegivel: %s", {std::strerror(errno)});
        return Untrusted;
    case SafeFile::NotAFile:
        why = Language::tr("nao e um arquivo comum");
        return Untrusted;
    case SafeFile::TooLarge:
        why = Language::tr("grande demais");
        return Untrusted;
    }
    std::optional<BestRuns> read = BestRunText::parse(text, why);
    if (!read)
        return Untrusted;
    // records changes only here: after NoFile or Untrusted it still holds what the caller put in.
    records = *read;
    return Trusted;
}

bool BestRunFile::makeFolder() const
{
    return SafeFile::makeFolder(m_folder);
}

bool BestRunFile::write(const BestRuns& records) const
{
    return SafeFile::replace(m_folder, FileName, TemporaryName, BestRunText::format(records));
}

BestRunFile::AsideOutcome BestRunFile::setAside() const
{
    const std::string file = path();
    const std::string aside = file + SetAsideSuffix;
    struct stat status;
    if (::lstat(aside.c_str(), &status) == 0)
        return AsideNameTaken;
    if (::rename(file.c_str(), aside.c_str()) != 0)
        return NotRenamed;
    return SetAside;
}
