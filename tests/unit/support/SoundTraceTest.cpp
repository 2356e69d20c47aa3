// The analysis of the game's recorded sound that the program tests rely on (soundcheck), on
// sounds made here sample by sample: where sounds start, how loud a stretch is, shots
// matched with the sounds they started, and how far the shots stand out of the music.

#include "SoundMatch.h"
#include "SoundMix.h"
#include "SoundTrace.h"

#include "TempFolder.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace
{
const unsigned Rate = 44100;
const double Pi = 3.14159265358979323846;

// A stereo recording of the given seconds of silence, onto which sounds are added.
struct SoundClip
{
    explicit SoundClip(double seconds) : frames(static_cast<std::size_t>(seconds * Rate))
    {
        samples.assign(frames * 2, 0);
    }

    // A tone of the given peak that starts at a moment, rings for a while and dies away
    // smoothly, as the game's effects do; added to whatever already rings. Only the left
    // channel when asked, as a sound panned to one side.
    void add(double at, double seconds, double peak, double hertz, bool leftOnly = false)
    {
        std::size_t first = static_cast<std::size_t>(at * Rate);
        std::size_t count = static_cast<std::size_t>(seconds * Rate);
        for (std::size_t i = 0; i < count && first + i < frames; ++i)
        {
            double t = static_cast<double>(i) / Rate;
            double fade = 1.0 - static_cast<double>(i) / count;
            double value = peak * fade * std::sin(2.0 * Pi * hertz * t);
            for (unsigned c = 0; c < (leftOnly ? 1u : 2u); ++c)
            {
                std::int16_t& s = samples[(first + i) * 2 + c];
                s = static_cast<std::int16_t>(std::lround(std::clamp(s + value, -32768.0, 32767.0)));
            }
        }
    }

    SoundTrace trace() const { return SoundTrace(samples, 2, Rate); }

    std::size_t frames;
    std::vector<std::int16_t> samples;
};

void expectOnsetsAt(const std::vector<double>& found, const std::vector<double>& expected)
{
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(found[i], expected[i], 0.003) << "onset " << i;
}
} // namespace

TEST(SoundTrace, FindsEachSoundWhereItStarts)
{
    SoundClip recording(3.0);
    recording.add(0.25, 0.3, 8000, 440);        // alone in the quiet
    recording.add(1.0, 0.4, 4000, 660);         // a quieter one
    recording.add(1.1, 0.3, 16000, 880);        // a louder one over it while it rings
    recording.add(2.0, 0.2, 6000, 300, true);   // on one side only
    recording.add(2.5, 0.2, 60, 500);           // -55 dBFS: part of the quiet
    expectOnsetsAt(recording.trace().onsets(), {0.25, 1.0, 1.1, 2.0});
}

TEST(SoundTrace, QuietAndRingingSoundsHaveNoOnsets)
{
    EXPECT_TRUE(SoundClip(1.0).trace().onsets().empty());
    // A long tone and its slow fade start once, however long they ring.
    SoundClip recording(3.0);
    recording.add(0.5, 2.4, 12000, 220);
    expectOnsetsAt(recording.trace().onsets(), {0.5});
}

TEST(SoundTrace, RmsOfAStretch)
{
    SoundClip recording(2.0);
    recording.add(1.0, 1.0, 10000, 441);
    SoundTrace trace = recording.trace();
    EXPECT_DOUBLE_EQ(trace.length(), 2.0);
    EXPECT_EQ(trace.rms(0.0, 1.0), 0.0);
    // The tone fades linearly: its RMS over the first 10 ms is nearly 10000 / sqrt(2).
    EXPECT_NEAR(trace.rms(1.0, 1.01), 10000 / std::sqrt(2.0), 60);
    EXPECT_GT(trace.rms(0.0, 2.0), 1000);
    EXPECT_NEAR(trace.peak(), 10000, 10);
    EXPECT_EQ(SoundClip(1.0).trace().peak(), 0.0);
}

TEST(SoundTrace, StretchesOutsideTheRecordingAreRefused)
{
    SoundTrace trace = SoundClip(1.0).trace();
    EXPECT_THROW(trace.rms(-0.1, 0.5), std::runtime_error);
    EXPECT_THROW(trace.rms(0.5, 1.5), std::runtime_error);
    EXPECT_THROW(trace.rms(0.5, 0.5), std::runtime_error);
    EXPECT_THROW(SoundTrace::load("/nonexistent/recording.wav"), std::runtime_error);
}

// A moment of the recording taken from the size its file had then, as a program test reads it
// while the writer writes: the header does not count, every frame of samples does.
TEST(SoundTrace, MomentsFromTheSizeOfTheFileWhileItWasWritten)
{
    TempFolder folder("cw-soundtrace");
    const std::string path = folder / "recording.wav";
    SoundClip recording(2.0);
    recording.add(1.5, 0.4, 12000, 440);
    {
        sf::OutputSoundFile file;
        ASSERT_TRUE(file.openFromFile(path, Rate, 2));
        file.write(recording.samples.data(), recording.samples.size());
    }
    SoundTrace trace = SoundTrace::load(path);
    std::uint64_t size = std::filesystem::file_size(path);
    std::uint64_t header = size - recording.samples.size() * sizeof(std::int16_t);
    EXPECT_DOUBLE_EQ(trace.atFileSize(size), 2.0);
    EXPECT_DOUBLE_EQ(trace.atFileSize(header), 0.0);
    EXPECT_DOUBLE_EQ(trace.atFileSize(header + Rate * 4), 1.0);
    // A size inside a frame counts the whole frames only.
    EXPECT_DOUBLE_EQ(trace.atFileSize(header + Rate * 4 + 3), 1.0);
    EXPECT_EQ(trace.rms(0.0, trace.atFileSize(header + Rate * 4)), 0.0);
    EXPECT_GT(trace.rms(trace.atFileSize(header + Rate * 6), 2.0), 1000);
    EXPECT_THROW(trace.atFileSize(header - 1), std::runtime_error);
    EXPECT_THROW(trace.atFileSize(size + 4), std::runtime_error);
}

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
