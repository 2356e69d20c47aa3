#ifndef CAVERNWRIGHT_SOUNDTREE_H
#define CAVERNWRIGHT_SOUNDTREE_H

#include "SoundBoard.h"

#include "TempFolder.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The sound board's tests play from an asset tree of their own whose sounds are ten minutes of
// silence each, so that a voice started is still playing when a test looks at it, however busy
// the machine (OpenAL's null device plays in real time).

// An asset tree with bin/ beside it to run the board from, as the game runs from bin/ of its
// build. Removed when the test ends.
class SoundTree
{
public:
    // A tree with every sound, or with no sounds folder at all.
    explicit SoundTree(bool withSounds)
    {
        std::filesystem::create_directories(m_root / "bin");
        std::filesystem::create_directories(m_root / "resources");
        if (!withSounds)
            return;
        std::filesystem::create_directories(m_root / "resources/sounds");
        writeLongSilence(soundPath(SOUND(0)));
        for (int sound = 1; sound < SOUND_COUNT; ++sound)
            std::filesystem::create_hard_link(soundPath(SOUND(0)), soundPath(SOUND(sound)));
    }

    std::filesystem::path soundPath(SOUND sound) const
    {
        return m_root / "resources/sounds" / (std::string(SoundBoard::fileName(sound)) + ".wav");
    }

    void remove(SOUND sound) const { std::filesystem::remove(soundPath(sound)); }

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
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(m_root / "bin");
        auto board = std::make_unique<SoundBoard>();
        std::filesystem::current_path(before);
        return board;
    }

private:
    // Ten minutes of silence at a low sample rate: a small file that plays for longer than
    // any test waits.
    static void writeLongSilence(const std::filesystem::path& path)
    {
        const unsigned rate = 100;
        std::vector<sf::Int16> silence(rate * 600, 0);
        sf::OutputSoundFile out;
        ASSERT_TRUE(out.openFromFile(path.string(), rate, 1));
        out.write(silence.data(), silence.size());
    }

    TempFolder m_folder{"cavernwright-sounds"};
    std::filesystem::path m_root = m_folder.path();
};

// A new frame in which every given sound is asked for many times, as sixty kills at once ask.
inline void playFrame(SoundBoard& board, const std::vector<SOUND>& sounds, int times = 60)
{
    board.beginFrame();
    for (SOUND sound : sounds)
        for (int i = 0; i < times; ++i)
            board.play(sound);
}

#endif
