// The sound board: its voices under a burst, the limits of one frame, silence while paused,
// sounds running on under the mute, and files that are missing or spoiled. The board plays from an asset tree of the
// test's own whose sounds are ten minutes of silence each, so that a voice started is still
// playing when the test looks at it, however busy the machine (OpenAL's null device plays in
// real time).
#include "SoundBoard.h"
#include "SoundSwitch.h"

#include "TempFolder.h"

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

namespace
{
// An asset tree with bin/ beside it to run the board from, as the game runs from bin/ of its
// build. Removed when the test ends.
class SoundTree
{
public:
    // A tree with every sound, or with no sounds folder at all.
    explicit SoundTree(bool withSounds)
    {
        fs::create_directories(m_root / "bin");
        fs::create_directories(m_root / "resources");
        if (!withSounds)
            return;
        fs::create_directories(m_root / "resources/sounds");
        writeLongSilence(soundPath(SOUND(0)));
        for (int sound = 1; sound < SOUND_COUNT; ++sound)
            fs::create_hard_link(soundPath(SOUND(0)), soundPath(SOUND(sound)));
    }

    fs::path soundPath(SOUND sound) const
    {
        return m_root / "resources/sounds" / (std::string(SoundBoard::fileName(sound)) + ".wav");
    }

    void remove(SOUND sound) const { fs::remove(soundPath(sound)); }

    // Replaces the sound with bytes that start like a WAV file but are no sound.
    void spoil(SOUND sound) const
    {
        remove(sound);
        const char bytes[] = "RIFF\x24\x00\x00\x00WAVEfmt this is not a sound at all";
        std::ofstream out(soundPath(sound), std::ios::binary);
        out.write(bytes, sizeof bytes - 1);
    }

    // A board made from bin/ of this tree.
    std::unique_ptr<SoundBoard> makeBoard() const
    {
        const fs::path before = fs::current_path();
        fs::current_path(m_root / "bin");
        auto board = std::make_unique<SoundBoard>();
        fs::current_path(before);
        return board;
    }

private:
    // Ten minutes of silence at a low sample rate: a small file that plays for longer than
    // any test waits.
    static void writeLongSilence(const fs::path& path)
    {
        const unsigned rate = 100;
        std::vector<sf::Int16> silence(rate * 600, 0);
        sf::OutputSoundFile out;
        ASSERT_TRUE(out.openFromFile(path.string(), rate, 1));
        out.write(silence.data(), silence.size());
    }

    TempFolder m_folder{"cavernwright-sounds"};
    fs::path m_root = m_folder.path();
};

// A new frame in which every given sound is asked for many times, as sixty kills at once ask.
void playFrame(SoundBoard& board, const std::vector<SOUND>& sounds, int times = 60)
{
    board.beginFrame();
    for (SOUND sound : sounds)
        for (int i = 0; i < times; ++i)
            board.play(sound);
}
} // namespace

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

// With the sound switch, whose notice needs a display.
TEST(SoundBoardUnderTheMute, MutedSoundsStillRunTheirCourse)
{
    SoundTree tree(true);
    auto board = tree.makeBoard();
    sf::Font font;
    SoundSwitch mute(font, sf::Vector2u(500, 500));
    mute.setMuted(true);
    // The listener hears every source: the effects and the music stream alike.
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
    // Muted sounds still run their course, so that unmuting finds the game as it is.
    playFrame(*board, {HERO_HURT});
    EXPECT_EQ(board->voicesPlaying(HERO_HURT), 1);
    mute.setMuted(false);
    EXPECT_EQ(board->voicesPlaying(HERO_HURT), 1);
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
