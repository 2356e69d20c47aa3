/*
 * Steps through a recorded run and notes the first place where the replay differs from it. m_next
 * counts the frames handed out: nextFrame() sets a frame's input and advances the count, the
 * checks then compare the game's state, and a drift stops further frames from being offered. At
 * viewing pace, framesDue() turns window time into a number of frames, and handleEvent() changes
 * that pace.
 */
#include "RecordingReplay.h"

#include "Input.h"

#include <algorithm>
#include <utility>

namespace
{
// A recorded stall is played at the pace of the frame it was capped to.
constexpr std::int64_t LongestPacedStep = 100000;
// At most this many frames in one frame of the window, so that a stalled window does not
// make the next one play seconds of the run at once.
constexpr int MostFramesAtOnce = 16;
} // namespace

RecordingReplay::RecordingReplay(Recording recording) : m_recording(std::move(recording)) {}

bool RecordingReplay::hasNextFrame() const
{
    return !hasDrifted() && m_next < m_recording.frames.size();
}

// Call only while hasNextFrame() holds. The full recorded step is returned, even where framesDue()
// paces it as a shorter one, since the game must compute with the same step.
std::uint32_t RecordingReplay::nextFrame()
{
    const RecordedFrame frame = m_recording.frames[m_next++];
    Input::replayFrame(frame.input);
    return frame.stepMicros;
}

void RecordingReplay::finish(bool died, int floor, int kills, bool windowFocused)
{
    checkEnding(died, floor, kills);
    giveKeysBack(windowFocused);
}

void RecordingReplay::giveKeysBack(bool windowFocused)
{
    Input::endReplay(windowFocused);
}

std::uint32_t RecordingReplay::nextStep() const
{
    return m_next < m_recording.frames.size() ? m_recording.frames.stepAt(m_next) : 0;
}

bool RecordingReplay::isCheckDue() const
{
    // m_next has already moved past the frame just played: a check numbered 60 falls due once
    // frames 0 to 59 have run.
    return !hasDrifted() && m_nextCheck < m_recording.checks.size() &&
           m_recording.checks[m_nextCheck].first == m_next;
}

bool RecordingReplay::checkAfterFrame(const StateCheck& state)
{
    if (hasDrifted())
        return false;
    if (!isCheckDue())
        return true;
    const StateCheck& recorded = m_recording.checks[m_nextCheck++].second;
    if (state == recorded)
        return true;
    m_drift = state.differenceFrom(recorded);
    m_driftFrame = m_next;
    return false;
}

bool RecordingReplay::checkEnding(bool died, int floor, int kills)
{
    if (hasDrifted())
        return false;
    // A cut run has no ending to compare with, which counts as agreement.
    if (!m_recording.ending)
        return true;
    const RecordingEnd& end = *m_recording.ending;
    std::string difference;
    if (died != end.died)
        difference = died ? "the hero died (recorded alive)" : "the hero is alive (recorded dead)";
    else if (static_cast<std::uint32_t>(floor) != end.floor)
        difference = "floor " + std::to_string(floor) + " (recorded " + std::to_string(end.floor) + ")";
    else if (static_cast<std::uint32_t>(kills) != end.kills)
        difference = "kills " + std::to_string(kills) + " (recorded " + std::to_string(end.kills) + ")";
    if (difference.empty())
        return true;
    m_drift = difference;
    m_driftFrame = m_next;
    return false;
}

std::string RecordingReplay::verdict(int floor, int kills) const
{
    std::string line = std::string(HeroClasses[m_recording.header.heroClass].word) + " seed " +
                       std::to_string(m_recording.header.seed) + ": ";
    if (hasDrifted())
        return line + "drifted at frame " + std::to_string(m_driftFrame) + ": " + m_drift;
    line += "floor " + std::to_string(floor) + ", " + std::to_string(kills) + " kills, " +
            std::to_string(m_next) + " frames: ok";
    if (wasCut())
        line += ", the recording was cut after frame " + std::to_string(m_next);
    return line;
}

void RecordingReplay::handleEvent(const sf::Event& event)
{
    bool pressed = event.type == sf::Event::KeyPressed;
    if (!pressed && event.type != sf::Event::KeyReleased)
        return;
    // Fast play lasts while its key is held, so the release matters here; the other keys act on
    // the press alone.
    if (Input::isKeyFor(event.key, REPLAY_FAST))
        m_fast = pressed;
    else if (pressed && Input::isKeyFor(event.key, REPLAY_PAUSE))
        m_paused = !m_paused;
    else if (pressed && Input::isKeyFor(event.key, REPLAY_LEAVE))
        m_leave = true;
}

// Pays for frames without playing them, so the caller must play as many as it is told. Unspent
// time carries over: from an empty budget, 40000 microseconds at normal speed pay for two steps of
// 16667 and leave 6666 for the next call.
int RecordingReplay::framesDue(std::int64_t wallMicros)
{
    // Paused time is not added to the budget, so resuming brings no rush of frames.
    if (m_paused)
        return 0;
    m_budget += std::max<std::int64_t>(wallMicros, 0) * (m_fast ? FastSpeed : 1);
    int due = 0;
    for (std::uint32_t i = m_next; i < m_recording.frames.size() && due < MostFramesAtOnce; ++i)
    {
        std::int64_t step = std::min<std::int64_t>(m_recording.frames.stepAt(i), LongestPacedStep);
        if (step > m_budget)
            break;
        m_budget -= step;
        ++due;
    }
    // Drops the backlog: after a one-second stall, 16 steps of 16667 are due and the remaining
    // 733328 microseconds are forgotten, or the following calls would rush to catch up.
    if (due == MostFramesAtOnce)
        m_budget = 0;
    return due;
}
