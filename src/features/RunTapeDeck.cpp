/*
 * Plays a run's frames, either live while recording them or from a recording being watched. Live
 * frames go through playFrame to the recorder; once watch has set up a replay, the watched frames
 * go through playNext, which takes each step from the replay and hands it the game's state where a
 * check is due. playWatchedFrames needs watch to have been called before it.
 */
#include "RunTapeDeck.h"

#include "Input.h"

#include <utility>

RunTapeDeck::RunTapeDeck(const std::string& folder, std::ostream& complaints)
    : m_recorder(folder, complaints), m_complaints(complaints)
{
}

void RunTapeDeck::beginRun(const RunHeader& header)
{
    // Once a replay is set no recording begins, so watching a run does not overwrite the last
    // one's file.
    if (!m_replay)
        m_recorder.begin(header);
}

float RunTapeDeck::playFrame(std::int64_t stepMicros, FramePlayer& game)
{
    // The frame goes in before it is played, so that a check taken after playStep follows the
    // frame it belongs to.
    m_recorder.recordFrame(stepMicros, Input::frameKeys());
    float dt = game.playStep(stepMicros);
    if (m_recorder.isCheckDue())
        m_recorder.recordCheck(game.stateCheck());
    return dt;
}

void RunTapeDeck::watch(RunTape tape, bool closeWhenLeft)
{
    m_replay = std::make_unique<RunReplay>(std::move(tape));
    m_closeWhenLeft = closeWhenLeft;
    m_replay->begin();
}

bool RunTapeDeck::playRecordedFrame(FramePlayer& game, bool windowFocused)
{
    if (!isWatching())
        return false;
    playNext(game, windowFocused);
    return m_replay->hasNextFrame();
}

float RunTapeDeck::playWatchedFrames(std::int64_t wallMicros, FramePlayer& game, bool windowFocused)
{
    float played = 0.f;
    for (int due = m_replay->framesDue(wallMicros); due > 0 && isWatching(); --due)
    {
        played += playNext(game, windowFocused);
        if (!m_replay->hasNextFrame() && (m_replay->hasDrifted() || m_replay->wasCut()))
            m_complaints << "cavernwright: " << verdict(game) << std::endl;
    }
    return played;
}

bool RunTapeDeck::takeEvent(const sf::Event& event)
{
    if (!m_replay)
        return false;
    m_replay->handleEvent(event);
    return m_replay->wantsToLeave();
}

bool RunTapeDeck::leave(bool windowFocused) const
{
    RunReplay::giveKeysBack(windowFocused);
    return m_closeWhenLeft;
}

std::string RunTapeDeck::verdict(const FramePlayer& game) const
{
    if (!m_replay)
        return "";
    RunCheck state = game.stateCheck();
    return m_replay->verdict(static_cast<int>(state.floor), static_cast<int>(state.kills));
}

float RunTapeDeck::playNext(FramePlayer& game, bool windowFocused)
{
    float dt = game.playStep(m_replay->playNextFrame());
    // The state's digest goes over every actor: it is taken only where the recording has one.
    if (m_replay->isCheckDue())
        m_replay->checkAfterFrame(game.stateCheck());
    if (!m_replay->hasNextFrame())
    {
        // Taken after the last step, so that the replay finishes with the final floor and kills.
        const RunCheck state = game.stateCheck();
        m_replay->finish(game.hasRunEnded(), static_cast<int>(state.floor),
                         static_cast<int>(state.kills), windowFocused);
    }
    return dt;
}
