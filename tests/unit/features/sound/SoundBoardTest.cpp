// The sound board: its voices under a burst, the limits of one frame, silence while paused, and
// files that are missing or spoiled. The board plays from an asset tree of the test's own
// (SoundTree.h). Sounds running on under the mute have a file of their own
// (SoundBoardUnderTheMuteTest.cpp): the sound switch's notice needs a display.
#include "SoundBoard.h"

#include "SoundTree.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(SoundBoard, OneFrameStartsEachSoundOnceAndOnlyAFewSoundsInAll)
{
    static_assert(SoundBoard::MaxSoundsPerFrame + 2 <= SOUND_COUNT);
    static_assert(SoundBoard::MaxSameSoundPerFrame <= SoundBoard::VoicesPerSound);
    SoundTree tree(true);
    auto board = tree.makeBoard();

    std::vector<SOUND> asked;
    for (int sound = 0; sound < SoundBoard::MaxSoundsPerFrame + 2; ++sound)
        asked.push_back(SOUND(sound));
    playFrame(*board, asked);
    for (SOUND sound : asked)
        EXPECT_EQ(board->voicesPlaying(sound),
                  sound < SoundBoard::MaxSoundsPerFrame ? SoundBoard::MaxSameSoundPerFrame : 0)
            << SoundBoard::fileName(sound);
    EXPECT_EQ(board->voicesPlaying(),
              SoundBoard::MaxSoundsPerFrame * SoundBoard::MaxSameSoundPerFrame);

    // The next frame may start the sounds that were turned away.
    playFrame(*board, {asked.back()}, 1);
    EXPECT_EQ(board->voicesPlaying(asked.back()), 1);
}

TEST(SoundBoard, BurstsFrameAfterFrameStayWithinThePool)
{
    SoundTree tree(true);
    auto board = tree.makeBoard();
    // Sixty kills and a shot in every frame for ten seconds of play, and one more sound each
    // frame, every sound in turn: more than the pool can hold.
    for (int frame = 1; frame <= 600; ++frame)
    {
        playFrame(*board, {GOBLIN_KILLED, SHOT_ARROW, SOUND(frame % SOUND_COUNT)});
        ASSERT_LE(board->voicesPlaying(), SoundBoard::VoiceCount) << "frame " << frame;
        if (frame >= 10)
        {
            ASSERT_EQ(board->voicesPlaying(), SoundBoard::VoiceCount) << "frame " << frame;
        }
        // The newest sounds are never the ones cut.
        const int expected = std::min(frame, SoundBoard::VoicesPerSound);
        ASSERT_EQ(board->voicesPlaying(SHOT_ARROW), expected) << "frame " << frame;
        ASSERT_EQ(board->voicesPlaying(GOBLIN_KILLED), expected) << "frame " << frame;
    }

    // Every sound in turn, one a frame: once the pool is full, each new sound takes the voice
    // of the one that has played longest.
    auto fresh = tree.makeBoard();
    for (int sound = 0; sound < SOUND_COUNT; ++sound)
    {
        playFrame(*fresh, {SOUND(sound)}, 1);
        EXPECT_EQ(fresh->voicesPlaying(), std::min(sound + 1, SoundBoard::VoiceCount));
        EXPECT_EQ(fresh->voicesPlaying(SOUND(sound)), 1) << SoundBoard::fileName(SOUND(sound));
        if (sound >= SoundBoard::VoiceCount)
        {
            const SOUND cut = SOUND(sound - SoundBoard::VoiceCount);
            const SOUND kept = SOUND(sound - SoundBoard::VoiceCount + 1);
            EXPECT_EQ(fresh->voicesPlaying(cut), 0) << SoundBoard::fileName(cut);
            EXPECT_EQ(fresh->voicesPlaying(kept), 1) << SoundBoard::fileName(kept);
        }
    }
}

TEST(SoundBoard, SilentWhilePausedAndNothingPlaysLateOnResume)
{
    SoundTree tree(true);
    auto board = tree.makeBoard();
    playFrame(*board, {SHOT_MAGIC, GOBLIN_HIT, HERO_HURT});
    ASSERT_EQ(board->voicesPlaying(), 3);

    board->setPaused(true);
    EXPECT_TRUE(board->isPaused());
    EXPECT_EQ(board->voicesPlaying(), 0);
    playFrame(*board, {SHOT_MAGIC, POTION_SPEED, FLOOR_CLEARED});
    EXPECT_EQ(board->voicesPlaying(), 0) << "a paused run plays nothing";

    board->setPaused(false);
    EXPECT_FALSE(board->isPaused());
    EXPECT_EQ(board->voicesPlaying(), 0) << "nothing comes back after the pause";

    // The sounds turned away while paused used up nothing of the frame.
    for (SOUND sound : {SHOT_MAGIC, POTION_SPEED, FLOOR_CLEARED})
        board->play(sound);
    EXPECT_EQ(board->voicesPlaying(), 3);
}

TEST(SoundBoard, MissingOrSpoiledFilesAreSilentAndSayNothing)
{
    struct Case
    {
        const char* name;
        bool withSounds;
        std::vector<SOUND> broken; // removed or spoiled, in turn
    };
    const Case cases[] = {{"no sounds folder", false, {}},
                          {"a file missing, another spoiled", true, {SHOT_BLADE, GOBLIN_KILLED}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundTree tree(c.withSounds);
        for (std::size_t i = 0; i < c.broken.size(); ++i)
        {
            if (i % 2 == 0)
                tree.remove(c.broken[i]);
            else
                tree.spoil(c.broken[i]);
        }

        testing::internal::CaptureStdout();
        auto board = tree.makeBoard();
        for (int sound = 0; sound < SOUND_COUNT; ++sound)
        {
            const bool broken = !c.withSounds || std::find(c.broken.begin(), c.broken.end(),
                                                           SOUND(sound)) != c.broken.end();
            playFrame(*board, {SOUND(sound)});
            EXPECT_EQ(board->isLoaded(SOUND(sound)), !broken) << SoundBoard::fileName(SOUND(sound));
            EXPECT_EQ(board->voicesPlaying(SOUND(sound)), broken ? 0 : 1)
                << SoundBoard::fileName(SOUND(sound));
        }
        board->setPaused(true);
        board.reset();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}
