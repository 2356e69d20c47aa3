/*
 * Routes each frame of a run down one of two paths. A played frame goes to the recorder and then
 * to the game; a replayed one takes its step and input from m_replay, is played by the game and
 * has its result compared with the recording. A loaded m_replay, even at its last frame, keeps new
 * runs from being recorded until eject(), so watch() must come before the watched run begins.
 */
#include "RecordingDeck.h"

#include "Input.h"

#include <utility>

RecordingDeck::RecordingDeck(const std::string& folder, std::ostream& complaints)
    : m_recorder(folder, complaints), m_complaints(complaints)
{
}

void RecordingDeck::beginRun(const RecordingHeader& header)
{
    if (!m_replay)
        m_recorder.begin(header);
}

float RecordingDeck::stepAndRecord(std::int64_t stepMicros, RunStepper& game)
{
    // The input is recorded before the game plays the frame, but a check describes the state after
    // it, so it has to wait for stepRun().
    m_recorder.recordFrame(stepMicros, Input::frameActions());
    float dt = game.stepRun(stepMicros);
    if (m_recorder.isCheckDue())
        m_recorder.recordCheck(game.stateCheck());
    return dt;
}

void RecordingDeck::watch(Recording recording, bool closeWhenLeft)
{
    m_replay = std::make_unique<RecordingReplay>(std::move(recording));
    m_closeWhenLeft = closeWhenLeft;
}

bool RecordingDeck::replayNextFrame(RunStepper& game, bool windowFocused)
{
    if (!isWatching())
        return false;
    replayNext(game, windowFocused);
    return m_replay->hasNextFrame();
}

// Needs a loaded recording. The loop ends at the last frame or at a drift, even with frames still
// due, so the complaint is written once.
float RecordingDeck::replayDueFrames(std::int64_t wallMicros, RunStepper& game, bool windowFocused)
{
    float played = 0.f;
    for (int due = m_replay->framesDue(wallMicros); due > 0 && isWatching(); --due)
    {
        played += replayNext(game, windowFocused);
        if (!m_replay->hasNextFrame() && (m_replay->hasDrifted() || m_replay->wasCut()))
            m_complaints << "cavernwright: " << verdict(game) << std::endl;
    }
    return played;
}

bool RecordingDeck::takeEvent(const sf::Event& event)
{
    if (!m_replay)
        return false;
    m_replay->handleEvent(event);
    return m_replay->wantsToLeave();
}

bool RecordingDeck::leave(bool windowFocused) const
{
    RecordingReplay::giveKeysBack(windowFocused);
    return m_closeWhenLeft;
}

std::string RecordingDeck::verdict(const RunStepper& game) const
{
    if (!m_replay)
        return "";
    StateCheck state = game.stateCheck();
    return m_replay->verdict(static_cast<int>(state.floor), static_cast<int>(state.kills));
}

float RecordingDeck::replayNext(RunStepper& game, bool windowFocused)
{
    float dt = game.stepRun(m_replay->nextFrame());
    // The state's digest goes over every actor: it is taken only where the recording has one.
    if (m_replay->isCheckDue())
        m_replay->checkAfterFrame(game.stateCheck());
    // Also true right after a drift: finish() then keeps the first difference and still gives the
    // input back.
    if (!m_replay->hasNextFrame())
    {
        const StateCheck state = game.stateCheck();
        m_replay->finish(game.hasRunEnded(), static_cast<int>(state.floor),
                         static_cast<int>(state.kills), windowFocused);
    }
    return dt;
}
