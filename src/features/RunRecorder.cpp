/*
 * Records a run in memory as it is played and, when there is a folder, in a file as well. A run
 * opens with begin, which writes the header, and closes with finish, which adds the ending;
 * outside the two, frames and checks are ignored. The file gets only the bytes it lacks, and if it
 * cannot be opened or written, the run goes on in memory. Those same bytes can then be stored as a
 * class's best run.
 */
#include "RunRecorder.h"

#include "RunFormat.h"
#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Written out at least this often, in microseconds of play.
constexpr std::uint64_t WriteInterval = 1000000;
} // namespace

std::string RunRecorder::bestRunName(HERO_CLASS heroClass)
{
    return std::string("best-") + HeroClasses[heroClass].word + ".cwrun";
}

std::string RunRecorder::bestRunPath(HERO_CLASS heroClass) const
{
    return m_folder.empty() ? std::string() : m_folder + "/" + bestRunName(heroClass);
}

bool RunRecorder::loadBestRun(HERO_CLASS heroClass, RunTape& tape)
{
    // A class without a best run is no error and gives no complaint; a file that is there but
    // cannot be used does.
    if (!hasBestRun(heroClass))
        return false;
    std::string why;
    if (RunFormat::load(bestRunPath(heroClass), RunFormat::gameVersion(), tape, why) ==
        RunFormat::None)
        return true;
    m_complaints << "Cavernwright: " << bestRunPath(heroClass) << ": " << why << std::endl;
    return false;
}

bool RunRecorder::hasBestRun(HERO_CLASS heroClass) const
{
    struct stat status;
    return !m_folder.empty() && ::stat(bestRunPath(heroClass).c_str(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

RunRecorder::RunRecorder(const std::string& folder, std::ostream& complaints)
    : m_folder(folder), m_complaints(complaints)
{
}

void RunRecorder::begin(const RunHeader& header)
{
    m_bytes = RunFormat::header(header);
    // Ten minutes of play, so that a frame's byte seldom makes the string grow.
    m_bytes.reserve(128 * 1024);
    m_written = 0;
    // Frames are written as differences, so each run must start again from the default frame that
    // decoding starts from.
    m_previous = TapeFrame();
    m_frames = 0;
    m_unwrittenMicros = 0;
    m_recording = true;
    openLastRun();
    writeOut();
}

void RunRecorder::recordFrame(std::int64_t stepMicros, const KeyFrame& keys)
{
    if (!m_recording)
        return;
    // Any step past the game's cap plays the same, so the largest a recording holds will do.
    TapeFrame frame{static_cast<std::uint32_t>(std::clamp<std::int64_t>(stepMicros, 0, UINT32_MAX)),
                    keys};
    RunFormat::appendFrame(m_bytes, frame, m_previous);
    m_previous = frame;
    ++m_frames;
    m_unwrittenMicros += frame.stepMicros;
    if (m_unwrittenMicros >= WriteInterval)
        writeOut();
}

bool RunRecorder::isCheckDue() const
{
    // Stays true until the next frame is recorded, so a check must be recorded just once between
    // two frames: decoding refuses a second one at the same count.
    return m_recording && m_frames > 0 && m_frames % RunFormat::CheckInterval == 0;
}

void RunRecorder::recordCheck(const RunCheck& check)
{
    if (m_recording)
        m_bytes += RunFormat::check(check);
}

void RunRecorder::finish(bool died, int floor, int kills)
{
    if (!m_recording)
        return;
    RunEnding ending;
    ending.died = died;
    ending.floor = static_cast<std::uint32_t>(floor);
    ending.kills = static_cast<std::uint32_t>(kills);
    ending.frames = m_frames;
    m_bytes += RunFormat::ending(ending);
    writeOut();
    m_file.reset();
    m_recording = false;
}

bool RunRecorder::keepAsBest(HERO_CLASS heroClass)
{
    // The run must be finished first, or the stored bytes would lack their ending.
    if (m_recording || m_folder.empty() || m_bytes.empty())
        return false;
    const std::string name = bestRunName(heroClass);
    if (SafeFile::makeFolder(m_folder) &&
        SafeFile::replace(m_folder, name, name + ".new", m_bytes))
        return true;
    complain(m_folder + "/" + name);
    return false;
}

void RunRecorder::openLastRun()
{
    m_file.reset();
    if (m_folder.empty())
        return;
    const std::string path = m_folder + "/" + LastRunName;
    if (!SafeFile::makeFolder(m_folder))
    {
        complain(path);
        return;
    }
    // Not truncated before the lock is ours: another game may be writing its run there.
    // O_NOFOLLOW: a link planted in the folder cannot send the run elsewhere.
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!file.isOpen())
    {
        complain(path);
        return;
    }
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0)
    {
        // Another game records its run there; this one stays in memory.
        return;
    }
    if (::ftruncate(file.fd(), 0) != 0)
    {
        complain(path);
        return;
    }
    // Hands over the descriptor, and the lock held through it, so that the local handle no longer
    // owns it.
    m_file.reset(file.release());
}

void RunRecorder::writeOut()
{
    m_unwrittenMicros = 0;
    if (!m_file.isOpen() || m_written == m_bytes.size())
        return;
    // The open file's position stands after the last write, so only the bytes past m_written go
    // out.
    if (!SafeFile::writeAll(m_file.fd(), m_bytes.substr(m_written)))
    {
        complain(m_folder + "/" + LastRunName);
        // The file is given up for the rest of this run; m_bytes stays whole for keepAsBest.
        m_file.reset();
        return;
    }
    m_written = m_bytes.size();
}

void RunRecorder::complain(const std::string& what)
{
    // One complaint per recorder, even over several runs, as begin does not clear the flag.
    if (m_complained)
        return;
    m_complained = true;
    m_complaints << "Cavernwright: a partida nao foi gravada em " << what << " ("
                 << std::strerror(errno) << ")" << std::endl;
}
