#ifndef CAVERNWRIGHT_RECORDINGDECK_H
#define CAVERNWRIGHT_RECORDINGDECK_H

#include "RunStepper.h"
#include "RecordingWriter.h"
#include "RecordingReplay.h"

#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

// The game's recorder and player of runs: every run played is recorded as it goes, and a
// recorded run is played back through the same rules, frame by frame, either at once (a check)
// or at the pace it was played, for a viewer who steers it with the keys. It decides which
// frames are played and with what actions; the game it drives plays them.
class RecordingDeck
{
public:
    // Records into folder (empty: in memory only), telling complaints what cannot be kept and
    // how a watched run went wrong.
    RecordingDeck(const std::string& folder, std::ostream& complaints);

    // A run begins with header: it is recorded, unless it is a recording played back.
    void beginRun(const RecordingHeader& header);

    // Plays one frame of the player's run on game and records it, with a check when one is
    // due. Returns the frame's step in seconds.
    float stepAndRecord(std::int64_t stepMicros, RunStepper& game);

    // The player's run has ended (died, or the window closed): its recording is complete.
    void endRun(bool died, int floor, int kills) { m_recorder.finish(died, floor, kills); }

    // The recorder of the player's runs: the best runs' recordings it keeps, the bytes of the last run.
    RecordingWriter& recorder() { return m_recorder; }
    const RecordingWriter& recorder() const { return m_recorder; }

    // Loads recording to be played back from its first frame. Esc leaves the playback: the game
    // then closes when closeWhenLeft, else goes back to its menu.
    void watch(Recording recording, bool closeWhenLeft);

    // Whether a recorded run is loaded, from watch() until eject(): its frames, then its end.
    bool isReplaying() const { return m_replay != nullptr; }

    // Whether a recorded run is being played back, up to its last frame.
    bool isWatching() const { return m_replay && m_replay->hasNextFrame(); }

    // The run played back last, if any: whether it drifted, and its verdict.
    const RecordingReplay* replay() const { return m_replay.get(); }

    // Plays the next recorded frame on game at once. False when no frame is left to play, or
    // the run has drifted from its recording. windowFocused is given back with the sources of
    // input after the last frame.
    bool replayNextFrame(RunStepper& game, bool windowFocused);

    // Plays on game the recorded frames due after wallMicros of the window's time; returns the
    // time they took in the run, for the animations. A drift or a cut is told to complaints.
    float replayDueFrames(std::int64_t wallMicros, RunStepper& game, bool windowFocused);

    // Whether the music and the effects hold: the viewer paused, or a cut recording stands at
    // its last frame.
    bool holdsSound() const { return m_replay && (m_replay->isPausedByViewer() || !isWatching()); }

    // Whether the game should close now: a run that was to close when left has drifted, and is
    // not shown as if it went on.
    bool wantsToClose() const { return m_replay && m_replay->hasDrifted() && m_closeWhenLeft; }

    // Takes one window event while a recording is loaded: the viewer's keys. True when the
    // viewer asks to leave.
    bool takeEvent(const sf::Event& event);

    // Leaves the playback, giving the sources of input back to the window. True when the game
    // should close rather than go back to its menu.
    bool leave(bool windowFocused) const;

    // Unloads the recording, once the menu shows again.
    void eject() { m_replay.reset(); }

    // The line that tells how the last playback went, with game's floor and kills.
    std::string verdict(const RunStepper& game) const;

private:
    // Plays the next recorded frame on game and compares the state after it with the
    // recording, and the run's end after the last; returns the frame's step in seconds.
    float replayNext(RunStepper& game, bool windowFocused);

    RecordingWriter m_recorder;
    std::ostream& m_complaints;
    // The run being played back, or last played back until eject().
    std::unique_ptr<RecordingReplay> m_replay;
    bool m_closeWhenLeft = false;
};

#endif
