#include "PlayerFile.h"

#include "FileHandle.h"
#include "Language.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Renames from to to, unless something already stands at to (errno EEXIST then).
bool renameUnlessTaken(const std::string& from, const std::string& to)
{
    // Asked of the system in one step, so that two games setting files aside at once cannot
    // both take the same name.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot refuse to replace: the name is looked at first.
    struct stat status;
    if (::lstat(to.c_str(), &status) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}
} // namespace

PlayerFile::PlayerFile(std::string folder, std::string name, std::size_t maxSize)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_maxSize(maxSize)
{
}

PlayerFile PlayerFile::at(const std::string& path, std::size_t maxSize)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return PlayerFile(".", path, maxSize);
    return PlayerFile(path.substr(0, slash), path.substr(slash + 1), maxSize);
}

std::string PlayerFile::path() const
{
    return m_folder + "/" + m_name;
}

std::string PlayerFile::asidePath(int n) const
{
    return path() + ".bad" + (n == 1 ? "" : std::to_string(n));
}

bool PlayerFile::makeFolder() const
{
    // Each missing folder on the way, from the top; existing ones keep their permissions.
    std::size_t slash = 0;
    while (slash != std::string::npos)
    {
        slash = m_folder.find('/', slash + 1);
        const std::string part = m_folder.substr(0, slash);
        struct stat status;
        if (::stat(part.c_str(), &status) != 0 && ::mkdir(part.c_str(), 0700) != 0 &&
            errno != EEXIST)
            return false;
    }
    struct stat status;
    if (::stat(m_folder.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
    {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool PlayerFile::exists() const
{
    struct stat status;
    return ::stat(path().c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

PlayerFile::Reading PlayerFile::openToRead(const FileHandle& file) const
{
    if (!file.isOpen())
        return errno == ENOENT || errno == ENOTDIR ? Missing : Unreadable;
    struct stat status;
    if (::fstat(file.fd(), &status) != 0)
        return Unreadable;
    if (!S_ISREG(status.st_mode))
        return NotAFile;
    if (static_cast<std::uint64_t>(status.st_size) > m_maxSize)
        return TooLarge;
    return Read;
}

namespace
{
// Opens path to be read. Non-blocking, so that opening a pipe waits for no writer; no
// controlling terminal from a terminal device put in the file's place.
int openForReading(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// Appends what fd holds to bytes, up to most bytes in all; false on an error.
bool readAtMost(int fd, std::size_t most, std::string& bytes)
{
    char block[65536];
    while (bytes.size() < most)
    {
        ssize_t got = ::read(fd, block, std::min(sizeof block, most - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return true;
}
} // namespace

PlayerFile::Reading PlayerFile::read(std::string& bytes) const
{
    bytes.clear();
    FileHandle file(openForReading(path()));
    if (const Reading opened = openToRead(file); opened != Read)
        return opened;
    // One byte past the limit tells a file that grew beyond it while it was read.
    if (!readAtMost(file.fd(), m_maxSize + 1, bytes))
    {
        bytes.clear();
        return Unreadable;
    }
    if (bytes.size() <= m_maxSize)
        return Read;
    bytes.clear();
    return TooLarge;
}

PlayerFile::Reading PlayerFile::readStart(std::string& bytes, std::size_t count) const
{
    bytes.clear();
    FileHandle file(openForReading(path()));
    if (const Reading opened = openToRead(file); opened != Read && opened != TooLarge)
        return opened;
    if (readAtMost(file.fd(), count, bytes))
        return Read;
    bytes.clear();
    return Unreadable;
}

bool PlayerFile::write(const std::string& bytes) const
{
    if (!makeFolder())
        return false;
    const std::string temporary = path() + ".new";
    // O_NOFOLLOW: a link planted under the temporary name cannot redirect the write.
    FileHandle file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!file.isOpen())
        return false;
    bool written = file.writeAll(bytes) && ::fsync(file.fd()) == 0;
    int error = errno;
    // A late write error may only show when the file is closed.
    if (file.close() != 0 && written)
    {
        written = false;
        error = errno;
    }
    if (!written || ::rename(temporary.c_str(), path().c_str()) != 0)
    {
        error = written ? errno : error;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    return flushFolder();
}

bool PlayerFile::flushFolder() const
{
    FileHandle folder(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return false;
    // Some file systems cannot flush a folder, and say so with EINVAL.
    return ::fsync(folder.fd()) == 0 || errno == EINVAL;
}

PlayerFile::Aside PlayerFile::setAside() const
{
    // The first free name: one taken may hold a file the player wants back.
    for (int n = 1; n <= AsideNames; ++n)
    {
        const std::string aside = asidePath(n);
        if (renameUnlessTaken(path(), aside))
            return Aside{Aside::Moved, aside, 0};
        if (errno != EEXIST)
            return Aside{Aside::NotMoved, "", errno};
    }
    return Aside{Aside::AllNamesTaken, "", EEXIST};
}

std::string PlayerFile::whyRefused(Reading reading, int error)
{
    switch (reading)
    {
    case Read:
    case Missing:
        break;
    case Unreadable:
        return Language::tr("ilegível: %s", {std::strerror(error)});
    case NotAFile:
        return Language::tr("ilegível: não é um arquivo comum");
    case TooLarge:
        return Language::tr("grande demais");
    }
    return "";
}

std::string PlayerFile::told(const Aside& aside) const
{
    switch (aside.outcome)
    {
    case Aside::Moved:
        return Language::tr("guardado à parte como %s", {aside.path});
    case Aside::NotMoved:
        return Language::tr("não foi lido nem guardado à parte (%s)", {std::strerror(aside.error)});
    case Aside::AllNamesTaken:
        break;
    }
    return Language::tr("não foi lido nem guardado à parte, pois %s a %s já existem",
                        {asidePath(1), asidePath(AsideNames)});
}
