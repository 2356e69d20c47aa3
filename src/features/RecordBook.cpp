/*
 * Keeps each class's best run in memory and in a text file that several running games may share.
 * The constructor fills m_best from the file without the lock, and takes the lock only to look
 * again at a file it could not accept. submit works in a fixed order: make the folder, lock it,
 * read the file again, merge it into m_best, rank the new run, and write if the result differs
 * from what was read. When the folder or the lock fails, the disk steps are skipped and the
 * ranking still happens in memory. System errors travel up to the complaint through errno.
 */
#include "RecordBook.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const Magic = "cavernwright-records";
const char* const LockName = "records.lock";
const char* const TemporaryName = "records.txt.new";
const char* const EndLine = "end";

// Another game holds the lock only while it merges and writes a few hundred bytes; one that
// keeps it longer is stopped or stuck, and this game plays on without writing.
const int LockAttempts = 1000;
// With 1000 attempts, pauses of 10000 microseconds add up to about ten seconds, and the calling
// thread is blocked meanwhile.
const useconds_t LockRetryMicroseconds = 10000;

// A file descriptor, closed when it goes.
class FileHandle
{
public:
    // Owns fd from here on; -1 stands for no descriptor.
    explicit FileHandle(int fd = -1) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after the system had given its
    // number to another file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Closes now, for the error a late write may report.
    int close()
    {
        int result = ::close(m_fd);
        // Forgotten even when the close failed, so that the destructor does not close the number
        // again.
        m_fd = -1;
        return result;
    }

    // Takes another descriptor, closing the one held.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Takes the folder's lock, waiting a bounded time for another game to release it. The lock
// goes with the handle, and with the process if it dies.
bool lockFolder(const std::string& folder, FileHandle& lock)
{
    // The lock is on a file of its own because the records file is replaced by a rename: a lock on
    // that would stay with the old file while another game locked the new one. Close-on-exec keeps
    // a child program from inheriting the descriptor and with it the lock.
    lock.reset(::open((folder + "/" + LockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.isOpen())
        return false;
    for (int attempt = 0; attempt < LockAttempts; ++attempt)
    {
        // Fails at once instead of waiting, which lets the loop bound the wait.
        if (::flock(lock.fd(), LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        ::usleep(LockRetryMicroseconds);
    }
    // Closing the handle may overwrite errno, which submit reports as the reason.
    int error = errno;
    lock.reset();
    errno = error;
    return false;
}

bool isDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A number of digits only, at most max.
bool readNumber(const std::string& text, std::uint64_t max, std::uint64_t& value)
{
    // Twelve digits at most keep the sum below 10^12, so it cannot overflow 64 bits before it is
    // compared with max. Leading zeros count as digits: "007" reads as 7.
    if (!isDigits(text) || text.size() > 12)
        return false;
    value = 0;
    for (char c : text)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value <= max;
}

bool isLeapYear(unsigned year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A calendar day written as YYYY-MM-DD, from 1970 on.
bool isDate(const std::string& text)
{
    // The fixed length and dashes make the three substr calls below cut exactly the year, month
    // and day.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    std::uint64_t year, month, day;
    if (!readNumber(text.substr(0, 4), 9999, year) || !readNumber(text.substr(5, 2), 12, month) ||
        !readNumber(text.substr(8, 2), 31, day))
        return false;
    static const unsigned DaysOfMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // readNumber checked only the upper bounds. A month of 0 must be refused before it indexes the
    // table at -1.
    if (year < 1970 || month < 1 || day < 1)
        return false;
    // For 2024-02-29 this gives 28 + 1 = 29 and the day is accepted; for 2023-02-29 it gives 28
    // and the day is refused.
    unsigned days = DaysOfMonth[month - 1] + (month == 2 && isLeapYear(unsigned(year)) ? 1 : 0);
    return day <= days;
}

// Two spaces in a row, or one at either end, yield an empty word. The callers compare the word
// count, so stray spaces make a line invalid instead of being skipped over.
std::vector<std::string> splitAtSpaces(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true)
    {
        std::size_t space = line.find(' ', start);
        // At the last word space is npos, and the huge count that results is cut by substr to the
        // rest of the line.
        words.push_back(line.substr(start, space - start));
        if (space == std::string::npos)
            return words;
        start = space + 1;
    }
}

// The value of a "key=value" word, if the key is the expected one.
bool valueOf(const std::string& word, const std::string& key, std::string& value)
{
    // The "=" is part of the comparison, so "floors=3" does not pass for the key "floor". A word
    // shorter than the key simply compares unequal.
    if (word.compare(0, key.size() + 1, key + "=") != 0)
        return false;
    value = word.substr(key.size() + 1);
    return true;
}

// The index found in HeroClasses also indexes Records, so the order of that table ties a word in
// the file to its class; -1 means no class has the word.
int classOfWord(const std::string& word)
{
    for (std::size_t i = 0; i < RecordBook::ClassCount; ++i)
        if (word == HeroClasses[i].word)
            return static_cast<int>(i);
    return -1;
}

// One record line: "<class> floor=<n> kills=<n> date=<YYYY-MM-DD> seed=<n>".
bool parseRecordLine(const std::string& line, int& heroClass, RunRecord& record, std::string& why)
{
    const std::vector<std::string> words = splitAtSpaces(line);
    if (words.size() != 5)
    {
        why = "esperava classe, floor, kills, date e seed";
        return false;
    }
    // heroClass is set even if a later field is refused, while record is assigned only once every
    // field has passed. Callers use both only after true.
    heroClass = classOfWord(words[0]);
    if (heroClass < 0)
    {
        why = "classe desconhecida";
        return false;
    }
    std::string floor, kills, date, seed;
    if (!valueOf(words[1], "floor", floor) || !valueOf(words[2], "kills", kills) ||
        !valueOf(words[3], "date", date) || !valueOf(words[4], "seed", seed))
    {
        why = "esperava floor=, kills=, date= e seed= nesta ordem";
        return false;
    }
    std::uint64_t floorValue, killsValue, seedValue;
    if (!readNumber(floor, RecordBook::MaxCount, floorValue) || floorValue < 1)
    {
        why = "andar fora dos limites";
        return false;
    }
    if (!readNumber(kills, RecordBook::MaxCount, killsValue))
    {
        why = "inimigos mortos fora dos limites";
        return false;
    }
    if (!isDate(date))
    {
        why = "data invalida";
        return false;
    }
    if (!readNumber(seed, UINT32_MAX, seedValue))
    {
        why = "semente fora dos limites";
        return false;
    }
    record = RunRecord{static_cast<int>(floorValue), static_cast<int>(killsValue), date,
                       static_cast<std::uint32_t>(seedValue)};
    return true;
}

bool writeAll(int fd, const std::string& text)
{
    // write may take only part of the text, so each round goes on from the bytes already taken. A
    // signal before any byte was written just repeats the call.
    std::size_t done = 0;
    while (done < text.size())
    {
        ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool isAbsolute(const char* path)
{
    return path && path[0] == '/';
}
} // namespace

// A strict order, floor first: floor 5 with 10 kills beats floor 4 with 90. With floor and kills
// equal neither run beats the other, whatever their dates and seeds.
bool RunRecord::beats(const RunRecord& other) const
{
    if (floor != other.floor)
        return floor > other.floor;
    return kills > other.kills;
}

// Compares date and seed too, unlike beats, so submit notices a merged record that differs from
// the file's only in those.
bool RunRecord::operator==(const RunRecord& other) const
{
    return floor == other.floor && kills == other.kills && date == other.date && seed == other.seed;
}

std::string RecordBook::folderFor(const char* xdgDataHome, const char* home)
{
    // The XDG base directories: a relative XDG_DATA_HOME is invalid and ignored.
    if (isAbsolute(xdgDataHome))
        return std::string(xdgDataHome) + "/cavernwright";
    if (isAbsolute(home))
        return std::string(home) + "/.local/share/cavernwright";
    return "";
}

// getenv gives null for an unset variable, which folderFor treats like a relative path.
std::string RecordBook::folderFromEnvironment()
{
    return folderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string RecordBook::dateOf(std::time_t when)
{
    // A moment whose year does not fit std::tm makes gmtime_r fail; the fallback is the earliest
    // day isDate accepts.
    std::tm day{};
    if (!gmtime_r(&when, &day))
        return "1970-01-01";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

std::string RecordBook::format(const Records& records)
{
    std::ostringstream text;
    text << Magic << ' ' << FormatVersion << '\n';
    // Classes are written in table order and those without a record are left out, so equal records
    // give equal text. parse accepts them in any order.
    for (std::size_t i = 0; i < ClassCount; ++i)
    {
        if (!records[i])
            continue;
        const RunRecord& run = *records[i];
        text << HeroClasses[i].word << " floor=" << run.floor << " kills=" << run.kills
             << " date=" << run.date << " seed=" << run.seed << '\n';
    }
    text << EndLine << '\n';
    return text.str();
}

std::optional<RecordBook::Records> RecordBook::parse(const std::string& text, std::string& why)
{
    if (text.empty())
    {
        why = "arquivo vazio";
        return std::nullopt;
    }
    // Only printable ASCII and newlines pass. That also refuses carriage returns and tabs, and
    // keeps control bytes out of the words compared below.
    for (char c : text)
    {
        if ((c < ' ' || c > '~') && c != '\n')
        {
            why = "nao e texto";
            return std::nullopt;
        }
    }

    // Every line ends with its newline: a file without one at its end was cut short.
    if (text.back() != '\n')
    {
        why = "arquivo truncado";
        return std::nullopt;
    }

    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);

    // lines[0] exists because the text is not empty and ends with a newline. A text of a single
    // newline gives one empty line, which fails the word count here.
    const std::vector<std::string> header = splitAtSpaces(lines[0]);
    if (header.size() != 2 || header[0] != Magic || !isDigits(header[1]))
    {
        why = "nao e um arquivo de recordes";
        return std::nullopt;
    }
    // Compared as text, so "01" is not version 1.
    if (header[1] != std::to_string(FormatVersion))
    {
        // The version may be a digit string of nearly the whole file's length; the cut keeps the
        // message short.
        why = "versao " + header[1].substr(0, 12) + " do formato, este jogo le a versao " +
              std::to_string(FormatVersion);
        return std::nullopt;
    }

    Records records;
    for (std::size_t n = 1; n < lines.size(); ++n)
    {
        if (lines[n] == EndLine)
        {
            // Only a complete file ends with its end line, and nothing follows it.
            if (n + 1 != lines.size())
            {
                why = "texto depois do fim";
                return std::nullopt;
            }
            return records;
        }
        int heroClass = -1;
        RunRecord record{};
        std::string problem;
        if (!parseRecordLine(lines[n], heroClass, record, problem))
        {
            why = "linha " + std::to_string(n + 1) + ": " + problem;
            return std::nullopt;
        }
        // A second record for a class is refused, not merged, since format writes at most one for
        // each.
        if (records[heroClass])
        {
            why = "linha " + std::to_string(n + 1) + ": classe repetida";
            return std::nullopt;
        }
        records[heroClass] = record;
    }
    // The lines ran out before the end line, as when a file is cut exactly between two lines.
    why = "arquivo truncado";
    return std::nullopt;
}

RecordBook::RecordBook(const std::string& folder, std::ostream& complaints)
    : m_folder(folder), m_complaints(complaints), m_best(), m_complained(false)
{
    // Runs after all members are initialised, which it needs: it reads m_folder and may write to
    // both m_best and m_complaints.
    load();
}

// The reference is to the book's own entry, so a later submit shows through it. heroClass must be
// below ClassCount.
const std::optional<RunRecord>& RecordBook::best(HERO_CLASS heroClass) const
{
    return m_best[heroClass];
}

const RecordBook::Records& RecordBook::records() const
{
    return m_best;
}

const std::string& RecordBook::folder() const
{
    return m_folder;
}

std::string RecordBook::filePath() const
{
    return m_folder.empty() ? std::string() : m_folder + "/" + FileName;
}

RecordBook::ReadOutcome RecordBook::readFile(Records& records, std::string& why) const
{
    // Non-blocking, so that a pipe or a device in the file's place cannot stop the game.
    FileHandle file(::open(filePath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.isOpen())
    {
        // A missing file is the normal state before the first record, so it is told apart from one
        // that exists but cannot be read.
        if (errno == ENOENT || errno == ENOTDIR)
            return NoFile;
        why = std::string("ilegivel: ") + std::strerror(errno);
        return Untrusted;
    }
    // Asks the open descriptor, not the path, so the file checked is the very one read below, even
    // if the path is renamed over in between.
    struct stat status;
    if (::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        why = "nao e um arquivo comum";
        return Untrusted;
    }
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
        // A read may return fewer bytes than asked for; only 0 marks the end of the file. The loop
        // also stops once the extra byte is filled.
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
    std::optional<Records> read = parse(text, why);
    if (!read)
        return Untrusted;
    // Assigned only here, so NoFile and Untrusted leave the caller's records as they were.
    records = *read;
    return Trusted;
}

void RecordBook::load()
{
    if (m_folder.empty())
    {
        m_complaints << "Cavernwright: nem XDG_DATA_HOME nem HOME indicam uma pasta absoluta; "
                        "os recordes desta sessao nao serao guardados"
                     << std::endl;
        m_complained = true;
        return;
    }
    std::string why;
    // No lock is needed to read: writers rename a finished file into place, so an open finds
    // either the old text or the new one, whole.
    if (readFile(m_best, why) != Untrusted)
        return;
    // Set aside only under the lock, and only the file that is still untrusted there: another
    // game may have replaced it meanwhile.
    FileHandle lock;
    if (!lockFolder(m_folder, lock))
    {
        // Without the lock the file is only reported, because a rename now could move away a good
        // file that another game has just put there.
        setAside(why, false, true);
        return;
    }
    Records again;
    // No file now means another game has moved it away, and the session starts empty. A readable
    // one was written meanwhile and is used. why now describes this second reading.
    switch (readFile(again, why))
    {
    case NoFile:
        break;
    case Trusted:
        m_best = again;
        break;
    case Untrusted:
        setAside(why, true, true);
        break;
    }
}

void RecordBook::setAside(const std::string& why, bool mayRename, bool atStart)
{
    const std::string file = filePath();
    const std::string aside = file + SetAsideSuffix;
    m_complaints << "Cavernwright: arquivo de recordes nao confiavel (" << why << "): " << file;
    struct stat status;
    // lstat also sees a symbolic link that leads nowhere. A name already taken is left alone, so
    // the first file set aside is not overwritten by a later one.
    if (::lstat(aside.c_str(), &status) == 0)
        m_complaints << " nao foi lido, pois " << aside << " ja existe; ";
    else if (!mayRename)
        m_complaints << " nao foi lido nem guardado a parte; ";
    else if (::rename(file.c_str(), aside.c_str()) != 0)
        m_complaints << " nao foi lido nem guardado a parte (" << std::strerror(errno) << "); ";
    else
        m_complaints << " guardado a parte como " << aside << "; ";
    m_complaints << (atStart ? "a sessao comeca sem recordes"
                             : "os recordes desta sessao tomam o seu lugar")
                 << std::endl;
}

bool RecordBook::makeFolder()
{
    // Each missing folder on the way, from the top; existing ones keep their permissions.
    std::size_t slash = 0;
    while (slash != std::string::npos)
    {
        // Searching from slash + 1 skips the leading slash. For "/home/ana/x" the parts are
        // "/home", "/home/ana" and the whole path, where find gives npos and the loop ends.
        slash = m_folder.find('/', slash + 1);
        const std::string part = m_folder.substr(0, slash);
        struct stat status;
        if (::stat(part.c_str(), &status) != 0 && ::mkdir(part.c_str(), 0700) != 0 &&
            errno != EEXIST)
            return false;
    }
    // EEXIST was let through above, because another game may create the same folder between stat
    // and mkdir. It is also what a plain file of that name gives, hence this last look.
    struct stat status;
    if (::stat(m_folder.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode))
    {
        // stat succeeded and set no error, so the reason for the complaint is given here.
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool RecordBook::writeFile(const Records& records)
{
    // The temporary name is fixed, so two writers would share it: call this only with the folder's
    // lock held. O_TRUNC clears what a killed game may have left there.
    const std::string temporary = m_folder + "/" + TemporaryName;
    const std::string text = format(records);
    FileHandle file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!file.isOpen())
        return false;
    // The order matters: the data must be on the disk before the rename, or a crash could leave
    // the final name on an incomplete file. close comes last because it too can report a failed
    // write.
    if (!writeAll(file.fd(), text) || ::fsync(file.fd()) != 0 || file.close() != 0)
    {
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // Within one folder the rename swaps the files in a single step, so a reader never meets a
    // missing or half-written one.
    if (::rename(temporary.c_str(), filePath().c_str()) != 0)
    {
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself is on the disk only once the folder is.
    FileHandle folder(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return false;
    // Some file systems cannot flush a folder, and say so with EINVAL.
    return ::fsync(folder.fd()) == 0 || errno == EINVAL;
}

void RecordBook::complainOnce(const std::string& what, int error)
{
    // Silences only the message: each later submit still tries to store its records again.
    if (m_complained)
        return;
    m_complained = true;
    m_complaints << "Cavernwright: os recordes nao serao guardados em " << m_folder << " (" << what
                 << ": " << std::strerror(error) << "); o jogo continua" << std::endl;
}

bool RecordBook::submit(HERO_CLASS heroClass, const RunRecord& run)
{
    // Declared first and held until submit returns, so no other game can write between the
    // reading, the merging and the writing below.
    FileHandle lock;
    Records onDisk;
    bool writable = !m_folder.empty();
    if (writable && !makeFolder())
    {
        complainOnce("nao foi possivel criar a pasta", errno);
        writable = false;
    }
    if (writable && !lockFolder(m_folder, lock))
    {
        complainOnce("nao foi possivel trancar a pasta", errno);
        writable = false;
    }
    std::string why;
    if (writable && readFile(onDisk, why) == Untrusted)
    {
        setAside(why, true, false);
        // With nothing taken from the file, m_best is sure to differ from onDisk below, and the
        // file is written anew.
        onDisk = Records();
    }

    // The best of every class, from either side; on a tie the file's, which was first.
    for (std::size_t i = 0; i < ClassCount; ++i)
        if (onDisk[i] && (!m_best[i] || !m_best[i]->beats(*onDisk[i])))
            m_best[i] = onDisk[i];
    // Ranked after the merge, so a run must also beat what other games stored. If the best is
    // floor 5 with 20 kills, another run with just that is not a new best. Without a writable
    // folder onDisk is empty and the session's best alone decides.
    const bool isBest = !m_best[heroClass] || run.beats(*m_best[heroClass]);
    if (isBest)
        m_best[heroClass] = run;

    // Skipped when the file already holds the merged result, as after a run that beats nothing. A
    // failed write does not change the answer.
    if (writable && m_best != onDisk && !writeFile(m_best))
        complainOnce("nao foi possivel escrever " + filePath(), errno);
    return isBest;
}
