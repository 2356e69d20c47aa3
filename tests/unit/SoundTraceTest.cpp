// The analysis of the game's recorded sound that the program tests rely on (soundcheck), on
// sounds made here sample by sample: where sounds start, how loud a stretch is, and shots
// matched with the sounds they started.

#include "SoundMatch.h"
#include "SoundTrace.h"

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
struct Recording
{
    explicit Recording(double seconds) : frames(static_cast<std::size_t>(seconds * Rate))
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
    Recording recording(3.0);
    recording.add(0.25, 0.3, 8000, 440);        // alone in the quiet
    recording.add(1.0, 0.4, 4000, 660);         // a quieter one
    recording.add(1.1, 0.3, 16000, 880);        // a louder one over it while it rings
    recording.add(2.0, 0.2, 6000, 300, true);   // on one side only
    recording.add(2.5, 0.2, 60, 500);           // -55 dBFS: part of the quiet
    expectOnsetsAt(recording.trace().onsets(), {0.25, 1.0, 1.1, 2.0});
}

TEST(SoundTrace, QuietAndRingingSoundsHaveNoOnsets)
{
    EXPECT_TRUE(Recording(1.0).trace().onsets().empty());
    // A long tone and its slow fade start once, however long they ring.
    Recording recording(3.0);
    recording.add(0.5, 2.4, 12000, 220);
    expectOnsetsAt(recording.trace().onsets(), {0.5});
}

TEST(SoundTrace, RmsOfAStretch)
{
    Recording recording(2.0);
    recording.add(1.0, 1.0, 10000, 441);
    SoundTrace trace = recording.trace();
    EXPECT_DOUBLE_EQ(trace.length(), 2.0);
    EXPECT_EQ(trace.rms(0.0, 1.0), 0.0);
    // The tone fades linearly: its RMS over the first 10 ms is nearly 10000 / sqrt(2).
    EXPECT_NEAR(trace.rms(1.0, 1.01), 10000 / std::sqrt(2.0), 60);
    EXPECT_GT(trace.rms(0.0, 2.0), 1000);
    EXPECT_NEAR(trace.peak(), 10000, 10);
    EXPECT_EQ(Recording(1.0).trace().peak(), 0.0);
}

TEST(SoundTrace, StretchesOutsideTheRecordingAreRefused)
{
    SoundTrace trace = Recording(1.0).trace();
    EXPECT_THROW(trace.rms(-0.1, 0.5), std::runtime_error);
    EXPECT_THROW(trace.rms(0.5, 1.5), std::runtime_error);
    EXPECT_THROW(trace.rms(0.5, 0.5), std::runtime_error);
    EXPECT_THROW(SoundTrace::load("/nonexistent/recording.wav"), std::runtime_error);
}

// A moment of the recording taken from the size its file had then, as a program test reads it
// while the writer writes: the header does not count, every frame of samples does.
TEST(SoundTrace, MomentsFromTheSizeOfTheFileWhileItWasWritten)
{
    char folder[] = "/tmp/cw-soundtrace.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/recording.wav";
    Recording recording(2.0);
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
    std::filesystem::remove_all(folder);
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
    Recording recording(4.0);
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
