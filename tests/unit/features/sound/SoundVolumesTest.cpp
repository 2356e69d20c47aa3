// The music and the effects are turned up and down apart, each in percent of its level in the
// game's mix, on the sources OpenAL plays: the music's stream and every voice of the board. A
// new floor's track keeps the music's volume, and M still silences both, giving both back as
// they were.
#include "GameTestFixture.h"

#include <SFML/Audio/Listener.hpp>

namespace
{
// The volume OpenAL holds for every voice of the board, or -1 when they differ.
float voicesVolume(const SoundBoard& board)
{
    const float first = board.voiceVolume(0);
    for (int voice = 1; voice < SoundBoard::Voices; ++voice)
        if (board.voiceVolume(voice) != first)
            return -1.f;
    return first;
}
} // namespace

TEST_F(GameTest, TheMusicAndTheEffectsHaveVolumesOfTheirOwnAndMStillSilencesBoth)
{
    struct Case
    {
        int music, effects;         // as the player sets them
        float musicGain, voiceGain; // as OpenAL plays them, in SFML's percent
    };
    const Case cases[] = {
        {100, 100, 75.f, 100.f}, // the mix as levelled: today's loudness
        {50, 100, 37.5f, 100.f}, {100, 30, 75.f, 30.f}, {0, 70, 0.f, 70.f},
        {80, 0, 60.f, 0.f},      {150, -20, 75.f, 0.f}, // out of range: held within 0 and 100
    };
    RunSounds& sounds = m_game->getRunSounds();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.music) + " " + std::to_string(c.effects));
        sounds.setMusicVolume(c.music);
        sounds.setEffectsVolume(c.effects);
        EXPECT_FLOAT_EQ(m_track.getVolume(), c.musicGain);
        EXPECT_FLOAT_EQ(voicesVolume(m_game->getSounds()), c.voiceGain);

        // M silences everything through the listener, and leaves each volume as it was.
        m_game->handleEvent(keyPressed(sf::Keyboard::M));
        EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
        EXPECT_FLOAT_EQ(m_track.getVolume(), c.musicGain);
        EXPECT_FLOAT_EQ(voicesVolume(m_game->getSounds()), c.voiceGain);
        m_game->handleEvent(keyPressed(sf::Keyboard::M));
        EXPECT_EQ(sf::Listener::getGlobalVolume(), 100.f);
        EXPECT_FLOAT_EQ(m_track.getVolume(), c.musicGain);
    }
}

TEST_F(GameTest, EveryFloorsTrackPlaysAtThePlayersMusicVolume)
{
    m_game->getRunSounds().setMusicVolume(40);
    startRun(ARCHER);
    EXPECT_FLOAT_EQ(m_track.getVolume(), 30.f) << "the run's first track";
    for (const auto& enemy : m_game->getEnemies())
        enemy->takeDamage(1e9);
    step();
    step();
    ASSERT_EQ(level().getRoomNumber(), 2);
    EXPECT_FLOAT_EQ(m_track.getVolume(), 30.f) << "the next floor's track";
    EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Playing);
}
