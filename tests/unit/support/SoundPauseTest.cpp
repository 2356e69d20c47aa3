// Where a pause lies in the game's recorded sound, found from the sound alone (soundcheck's
// pause), on sounds made here sample by sample.
#include "SoundPause.h"

#include "SoundClip.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The pause of a run as the game's recording holds it: a menu in silence with a move's blip,
// music, a silence, music again, and the silence of the window closing. The pause is found
// from the sound alone, wherever the other silences lie and however long they are; a pause
// through which the music goes on, or after which it never comes back, shows as such.
TEST(SoundPause, ThePauseIsTheLongestSilenceBetweenMusic)
{
    const double ceiling = 16.0, least = 2.5;
    struct Case
    {
        const char* what;
        double length;                                // of the recording
        std::vector<std::pair<double, double>> music; // stretches of it
        double from, to;                              // of the silence taken for the pause
        bool lastsLeast;
        bool musicAfter;
    };
    const Case cases[] = {
        {"a pause between music", 16.0, {{5.5, 6.5}, {7.0, 9.0}, {13.5, 15.0}}, 9.0, 13.5, true,
         true},
        {"a close that leaves a silence longer than the pause", 22.0, {{5.5, 9.0}, {13.5, 15.0}},
         9.0, 13.5, true, true},
        {"music that goes on through the pause", 16.0, {{5.5, 15.0}}, 15.0, 16.0, false, false},
        {"music that never comes back", 16.0, {{5.5, 9.0}}, 9.0, 16.0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SoundClip recording(c.length);
        recording.add(5.0, 0.05, 3000, 1320); // a menu move, after a silence longer than the pause
        for (const auto& [from, to] : c.music)
            recording.addMusic(from, to);
        const SoundPause pause(recording.trace(), ceiling, least);
        ASSERT_TRUE(pause.found());
        EXPECT_NEAR(pause.stretch().from, c.from, 0.015);
        EXPECT_NEAR(pause.stretch().to, c.to, 0.015);
        EXPECT_EQ(pause.stretch().length() >= least, c.lastsLeast);
        EXPECT_GT(pause.before(), 1000.0);
        if (c.musicAfter)
            EXPECT_GT(pause.after(), 1000.0);
        else
            EXPECT_EQ(pause.after(), 0.0);
    }

    // A recording that is silent throughout, or never silent after its first sound, holds no
    // pause at all.
    EXPECT_FALSE(SoundPause(SoundClip(8.0).trace(), ceiling, least).found());
    SoundClip music(8.0);
    music.addMusic(0.0, 8.0);
    const SoundPause none(music.trace(), ceiling, least);
    EXPECT_FALSE(none.found());
    EXPECT_EQ(none.stretch().length(), 0.0);
    EXPECT_EQ(none.before(), 0.0);
}
