// A run's frames in memory: each frame reads back as it went in, and the input costs memory
// only where it changes.
#include "RecordedFrames.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RecordedFrames, EachFrameReadsBackAsItWentIn)
{
    std::vector<RecordedFrame> played;
    for (std::uint32_t i = 0; i < 500; ++i)
    {
        RecordedFrame frame;
        frame.stepMicros = 16667 + (i * 7919) % 1201;
        // Held for stretches of varying length, the focus lost once.
        frame.input.actions.set(WALK_UP, (i / 37) % 2 == 1);
        frame.input.actions.set(SHOOT_LEFT, (i / 11) % 3 == 0);
        frame.input.focused = i < 200 || i > 240;
        played.push_back(frame);
    }
    RecordedFrames frames;
    EXPECT_TRUE(frames.empty());
    for (const RecordedFrame& frame : played)
        frames.push_back(frame);
    ASSERT_EQ(frames.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i)
    {
        EXPECT_EQ(frames[i].stepMicros, played[i].stepMicros) << "frame " << i;
        EXPECT_EQ(frames.stepAt(i), played[i].stepMicros) << "frame " << i;
        EXPECT_TRUE(frames[i].input == played[i].input) << "frame " << i;
    }
    EXPECT_TRUE(frames.back().input == played.back().input);

    // Cut after a frame, as a killed game leaves a run, then grown again: the frames up to the
    // cut read as before, and what follows as it went in.
    for (std::size_t cut : {std::size_t(230), std::size_t(38), std::size_t(0)})
    {
        frames.truncate(cut);
        ASSERT_EQ(frames.size(), cut);
        for (std::size_t i = cut; i < played.size(); ++i)
            frames.push_back(played[played.size() - 1 - i]);
        for (std::size_t i = 0; i < played.size(); ++i)
        {
            const RecordedFrame& expected = i < cut ? played[i] : played[played.size() - 1 - i];
            EXPECT_TRUE(frames[i].input == expected.input)
                << "frame " << i << " after a cut at " << cut;
            EXPECT_EQ(frames.stepAt(i), expected.stepMicros) << "frame " << i;
        }
        for (std::size_t i = 0; i < played.size(); ++i)
            played[i] = frames[i];
    }
}

TEST(RecordedFrames, AnInputHeldCostsMemoryOnceNotEveryFrame)
{
    RecordedFrames frames;
    RecordedFrame walking;
    walking.stepMicros = 16667;
    walking.input.actions.set(WALK_RIGHT);
    for (int i = 0; i < 100000; ++i)
        frames.push_back(walking);
    EXPECT_EQ(frames.inputChanges(), 1u);
    RecordedFrame stopped = walking;
    stopped.input.actions.reset();
    frames.push_back(stopped);
    frames.push_back(walking);
    EXPECT_EQ(frames.inputChanges(), 3u);
    EXPECT_TRUE(frames[99999].input == walking.input);
    EXPECT_TRUE(frames[100000].input == stopped.input);
    EXPECT_TRUE(frames[100001].input == walking.input);
}
