#ifndef CAVERNWRIGHT_RECORDINGREPLAY_H
#define CAVERNWRIGHT_RECORDINGREPLAY_H

#include "Recording.h"

#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <string>

// A recorded run played back: hands the game its frames in order, compares the game's state
// with each check recorded after them, and stops at the first that differs, so that a run
// that no longer plays as recorded says where, instead of silently showing another run.
// Watched in the window, it follows the viewer's keys: Space pauses, Right plays four times
// faster while held, Esc leaves.
class RecordingReplay
{
public:
    // How much faster the playback goes while Right is held.
    static constexpr int FastSpeed = 4;

    // Plays recording from its first frame.
    explicit RecordingReplay(Recording recording);

    // The recorded run's header.
    const RecordingHeader& header() const { return m_recording.header; }

    // Whether frames remain to be played and nothing has drifted.
    bool hasNextFrame() const;

    // Puts the next frame's focus and actions in place of the player's (Input) and returns its
    // step, in microseconds, for the game to play.
    std::uint32_t nextFrame();

    // The step of the next frame to play, in microseconds (0 when none is left).
    std::uint32_t nextStep() const;

    // Whether a check was recorded after the frame just taken, and the run has not drifted.
    bool isCheckDue() const;

    // Compares the game's state after the frame just taken with the check recorded there, if
    // any. False once the run has drifted.
    bool checkAfterFrame(const StateCheck& state);

    // Compares how the game's run ended (or stands, for a recording that was cut) with the
    // recording, once every frame is played. False once the run has drifted.
    bool checkEnding(bool died, int floor, int kills);

    // After the last frame: compares the run's end as checkEnding() does and gives the sources
    // of input back to the window.
    void finish(bool died, int floor, int kills, bool windowFocused);

    // Gives the sources of input back to the window's events after a playback: keys the viewer
    // holds count once pressed again, as after a pause.
    static void giveKeysBack(bool windowFocused);

    // Whether the run no longer plays as recorded.
    bool hasDrifted() const { return !m_drift.empty(); }

    // The frames played so far.
    std::uint32_t framesPlayed() const { return m_next; }

    // Every frame the recording holds.
    std::uint32_t frameCount() const
    {
        return static_cast<std::uint32_t>(m_recording.frames.size());
    }

    // Whether the recording stops without the run's end (a crash, a kill).
    bool wasCut() const { return !m_recording.ending; }

    // One line on how the playback went: the class, the seed, the floor and kills reached,
    // the frames, and "ok" or the frame and what differs.
    std::string verdict(int floor, int kills) const;

    // Takes one event of the window while the run is watched: the viewer's keys.
    void handleEvent(const sf::Event& event);

    // How many recorded frames are due after wallMicros of the window's time, so that the run
    // plays at the pace it was played (faster while Right is held, not at all while paused).
    int framesDue(std::int64_t wallMicros);

    // Whether the viewer paused the playback.
    bool isPausedByViewer() const { return m_paused; }

    // Whether the viewer holds the key that plays FastSpeed times as fast.
    bool isFast() const { return m_fast; }

    // Whether a recording cut before its run's end stands at its last whole frame.
    bool standsAtCut() const { return wasCut() && !hasDrifted() && m_next == frameCount(); }

    // Whether the viewer asked to leave.
    bool wantsToLeave() const { return m_leave; }

private:
    Recording m_recording;
    std::uint32_t m_next = 0;      // the next frame to play
    std::size_t m_nextCheck = 0;   // the next check to compare
    std::string m_drift;           // what differs, from the first check that does
    std::uint32_t m_driftFrame = 0;
    std::int64_t m_budget = 0;     // microseconds of play due and not yet played
    bool m_paused = false;
    bool m_fast = false;
    bool m_leave = false;
};

#endif
