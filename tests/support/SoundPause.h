#ifndef CAVERNWRIGHT_SOUNDPAUSE_H
#define CAVERNWRIGHT_SOUNDPAUSE_H

#include "SoundTrace.h"

// Where a pause of the run lies in a recording of the game, found from the sound itself: a
// paused run is silent, so its pause is a long silence with the music before it and, once the
// run goes on, after it. Nothing here relies on when the test saw the pause on the screen,
// which the sound writer may lag by a good part of a second on a busy machine.
//
// The pause is the longest silence that sound follows, when it lasts the least length asked
// for; otherwise the music never came back, or went on through the pause, and the pause is the
// longest silence of all, one that runs to the end of the recording included. The silence
// before the recording's first sound is never the pause: the game opens its sound device
// before it plays anything. A silence that runs to the end comes second because the game
// leaves one there too, once the music stops as the window closes.
class SoundPause
{
public:
    // The stretches measured before and after the pause, in seconds.
    static constexpr double Around = 1.5;

    // Looks for the pause: silence is at most the ceiling's RMS (16-bit units) in every block
    // (SoundTrace::silences); least is the shortest a pause lasts, in seconds.
    SoundPause(const SoundTrace& trace, double ceiling, double least);

    // Whether there is a silence after the first sound at all.
    bool found() const { return m_found; }

    // The silence taken for the pause.
    const SoundTrace::Stretch& stretch() const { return m_stretch; }

    // RMS, in 16-bit units, of the Around seconds before the pause and after it, each cut short
    // by an end of the recording; 0 after a pause that runs to the end.
    double before() const { return m_before; }
    double after() const { return m_after; }

private:
    bool m_found = false;
    SoundTrace::Stretch m_stretch;
    double m_before = 0.0;
    double m_after = 0.0;
};

#endif
