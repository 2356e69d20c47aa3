// The generated sound effects: every sound the board names, in the music's format, short,
// without a click at either end, and levelled as a mix: the fight's sounds stand well out of
// the music, the potions, the descent and the death keep their balance a little under them,
// the menu's sounds stay soft, and the loudest burst the board lets through in one frame,
// over the loudest music, does not clip.
#include "RunSounds.h"
#include "SoundBoard.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
const std::string Root = "../resources/";
// Every track plays at this volume at the player's default music volume (100 %, the most
// there is), and the effects at their files' levels.
const double MusicVolume = RunSounds::MusicLevel / 100.0;

std::string soundPath(SOUND sound)
{
    return Root + "sounds/" + SoundBoard::fileName(sound) + ".wav";
}

// The sample format in the file's header: 1 (PCM), channels, rate and bits per sample.
struct Header
{
    unsigned format = 0, channels = 0, rate = 0, bits = 0;
};

Header readHeader(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char bytes[36] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    auto word = [&](int at, int size)
    {
        unsigned value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value * 256 + bytes[at + i];
        return value;
    };
    return {word(20, 2), word(22, 2), word(24, 4), word(34, 2)};
}

double peakOf(const std::vector<std::int16_t>& samples)
{
    double peak = 0.0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::fabs(static_cast<double>(s)));
    return peak;
}

double rmsOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count)
{
    double energy = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        energy += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(energy / static_cast<double>(count));
}

// How loud a sound is heard: the RMS of its loudest 50 ms.
double loudnessOf(const std::vector<std::int16_t>& samples)
{
    const std::size_t window = std::min<std::size_t>(samples.size(), 2205);
    double loudest = 0.0;
    for (std::size_t from = 0; from + window <= samples.size(); from += 64)
        loudest = std::max(loudest, rmsOf(samples, from, window));
    return loudest;
}

struct Music
{
    double peak = 0.0;     // of the loudest track, as played
    double quietest = 0.0; // RMS of the quietest track, as played
};

Music measureMusic()
{
    Music music;
    music.quietest = 32768.0;
    for (int k = 1; k <= 5; ++k)
    {
        const Wav wav = readWav(Root + "music/level_" + std::to_string(k) + ".wav");
        EXPECT_TRUE(wav.opened) << k;
        if (wav.samples.empty())
            continue;
        music.peak = std::max(music.peak, MusicVolume * peakOf(wav.samples));
        music.quietest =
            std::min(music.quietest, MusicVolume * rmsOf(wav.samples, 0, wav.samples.size()));
    }
    return music;
}

// The three parts of the mix.
enum Group
{
    // Shots, hits, kills and the hero hurt.
    Fight,
    // The potions, the descent and the death.
    RunEvent,
    // The menu's moves and the start of a run.
    Menu
};

Group groupOf(SOUND sound)
{
    if (sound <= HERO_HURT)
        return Fight;
    if (sound <= HERO_DIED)
        return RunEvent;
    return Menu;
}

// The loudest burst one frame can start: at every instant, the sounds whose samples there add
// up highest (or lowest), each as many times as a frame may start it, as many sounds as a
// frame may start. Sounds started in one frame start together, so this is the worst such a
// burst can be, whichever sounds it holds.
double worstBurst(const std::vector<std::vector<std::int16_t>>& sounds)
{
    std::size_t longest = 0;
    for (const auto& sound : sounds)
        longest = std::max(longest, sound.size());
    const int copies = SoundBoard::MaxSameSoundPerFrame;
    const int voices = std::min(SoundBoard::MaxSoundsPerFrame * copies, SoundBoard::VoiceCount);
    double worst = 0.0;
    std::vector<double> at;
    for (std::size_t t = 0; t < longest; ++t)
    {
        at.clear();
        for (const auto& sound : sounds)
            at.push_back(t < sound.size() ? sound[t] : 0.0);
        for (int sign : {1, -1})
        {
            std::sort(at.begin(), at.end(),
                      [sign](double a, double b) { return sign * a > sign * b; });
            double sum = 0.0;
            for (int v = 0; v < voices && sign * at[v / copies] > 0; ++v)
                sum += sign * at[v / copies];
            worst = std::max(worst, sum);
        }
    }
    return worst;
}
} // namespace

TEST(SoundAssets, EverySoundIsShortSoftEdgedAndLevelled)
{
    const Music music = measureMusic();
    ASSERT_GT(music.quietest, 0.0);
    std::map<Group, std::vector<double>> peaks;
    for (int s = 0; s < SOUND_COUNT; ++s)
    {
        const SOUND sound = SOUND(s);
        SCOPED_TRACE(soundPath(sound));
        const Header header = readHeader(soundPath(sound));
        EXPECT_EQ(header.format, 1u);
        EXPECT_EQ(header.channels, 1u);
        EXPECT_EQ(header.rate, 44100u);
        EXPECT_EQ(header.bits, 16u);
        const Wav wav = readWav(soundPath(sound));
        ASSERT_TRUE(wav.opened);
        ASSERT_GT(wav.samples.size(), 441u);

        const double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
        const bool shot = sound <= SHOT_SPEAR; // the six shots come first
        EXPECT_LE(seconds, shot ? 0.3 : 2.0);

        // Soft edges: silence at both ends, and no more than a quarter of the peak in the
        // first and last millisecond.
        const double peak = peakOf(wav.samples);
        EXPECT_LE(std::abs(wav.samples.front()), 16);
        EXPECT_LE(std::abs(wav.samples.back()), 16);
        for (std::size_t i = 0; i < 44; ++i)
        {
            EXPECT_LE(std::abs(wav.samples[i]), peak / 4) << "sample " << i;
            EXPECT_LE(std::abs(wav.samples[wav.samples.size() - 1 - i]), peak / 4)
                << "sample " << i << " from the end";
        }

        // The fight's sounds stand well out of the quietest music, without burying it; the
        // potions, the descent and the death stand out of it too, a little under the fight;
        // the menu's sounds stay as soft as they were.
        const double loudness = decibels(loudnessOf(wav.samples)) - decibels(music.quietest);
        switch (groupOf(sound))
        {
        case Fight:
            EXPECT_GE(decibels(peak), -16.0);
            EXPECT_LE(decibels(peak), -10.0);
            EXPECT_GE(loudness, 6.0);
            EXPECT_LE(loudness, 18.0);
            break;
        case RunEvent:
            EXPECT_GE(decibels(peak), -18.0);
            EXPECT_LE(decibels(peak), -10.0);
            EXPECT_GE(loudness, 3.0);
            EXPECT_LE(loudness, 18.0);
            break;
        case Menu:
            EXPECT_GE(decibels(peak), -24.0);
            EXPECT_LE(decibels(peak), -18.0);
            break;
        }
        peaks[groupOf(sound)].push_back(decibels(peak));
    }

    // The potions, the descent and the death keep their balance: within 2.5 dB of one
    // another, none above the fight; the menu's sounds 6 dB under the fight at least.
    const auto [quietestEvent, loudestEvent] =
        std::minmax_element(peaks[RunEvent].begin(), peaks[RunEvent].end());
    const double quietestFight = *std::min_element(peaks[Fight].begin(), peaks[Fight].end());
    EXPECT_LE(*loudestEvent - *quietestEvent, 2.5);
    EXPECT_LE(*loudestEvent, quietestFight + 0.01);
    for (double menu : peaks[Menu])
        EXPECT_LE(menu, quietestFight - 6.0);
}

TEST(SoundAssets, TheLoudestFrameOverTheLoudestMusicDoesNotClip)
{
    std::vector<std::vector<std::int16_t>> sounds;
    for (int s = 0; s < SOUND_COUNT; ++s)
    {
        const Wav wav = readWav(soundPath(SOUND(s)));
        ASSERT_TRUE(wav.opened) << soundPath(SOUND(s));
        sounds.push_back(wav.samples);
    }
    const Music music = measureMusic();
    const double burst = worstBurst(sounds);
    // The burst may fall on the music's loudest sample: their peaks add up.
    const double mix = music.peak + burst;
    EXPECT_LE(decibels(mix), -0.5)
        << "music " << decibels(music.peak) << " dBFS, burst " << decibels(burst) << " dBFS";
}

TEST(SoundAssets, TheBoardLoadsEverySound)
{
    SoundBoard board;
    for (int s = 0; s < SOUND_COUNT; ++s)
        EXPECT_TRUE(board.isLoaded(SOUND(s))) << SoundBoard::fileName(SOUND(s));
}
