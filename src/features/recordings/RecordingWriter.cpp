#include "RecordingWriter.h"

#include "Language.h"
#include "RecordingCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// Written out at least this often, in microseconds of play.
constexpr std::uint64_t WriteInterval = 1000000;
} // namespace

std::string RecordingWriter::bestRunName(HERO_CLASS heroClass)
{
    return std::string("best-") + HeroClasses[heroClass].word + ".cwrun";
}

std::string RecordingWriter::bestRunPath(HERO_CLASS heroClass) const
{
    return m_folder.empty() ? std::string() : fileOf(bestRunName(heroClass)).path();
}

PlayerFile RecordingWriter::fileOf(const std::string& name) const
{
    return PlayerFile(m_folder, name, RecordingCodec::MaxFileSize);
}

namespace
{
// What a problem found in a recording means to the viewer.
Watchable watchableWith(RecordingCodec::Problem problem)
{
    switch (problem)
    {
    case RecordingCodec::None:
        return Watchable::Yes;
    case RecordingCodec::OtherFormat:
    case RecordingCodec::OtherGame:
        return Watchable::OtherVersion;
    default:
        return Watchable::Damaged;
    }
}
} // namespace

bool RecordingWriter::startLoadingBestRun(HERO_CLASS heroClass)
{
    if (m_loader.isBusy() || watchable(heroClass) != Watchable::Yes)
        return false;
    m_loading = heroClass;
    m_loader.start(bestRunPath(heroClass), RecordingCodec::gameVersion());
    return true;
}

RecordingWriter::Loading RecordingWriter::takeLoadedBestRun(Recording& recording)
{
    if (!m_loader.isBusy())
        return Loading::None;
    std::optional<RecordingLoader::Outcome> outcome = m_loader.take();
    if (!outcome)
        return Loading::Reading;
    m_watchable[m_loading] = watchableWith(outcome->problem);
    if (outcome->problem == RecordingCodec::None)
    {
        recording = std::move(outcome->recording);
        return Loading::Loaded;
    }
    m_complaints << "Cavernwright: " << bestRunPath(m_loading) << ": " << outcome->why << std::endl;
    return Loading::Spoiled;
}

Watchable RecordingWriter::watchable(HERO_CLASS heroClass) const
{
    std::optional<Watchable>& known = m_watchable[heroClass];
    if (known)
        return *known;
    if (!hasBestRun(heroClass))
        return *(known = Watchable::NoRecording);
    RecordingHeader header;
    std::string why;
    return *(known = watchableWith(RecordingCodec::peek(bestRunPath(heroClass),
                                                        RecordingCodec::gameVersion(), header, why)));
}

bool RecordingWriter::hasBestRun(HERO_CLASS heroClass) const
{
    return !m_folder.empty() && fileOf(bestRunName(heroClass)).exists();
}

RecordingWriter::RecordingWriter(const std::string& folder, std::ostream& complaints)
    : m_folder(folder), m_complaints(complaints)
{
}

void RecordingWriter::begin(const RecordingHeader& header)
{
    m_loader.drop();
    m_bytes = RecordingCodec::header(header);
    // Ten minutes of play, so that a frame's byte seldom makes the string grow.
    m_bytes.reserve(128 * 1024);
    m_written = 0;
    m_previous = RecordedFrame();
    m_frames = 0;
    m_unwrittenMicros = 0;
    m_recording = true;
    openLastRun();
    writeOut();
}

void RecordingWriter::recordFrame(std::int64_t stepMicros, const InputFrame& input)
{
    if (!m_recording)
        return;
    // Any step past the game's cap plays the same, so the largest a recording holds will do.
    RecordedFrame frame{
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(stepMicros, 0, UINT32_MAX)), input};
    RecordingCodec::appendFrame(m_bytes, frame, m_previous);
    m_previous = frame;
    ++m_frames;
    m_unwrittenMicros += frame.stepMicros;
    if (m_unwrittenMicros >= WriteInterval)
        writeOut();
}

bool RecordingWriter::isCheckDue() const
{
    return m_recording && m_frames > 0 && m_frames % RecordingCodec::CheckInterval == 0;
}

void RecordingWriter::recordCheck(const StateCheck& check)
{
    if (m_recording)
        m_bytes += RecordingCodec::check(check);
}

void RecordingWriter::finish(bool died, int floor, int kills)
{
    // A run that ends may leave a new best run's recording, or another game may have.
    m_watchable.fill(std::nullopt);
    if (!m_recording)
        return;
    RecordingEnd ending;
    ending.died = died;
    ending.floor = static_cast<std::uint32_t>(floor);
    ending.kills = static_cast<std::uint32_t>(kills);
    ending.frames = m_frames;
    m_bytes += RecordingCodec::ending(ending);
    writeOut();
    m_file.reset();
    m_recording = false;
}

bool RecordingWriter::keepAsBest(HERO_CLASS heroClass)
{
    if (m_recording || m_folder.empty() || m_bytes.empty())
        return false;
    const PlayerFile best = fileOf(bestRunName(heroClass));
    m_watchable[heroClass].reset();
    if (best.write(m_bytes))
        return true;
    complain(best.path());
    return false;
}

void RecordingWriter::openLastRun()
{
    m_file.reset();
    if (m_folder.empty())
        return;
    // Written as the run goes, not replaced: a kill must leave the run up to the cut.
    const PlayerFile lastRun = fileOf(LastRunName);
    const std::string path = lastRun.path();
    if (!lastRun.makeFolder())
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
    m_file.reset(file.release());
}

void RecordingWriter::writeOut()
{
    m_unwrittenMicros = 0;
    if (!m_file.isOpen() || m_written == m_bytes.size())
        return;
    if (!m_file.writeAll(m_bytes.substr(m_written)))
    {
        complain(fileOf(LastRunName).path());
        m_file.reset();
        return;
    }
    m_written = m_bytes.size();
}

void RecordingWriter::complain(const std::string& what)
{
    if (m_complained)
        return;
    m_complained = true;
    m_complaints << Language::tr("Cavernwright: a partida não foi gravada em %s (%s)",
                                 {what, std::strerror(errno)})
                 << std::endl;
}
