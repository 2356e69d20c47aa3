// Shots matched with the sounds they started in the game's recorded sound, whatever the offset
// between the test's clock and the recording's, on sounds made sample by sample (SoundClip.h).

#include "SoundMatch.h"

#include "SoundClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Shots fired at moments of the test's clock, heard in a recording whose clock starts 7.3 s
// later, after delays of the game and the mixer.
TEST(SoundMatch, MatchesEachShotToItsSoundWhateverTheClocksOffset)
{
    const std::vector<double> shots = {100.0, 101.2, 102.5, 103.7, 105.0};
    const double offset = -100.0 + 7.3 - 98.0; // any offset between the clocks
    struct Case
    {
        const char* what;
        std::vector<double> delays; // of each shot's sound after the shot, seconds
        std::vector<double> others; // sounds of the game that are no shot's (hits, potions)
        bool matched;
        std::vector<double> distances; // expected, in seconds, under the best offset
    };
    const Case cases[] = {
        {"equal delays", {0.03, 0.03, 0.03, 0.03, 0.03}, {}, true, {0, 0, 0, 0, 0}},
        {"spread within 50 ms",
         {0.010, 0.045, 0.030, 0.055, 0.020},
         {},
         true,
         {-0.020, 0.015, 0, 0.025, -0.010}},
        {"hits and drinks between the shots",
         {0.02, 0.02, 0.02, 0.02, 0.02},
         {0.3, 0.9, 1.45, 3.3, 3.36},
         true,
         {0, 0, 0, 0, 0}},
        {"one sound 80 ms later than the others", {0.02, 0.02, 0.10, 0.02, 0.02}, {}, false,
         {0, 0, 0.08, 0, 0}},
        {"one shot not heard", {0.02, 0.02, -1.0, 0.02, 0.02}, {}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<double> onsets;
        for (std::size_t i = 0; i < shots.size(); ++i)
            if (c.delays[i] >= 0.0)
                onsets.push_back(shots[i] + offset + c.delays[i]);
        for (double other : c.others)
            onsets.push_back(shots[0] + offset + other);
        SoundMatch match(shots, onsets, 0.050);
        EXPECT_EQ(match.allMatched(), c.matched);
        ASSERT_EQ(match.distances().size(), shots.size());
        for (std::size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_NEAR(match.distances()[i], c.distances[i], 1e-9) << "shot " << i;
    }
}

// The whole chain as soundcheck runs it: sounds that start after each shot, found in the
// samples and matched.
TEST(SoundMatch, ShotsHeardInARecordingAreMatchedWithinAFewMilliseconds)
{
    const std::vector<double> shots = {10.0, 11.1, 12.3};
    SoundClip recording(4.0);
    const double delays[] = {0.021, 0.034, 0.018};
    for (std::size_t i = 0; i < shots.size(); ++i)
        recording.add(shots[i] - 9.5 + delays[i], 0.35, 9000, 700);
    recording.add(1.2, 0.3, 7000, 200); // an enemy hit between two shots
    SoundMatch match(shots, recording.trace().onsets(), 0.050);
    EXPECT_TRUE(match.allMatched());
    EXPECT_NEAR(match.offset(), -9.5 + 0.018, 0.02);
    for (double d : match.distances())
        EXPECT_LT(std::fabs(d), 0.020);
}

// The stretch of timed keys, moved onto the recording's clock by the offset, takes in the
// sounds they started and no sound played a second before the first of them: the shots after
// M are measured apart from the shots before it, and a shot heard after M is caught.
TEST(SoundMatch, TheKeysSoundsRingInTheStretchOfTheirMoments)
{
    const double offset = -95.5;
    SoundClip check(10.0);
    const SoundTrace trace = check.trace();
    SoundTrace::Stretch ringing = SoundMatch::ringing(trace, {101.3, 100.0, 102.6}, offset);
    EXPECT_NEAR(ringing.from, 100.0 + offset - SoundMatch::Lead, 1e-9);
    EXPECT_NEAR(ringing.to, 102.6 + offset + SoundMatch::Ring, 1e-9);
    ringing = SoundMatch::ringing(trace, {95.6, 104.5}, offset);
    EXPECT_DOUBLE_EQ(ringing.from, 0.0) << "cut short by the start of the recording";
    EXPECT_DOUBLE_EQ(ringing.to, 10.0) << "cut short by its end";

    const std::vector<double> heard = {96.0, 97.3, 98.6};
    const std::vector<double> muted = {100.5, 101.8, 103.1};
    for (bool mutedHeard : {false, true})
    {
        SCOPED_TRACE(mutedHeard ? "the shots after M heard" : "the shots after M silent");
        SoundClip recording(10.0);
        for (double moment : heard)
            recording.add(moment + offset + 0.03, 0.3, 9000, 700);
        // What rang before M dies away more than a second before the first muted key.
        recording.add(3.0, 0.9, 9000, 350);
        if (mutedHeard)
            for (double moment : muted)
                recording.add(moment + offset + 0.03, 0.3, 9000, 700);
        const SoundTrace played = recording.trace();
        const SoundTrace::Stretch loud = SoundMatch::ringing(played, heard, offset);
        const SoundTrace::Stretch quiet = SoundMatch::ringing(played, muted, offset);
        EXPECT_GT(played.rms(loud.from, loud.to), 1000.0);
        if (mutedHeard)
            EXPECT_GT(played.rms(quiet.from, quiet.to), 1000.0);
        else
            EXPECT_EQ(played.rms(quiet.from, quiet.to), 0.0);
    }
}
