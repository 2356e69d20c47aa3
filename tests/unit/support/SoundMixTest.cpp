// How far the shots stand out of the music in the game's recorded sound, on sounds made sample
// by sample (SoundClip.h).

#include "SoundMix.h"

#include "SoundClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

// The rise is the level of the 150 ms after a moment against the 300 ms before, in dB.
TEST(SoundMix, ARiseComparesTheStretchAfterAMomentWithTheOneBefore)
{
    SoundClip recording(3.0);
    // The same tone, twice as loud from 1 s on, over a tone that rings throughout: +6 dB.
    recording.add(0.0, 1.0, 4000.0, 441.0);
    recording.add(1.0, 1.0, 8000.0, 441.0);
    const SoundTrace trace = recording.trace();
    // The fades make the levels differ from the peaks: compare with the RMS itself.
    const double expected = 20.0 * std::log10(trace.rms(1.0, 1.15) / trace.rms(0.7, 1.0));
    EXPECT_NEAR(SoundMix::riseAt(trace, 1.0), expected, 1e-9);
    EXPECT_GT(SoundMix::riseAt(trace, 1.0), 4.0);
    EXPECT_LT(SoundMix::riseAt(trace, 2.0), -20.0) << "into the silence";
    EXPECT_NEAR(SoundMix::riseAt(trace, 2.8), 0.0, 1e-9) << "silence over silence";
    EXPECT_DOUBLE_EQ(SoundMix::median({3.0, -1.0, 2.0}), 2.0);
    EXPECT_DOUBLE_EQ(SoundMix::median({3.0, -1.0, 2.0, 10.0}), 2.5);
    EXPECT_THROW(SoundMix::riseAt(trace, 0.1), std::runtime_error) << "before the recording";
}

// A recording as the game makes it: three menu blips in silence, then music (a note on every
// beat of 0.3 s) under shots 1.3 s apart. The recording starts 0.7 s after the test's clock,
// and falls 4 ms further behind at every shot. Loud shots hold the rule; quiet ones do not;
// without the blips the clocks are not tied.
TEST(SoundMix, ShotsStandOutOfTheMusicOnlyWhenLouderThanItsBeats)
{
    const double offset = 0.7, drift = 0.004, music = 3000.0;
    const std::vector<double> anchors = {0.2, 0.9, 1.5};
    std::vector<double> shots;
    for (int k = 0; k < 12; ++k)
        shots.push_back(3.5 + 1.3 * k);

    struct Case
    {
        const char* name;
        double shotPeak;
        bool holds;
        bool blips = true;
    };
    const Case cases[] = {
        {"shots four times the music's peak", 4.0 * music, true},
        {"shots at half the music's peak", music / 2.0, false},
        {"no blips in the menu: the music's first notes tie no clock", 4.0 * music, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundClip recording(22.0);
        for (double anchor : anchors)
            if (c.blips)
                recording.add(anchor + offset, 0.05, 3000.0, 1320.0);
        for (double beat = 3.0; beat < 21.7; beat += 0.3)
            recording.add(beat, 0.28, music, 220.0);
        std::vector<double> truth;
        for (std::size_t k = 0; k < shots.size(); ++k)
        {
            truth.push_back(shots[k] + offset + drift * static_cast<double>(k));
            recording.add(truth.back(), 0.18, c.shotPeak, 1760.0);
        }
        const SoundMix mix(recording.trace(), anchors, shots, 0.05);
        EXPECT_EQ(mix.holds(), c.holds) << "margin " << mix.margin() << " dB";
        EXPECT_EQ(mix.anchored(), c.blips);
        if (!c.blips)
            continue;
        EXPECT_NEAR(mix.offset(), offset, 0.003);
        ASSERT_EQ(mix.shotStarts().size(), shots.size());
        ASSERT_EQ(mix.shotRises().size(), shots.size());
        if (c.holds)
        {
            // Between two shots 1.3 s apart lie the moments from 0.6 s after the first to
            // 0.15 s before the next, 0.05 s apart: none of them hears a shot.
            EXPECT_GE(mix.musicRises().size(), 11u * 10u);
            for (double at : mix.musicMoments())
                for (double start : truth)
                    EXPECT_FALSE(at + SoundMix::After > start + 0.003 &&
                                 at - SoundMix::Before < start + 0.3 - 0.003)
                        << "the music measured at " << at << " over a shot at " << start;
            for (std::size_t k = 0; k < shots.size(); ++k)
            {
                EXPECT_TRUE(mix.shotHeard()[k]) << "shot " << k;
                EXPECT_NEAR(mix.shotStarts()[k], truth[k], 0.003) << "shot " << k;
            }
            EXPECT_GE(mix.margin(), SoundMix::RequiredMargin);
        }
        else
            EXPECT_LT(mix.margin(), SoundMix::RequiredMargin);
        EXPECT_NEAR(SoundMix::median(mix.musicRises()), 0.0, 2.0) << "the beats rise and fall";
    }
}
