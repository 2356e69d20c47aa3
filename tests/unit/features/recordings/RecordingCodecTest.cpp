/*
 * Builds recordings in memory, turns them into bytes with the codec and checks what decode makes
 * of those bytes, whole, cut, altered or random. sampleRecording supplies the run, encode lays it
 * out as header, frames, checks and end, and expectSameRecording compares the result field by
 * field. The layout is also pinned byte by byte, so that a matching mistake in writer and reader
 * cannot pass unseen. The tables of bad input expect a particular Problem for each kind of fault,
 * and often a piece of the message. The tests share no mutable state, and random input comes from
 * a fixed seed, so a failure repeats.
 */
#include "RecordingCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// The bytes of a recorded run: what goes in comes out, a usual frame costs a byte, and no file,
// however damaged, gets past the reader as something it is not.

namespace
{
const std::string Version = RecordingCodec::gameVersion();

// Focus is a separate flag beside the actions, on unless a caller says otherwise, so a list of
// actions alone describes a frame of a focused window.
InputFrame actionsOf(std::initializer_list<GAME_ACTION> actions, bool focused = true)
{
    InputFrame frame;
    frame.focused = focused;
    for (GAME_ACTION action : actions)
        frame.actions.set(action);
    return frame;
}

// A short run: frames with actions held and let go, the pause pressed, the focus lost and back,
// a stall, checks and a death.
Recording sampleRecording()
{
    Recording recording;
    recording.header.gameVersion = Version;
    recording.header.heroClass = ARCHER;
    // Above the largest signed 32-bit number, so a seed that passed through a signed type or lost
    // its top byte would come back different.
    recording.header.seed = 4000000123u;
    // Every byte of the date differs, so that none is written in another one's place.
    recording.header.startedAt = 0x0102030405060708u;
    const InputFrame inputs[] = {actionsOf({}), actionsOf({WALK_UP}),
                                 actionsOf({WALK_UP, SHOOT_RIGHT, PAUSE}), actionsOf({}, false),
                                 actionsOf({DRINK_HEALTH, RESTART})};
    for (std::uint32_t i = 0; i < 150; ++i)
    {
        // Steps run from 16667 to 16745 in a cycle of seven, and the frame at index 70 takes two
        // and a half seconds, so both short and long step encodings are written.
        std::uint32_t step = i == 70 ? 2500000u : 16667u + (i % 7) * 13u;
        // The input changes every 20 frames and the five inputs come round again at index 100, so
        // most frames repeat the input before them and a few carry changes, among them the return
        // from the last input to the first.
        recording.frames.push_back({step, inputs[(i / 20) % 5]});
        // A check is named by the number of frames played, not by an index: with an interval of
        // 60, index 59 gives check 60 and index 119 gives check 120. The 30 frames after that
        // leave no third check due.
        if ((i + 1) % RecordingCodec::CheckInterval == 0)
            recording.checks.emplace_back(i + 1, StateCheck{2, 7, 14, 1, 8350, 0xdeadbeefu});
    }
    // The last number must equal the count of frames above, since decode refuses an end that
    // counts differently.
    recording.ending = RecordingEnd{true, 2, 7, 150};
    return recording;
}

// Lays out a whole file as the decoder expects it: the header, each frame followed by the check
// that falls on it, then the end if there is one and withEnding asks for it. Checks must be in
// ascending order of frame, because a single index walks them alongside the frames.
std::string encode(const Recording& recording, bool withEnding = true)
{
    std::string bytes = RecordingCodec::header(recording.header);
    RecordedFrame previous;
    std::size_t check = 0;
    for (std::size_t i = 0; i < recording.frames.size(); ++i)
    {
        // A frame is written as its difference from the one before, so previous has to move on
        // with every frame; left behind, it would make a held action look newly pressed each time.
        bytes += RecordingCodec::frame(recording.frames[i], previous);
        previous = recording.frames[i];
        if (check < recording.checks.size() && recording.checks[check].first == i + 1)
            bytes += RecordingCodec::check(recording.checks[check++].second);
    }
    if (withEnding && recording.ending)
        bytes += RecordingCodec::ending(*recording.ending);
    return bytes;
}

// The first count frames of recording and the checks among them, as a run cut there.
Recording firstFrames(const Recording& recording, std::size_t count)
{
    Recording cut;
    cut.header = recording.header;
    for (std::size_t i = 0; i < count; ++i)
        cut.frames.push_back(recording.frames[i]);
    // A check taken exactly at the cut is kept, because it is written after its frame. The ending
    // stays unset, which is what marks the run as cut.
    for (const auto& check : recording.checks)
        if (check.first <= count)
            cut.checks.push_back(check);
    return cut;
}

// Has to return void, as the ASSERT macros leave the function they stand in. They guard the
// lengths and the presence of an end before anything is indexed or dereferenced; a caller carries
// on after such a failure.
void expectSameRecording(const Recording& a, const Recording& b)
{
    EXPECT_EQ(a.header.gameVersion, b.header.gameVersion);
    EXPECT_EQ(a.header.heroClass, b.header.heroClass);
    EXPECT_EQ(a.header.seed, b.header.seed);
    EXPECT_EQ(a.header.startedAt, b.header.startedAt);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i)
    {
        EXPECT_EQ(a.frames[i].stepMicros, b.frames[i].stepMicros) << "frame " << i;
        EXPECT_TRUE(a.frames[i].input == b.frames[i].input) << "frame " << i;
    }
    ASSERT_EQ(a.checks.size(), b.checks.size());
    for (std::size_t i = 0; i < a.checks.size(); ++i)
    {
        EXPECT_EQ(a.checks[i].first, b.checks[i].first);
        EXPECT_TRUE(a.checks[i].second == b.checks[i].second);
    }
    ASSERT_EQ(a.ending.has_value(), b.ending.has_value());
    if (a.ending)
    {
        EXPECT_EQ(a.ending->died, b.ending->died);
        EXPECT_EQ(a.ending->floor, b.ending->floor);
        EXPECT_EQ(a.ending->kills, b.ending->kills);
        EXPECT_EQ(a.ending->frames, b.ending->frames);
    }
}
} // namespace

TEST(RecordingCodec, WhatIsWrittenIsReadBackWholeOrCutAtAFrame)
{
    Recording recording = sampleRecording();
    Recording read;
    std::string why;
    ASSERT_EQ(RecordingCodec::decode(encode(recording), Version, read, why), RecordingCodec::None) << why;
    expectSameRecording(recording, read);

    // Without its end (a crash between two frames) it reads as a run that was cut.
    Recording cut = recording;
    cut.ending.reset();
    // Decodes into the object that already holds the whole run, so the comparison below also shows
    // that the end from the first reading does not linger.
    ASSERT_EQ(RecordingCodec::decode(encode(recording, false), Version, read, why), RecordingCodec::None) << why;
    expectSameRecording(cut, read);
}

TEST(RecordingCodec, AFrameWithTheUsualStepAndNoNewActionCostsOneByte)
{
    RecordedFrame previous{16667, actionsOf({WALK_UP})};
    RecordedFrame same = previous;
    EXPECT_EQ(RecordingCodec::frame(same, previous).size(), 1u);
    // Seven microseconds below 16667 still fits in the single head byte beside the record's kind;
    // 333 above it, tried next, spills into a second byte.
    same.stepMicros = 16660;
    EXPECT_EQ(RecordingCodec::frame(same, previous).size(), 1u);
    same.stepMicros = 17000;
    EXPECT_EQ(RecordingCodec::frame(same, previous).size(), 2u);
    // An action let go: the head, a count and the action.
    EXPECT_EQ(RecordingCodec::frame({16667, actionsOf({})}, previous), std::string("\x01\x01\x00", 3));
    // The pause pressed and the focus gone: both numbers, ascending.
    EXPECT_EQ(RecordingCodec::frame({16667, actionsOf({WALK_UP, PAUSE}, false)}, previous),
              std::string("\x01\x02") + char(PAUSE) + '\xff');
}

TEST(RecordingCodec, TheHeaderHoldsTheClassTheSeedAndWhenTheRunBegan)
{
    RecordingHeader header = sampleRecording().header;
    const std::string bytes = RecordingCodec::header(header);
    // Spelt out by hand rather than through the codec: the magic word, the format, the version's
    // length and text, the class, then the numbers with their lowest byte first. The seed
    // 4000000123 is 0xee6b287b and so appears as 7b 28 6b ee.
    const std::string expected = std::string("CWRUN\x02") + char(Version.size()) + Version +
                                 char(ARCHER) + "\x7b\x28\x6b\xee" +
                                 "\x08\x07\x06\x05\x04\x03\x02\x01";
    EXPECT_EQ(bytes, expected);
}

TEST(RecordingCodec, EveryKindOfBadRecordingIsToldApart)
{
    const std::string good = encode(sampleRecording());
    const std::string header = RecordingCodec::header(sampleRecording().header);
    // Copies the good file and overwrites one byte, leaving good itself untouched for the next
    // case.
    auto with = [&](std::size_t at, char value)
    {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::string otherVersion = good;
    // The version's text starts at byte 7, after five letters, the format byte and the length
    // byte. The replacement has the same length, so the length byte stays true and only the
    // version differs.
    otherVersion.replace(7, Version.size(), std::string(Version.size(), '9'));
    struct Case
    {
        const char* what;
        std::string bytes;
        RecordingCodec::Problem problem;
    };
    // Cases built on header alone put one faulty record straight after a valid header, so nothing
    // earlier can be blamed. For example, 01 02 03 02 is a frame with two changes, action 3 and
    // then action 2, refused because the numbers must ascend. A frame can change every action and
    // the focus once each, FrameActionCount + 1 in all, so a count of FrameActionCount + 2 is one
    // too many. The end that counts 5 frames follows none.
    const Case cases[] = {
        {"empty", "", RecordingCodec::NotARecording},
        {"a text file", "Warrior 3 12 2026-12-01 77\n", RecordingCodec::NotARecording},
        {"an older format, of keys", with(5, 1), RecordingCodec::OtherFormat},
        {"a newer format", with(5, 3), RecordingCodec::OtherFormat},
        {"another game version", otherVersion, RecordingCodec::OtherGame},
        {"a class that does not exist", with(7 + Version.size(), 6), RecordingCodec::OutOfRange},
        {"an action beyond a run's", header + "\x01\x01" + char(FrameActionCount),
         RecordingCodec::OutOfRange},
        {"actions out of order", header + "\x01\x02\x03\x02", RecordingCodec::OutOfRange},
        {"more changes than a frame has", header + "\x01" + char(FrameActionCount + 2),
         RecordingCodec::OutOfRange},
        {"cut inside the header", good.substr(0, 9), RecordingCodec::Damaged},
        {"cut inside a frame's keys",
         header + RecordingCodec::frame({16667, actionsOf({WALK_UP, SHOOT_UP})}, RecordedFrame()).substr(0, 4),
         RecordingCodec::Damaged},
        {"a step beyond any clock", header + std::string("\xfc\xff\xff\xff\xff\xff\xff\x7f", 8),
         RecordingCodec::OutOfRange},
        {"a number of ten bytes", header + std::string(10, '\xff') + '\x01', RecordingCodec::OutOfRange},
        {"a record of unknown kind", header + "\x06", RecordingCodec::OutOfRange},
        {"a check before any frame", header + RecordingCodec::check(StateCheck{}), RecordingCodec::OutOfRange},
        {"bytes after the end", good + '\0', RecordingCodec::OutOfRange},
        {"an end that counts other frames", header + RecordingCodec::ending({true, 1, 0, 5}),
         RecordingCodec::OutOfRange},
    };
    for (const Case& c : cases)
    {
        Recording recording;
        std::string why;
        EXPECT_EQ(RecordingCodec::decode(c.bytes, Version, recording, why), c.problem) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(RecordingCodec, ADamagedRunIsToldFromACutOne)
{
    const Recording sample = sampleRecording();
    const std::string whole = encode(sample);
    const std::string header = RecordingCodec::header(sample.header);
    // The run as a kill leaves it after frame 130: whole records, without the end.
    const Recording cutAt130 = firstFrames(sample, 130);
    const std::string cut = encode(cutAt130);
    Recording sixtyFrames = firstFrames(sample, 60);
    // The check at 60 is dropped so that the encoded size is the offset at which that check begins
    // in the whole file, not the offset after it.
    sixtyFrames.checks.clear();
    const std::size_t firstCheck = encode(sixtyFrames).size();
    // The cases below change or cut bytes at this offset, so the test stops here if a check's kind
    // byte is not there.
    ASSERT_EQ(whole[firstCheck], '\x02') << "the check after frame 60 follows it";

    std::mt19937 random(20261217);
    std::string noise;
    std::string noiseOfSteps; // single-byte frames of random steps, no change of input
    for (int i = 0; i < 50000; ++i)
    {
        noise.push_back(static_cast<char>(random()));
        // The mask clears the top bit, so that no number runs on into another byte, and the two
        // lowest bits, so that each byte is a frame without changes. Only the step varies.
        noiseOfSteps.push_back(static_cast<char>(random() & 0x7c));
    }
    std::string flipped = whole;
    // A zero byte is itself a valid frame, so the flip is noticed only because a 61st frame now
    // stands where the check after frame 60 was due.
    flipped[firstCheck] = '\x00';
    std::string olderFormat = whole;
    olderFormat[5] = 1;
    std::string otherGame = whole;
    otherGame.replace(7, Version.size(), std::string(Version.size(), '9'));
    // Sixty valid frames with the due check left out, to show that what follows decides: an end is
    // accepted there, another frame is not.
    std::string sixtyWithoutCheck = header;
    for (int i = 0; i < 60; ++i)
        sixtyWithoutCheck += RecordingCodec::frame(RecordedFrame(), RecordedFrame());

    struct Case
    {
        const char* what;
        std::string bytes;
        RecordingCodec::Problem problem;
        const char* told; // what the line names
    };
    // The appended runs start from 130 frames, whose checks at 60 and 120 are in place. Fifty more
    // single-byte frames reach 180, where a check is due, so frame 181 is the first that can be
    // refused even though each byte reads as a frame. The bytes 80 00 and 82 00 spell 0 and 2 with
    // a needless second byte; a number must take its shortest form, which gives the reader one
    // more way to notice foreign bytes.
    const Case cases[] = {
        {"cut between records", cut, RecordingCodec::None, ""},
        {"cut inside a check", whole.substr(0, firstCheck + 3), RecordingCodec::Damaged,
         "inside a check"},
        {"cut inside the magic word", "CWR", RecordingCodec::Damaged, "inside its header"},
        {"a check's byte flipped into a frame's", flipped, RecordingCodec::Damaged, "frame 61 "},
        {"random bytes appended to a cut run", cut + noise, RecordingCodec::OutOfRange, "at byte"},
        {"random steps appended to a cut run", cut + noiseOfSteps, RecordingCodec::Damaged,
         "frame 181 comes without the check due after frame 180"},
        {"zeros appended to a cut run", cut + std::string(50000, '\0'), RecordingCodec::Damaged,
         "frame 181 "},
        // A hero who dies on the 60th frame ends the run before its check is taken.
        {"an end where a check is due", sixtyWithoutCheck + RecordingCodec::ending({true, 1, 0, 60}),
         RecordingCodec::None, ""},
        {"a frame where a check is due", sixtyWithoutCheck + RecordingCodec::frame(RecordedFrame(), RecordedFrame()),
         RecordingCodec::Damaged, "frame 61 comes without the check due after frame 60"},
        {"a frame of no change spelt in two bytes", header + std::string("\x80\x00", 2),
         RecordingCodec::Damaged, "spelt too long"},
        {"a check's number spelt in two bytes",
         encode(cutAt130).substr(0, firstCheck + 1) + std::string("\x82\x00", 2),
         RecordingCodec::Damaged, "spelt too long"},
        {"format 1", olderFormat, RecordingCodec::OtherFormat, "older format"},
        {"another game version", otherGame, RecordingCodec::OtherGame, "recorded by"},
    };
    for (const Case& c : cases)
    {
        Recording recording;
        std::string why;
        EXPECT_EQ(RecordingCodec::decode(c.bytes, Version, recording, why), c.problem) << c.what << ": " << why;
        // An empty told is found in any text, so the cases that read without a problem pass this
        // line whatever why holds.
        EXPECT_NE(why.find(c.told), std::string::npos) << c.what << ": " << why;
    }
}

TEST(RecordingCodec, ARecordingOfAnOlderFormatIsToldInOneLine)
{
    std::string bytes = encode(sampleRecording());
    bytes[5] = 1;
    Recording recording;
    std::string why;
    EXPECT_EQ(RecordingCodec::decode(bytes, Version, recording, why), RecordingCodec::OtherFormat);
    // The whole sentence is compared here, where the tables look only for a part, so a change of
    // wording or of the current format number has to be made here too.
    EXPECT_EQ(why, "recording of an older format (1): this game plays format 2");
}

TEST(RecordingCodec, AFileCutAtAnyOfItsFirstBytesIsNeverTakenForMore)
{
    const std::string good = encode(sampleRecording());
    const std::size_t headerSize = RecordingCodec::header(sampleRecording().header).size();
    // Keeps every size tried below the full length, so each one is a real cut and none can contain
    // the complete end.
    ASSERT_GT(good.size(), 200u);
    for (std::size_t size = 0; size <= 200; ++size)
    {
        Recording recording;
        std::string why;
        RecordingCodec::Problem problem = RecordingCodec::decode(good.substr(0, size), Version, recording, why);
        // A file that stops within the header has no run to offer. From headerSize on, a cut may
        // fall between records; at headerSize exactly it leaves a run of no frames.
        if (size < headerSize)
        {
            EXPECT_NE(problem, RecordingCodec::None) << size;
        }
        if (problem == RecordingCodec::None)
        {
            // A cut between records: the run as far as it went, and no end.
            EXPECT_FALSE(recording.ending) << size;
            // A frame takes at least one byte, so there cannot be more frames than bytes after the
            // header.
            EXPECT_LE(recording.frames.size(), size - headerSize) << size;
        }
        else
        {
            // Only the empty file has nothing of a recording; any other cut is one, damaged.
            EXPECT_EQ(problem, size == 0 ? RecordingCodec::NotARecording : RecordingCodec::Damaged)
                << size << ": " << why;
        }
    }
}

TEST(RecordingCodec, RandomAndMutatedFilesAreReadWithoutHarm)
{
    const std::string good = encode(sampleRecording());
    // The generator's sequence is fixed by the C++ standard for a given seed, so the 1500 files
    // are the same on each run.
    std::mt19937 random(20261217);
    int readable = 0;
    for (int i = 0; i < 1500; ++i)
    {
        std::string bytes;
        // The files take turns in threes: noise after a valid header, a good file with one to four
        // bytes overwritten, and the same with its tail cut off as well, possibly down to nothing.
        if (i % 3 == 0)
        {
            // Noise behind a header that passes, so that the best runs are what is tried.
            bytes = RecordingCodec::header(sampleRecording().header);
            std::size_t length = random() % 400;
            for (std::size_t j = 0; j < length; ++j)
                bytes.push_back(static_cast<char>(random()));
        }
        else
        {
            bytes = good;
            for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
                bytes[random() % bytes.size()] = static_cast<char>(random());
            if (i % 3 == 2)
                bytes.resize(random() % bytes.size());
        }
        Recording recording;
        std::string why;
        RecordingCodec::Problem problem = RecordingCodec::decode(bytes, Version, recording, why);
        if (problem == RecordingCodec::None)
        {
            ++readable;
            // Whatever was read is a run the game can play: known class, a run's actions.
            EXPECT_LT(recording.header.heroClass, HeroClassCount);
            if (recording.ending)
            {
                // However the bytes were altered, an end that was accepted must agree with the
                // frames read before it.
                EXPECT_EQ(recording.ending->frames, recording.frames.size());
            }
        }
        else
        {
            EXPECT_FALSE(why.empty());
        }
    }
    // Some mutations only change a step or a key: those still read.
    EXPECT_GT(readable, 0);
}

// Three paths that cannot be read as a file: one that does not exist, a directory, and a device
// whose bytes never end. The last must be refused without reading to its end, or the test would
// not return.
TEST(RecordingCodec, LoadingAnswersForWhatIsNotAFile)
{
    Recording recording;
    std::string why;
    EXPECT_EQ(RecordingCodec::load("/nonexistent/run.cwrun", Version, recording, why), RecordingCodec::Unreadable);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(RecordingCodec::load("/tmp", Version, recording, why), RecordingCodec::Unreadable);
    EXPECT_EQ(RecordingCodec::load("/dev/zero", Version, recording, why), RecordingCodec::Unreadable);
}
