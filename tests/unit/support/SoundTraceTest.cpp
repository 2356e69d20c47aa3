// The analysis of the game's recorded sound that the program tests rely on (soundcheck), on
// sounds made sample by sample (SoundClip.h): where sounds start, how loud a stretch is, where
// the recording is silent, and the moments of a recording read from the size of its file.

#include "SoundTrace.h"

#include "SoundClip.h"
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
        ASSERT_TRUE(file.openFromFile(path, SoundClip::Rate, 2));
        file.write(recording.samples.data(), recording.samples.size());
    }
    SoundTrace trace = SoundTrace::load(path);
    std::uint64_t size = std::filesystem::file_size(path);
    std::uint64_t header = size - recording.samples.size() * sizeof(std::int16_t);
    EXPECT_DOUBLE_EQ(trace.atFileSize(size), 2.0);
    EXPECT_DOUBLE_EQ(trace.atFileSize(header), 0.0);
    EXPECT_DOUBLE_EQ(trace.atFileSize(header + SoundClip::Rate * 4), 1.0);
    // A size inside a frame counts the whole frames only.
    EXPECT_DOUBLE_EQ(trace.atFileSize(header + SoundClip::Rate * 4 + 3), 1.0);
    EXPECT_EQ(trace.rms(0.0, trace.atFileSize(header + SoundClip::Rate * 4)), 0.0);
    EXPECT_GT(trace.rms(trace.atFileSize(header + SoundClip::Rate * 6), 2.0), 1000);
    EXPECT_THROW(trace.atFileSize(header - 1), std::runtime_error);
    EXPECT_THROW(trace.atFileSize(size + 4), std::runtime_error);
}

// A silence is a stretch in which no block of 10 ms, on any channel, is louder than the ceiling:
// a sound far below it is part of the silence, a sound on one side only is not.
TEST(SoundTrace, SilencesAreTheStretchesWithNoBlockAboveTheCeiling)
{
    SoundClip recording(3.0);
    recording.add(0.5, 0.5, 8000, 440);
    recording.add(1.5, 0.3, 10, 500);        // -70 dBFS, under an RMS of 16
    recording.add(2.2, 0.3, 6000, 300, true); // on one side only
    const std::vector<SoundTrace::Stretch> silences = recording.trace().silences(16.0);
    const double expected[][2] = {{0.0, 0.5}, {1.0, 2.2}, {2.5, 3.0}};
    ASSERT_EQ(silences.size(), 3u);
    for (std::size_t i = 0; i < silences.size(); ++i)
    {
        EXPECT_NEAR(silences[i].from, expected[i][0], SoundTrace::SilenceBlock + 0.001) << i;
        EXPECT_NEAR(silences[i].to, expected[i][1], SoundTrace::SilenceBlock + 0.001) << i;
    }
    // The same quiet sound is no silence under a lower ceiling.
    EXPECT_EQ(recording.trace().silences(4.0).size(), 4u);
    // Nothing but silence, and no silence at all.
    const std::vector<SoundTrace::Stretch> all = SoundClip(1.0).trace().silences(16.0);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_DOUBLE_EQ(all[0].from, 0.0);
    EXPECT_DOUBLE_EQ(all[0].to, 1.0);
    SoundClip music(2.0);
    music.addMusic(0.0, 2.0);
    EXPECT_TRUE(music.trace().silences(16.0).empty());
}
