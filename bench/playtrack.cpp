// Plays a level track for a while, for setting what its streaming costs against a silent stream
// of the same format:
//   playtrack track  <seconds> [seed]   the track as the game plays it (RunSounds::openLevelTrack)
//   playtrack file   <seconds> [seed]   the same track read by SFML straight from its file
//   playtrack silent <seconds> [seed]   silence, streamed in chunks of the track's size and format
// The seed draws the track, as the game's rand() would. At the end it prints the CPU seconds
// (user + system, all threads) spent while playing. Run it from the build directory, beside the
// asset tree; ALSOFT_DRIVERS=null plays without a sound card. OpenAL's output limiter measures
// the level of what it mixes, which costs more on sound than on silence: to compare the
// streaming alone, run both with ALSOFT_CONF=bench/openal-no-limiter.conf, as measure.sh does.

#include "AssetPath.h"
#include "RunSounds.h"
#include "SoundFileStream.h"

#include <SFML/Audio.hpp>
#include <SFML/System.hpp>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Silence in the chunks sf::Music streams: one second of samples at a time.
class SilentStream : public sf::SoundStream
{
public:
    SilentStream(unsigned channels, unsigned sampleRate) : m_samples(channels * sampleRate)
    {
        initialize(channels, sampleRate);
    }

private:
    bool onGetData(Chunk& data) override
    {
        data.samples = m_samples.data();
        data.sampleCount = m_samples.size();
        return true;
    }
    void onSeek(sf::Time) override {}

    std::vector<sf::Int16> m_samples;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Plays stream for seconds and returns the CPU seconds spent meanwhile.
double playFor(sf::SoundStream& stream, float seconds)
{
    double before = cpuSeconds();
    stream.play();
    sf::sleep(sf::seconds(seconds));
    stream.stop();
    return cpuSeconds() - before;
}

} // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 0.f;
    unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1u;
    if ((mode != "track" && mode != "file" && mode != "silent") || seconds <= 0.f)
    {
        std::fprintf(stderr, "usage: playtrack track|file|silent <seconds> [seed]\n");
        return 2;
    }

    // The same draw as the game's: which track, from the seed.
    std::srand(seed);
    int track = std::rand() % 5 + 1;
    std::string path = AssetPath::of("music/level_" + std::to_string(track) + ".wav");
    double cpu = 0.0;
    if (mode == "silent")
    {
        sf::InputSoundFile header;
        if (!header.openFromFile(path))
            return 1;
        SilentStream silence(header.getChannelCount(), header.getSampleRate());
        // At the game's music volume, so that OpenAL mixes both at the same gain.
        silence.setVolume(RunSounds::MusicLevel);
        cpu = playFor(silence, seconds);
    }
    else
    {
        SoundFileStream file;
        sf::Music music;
        if (mode == "track")
        {
            std::srand(seed);
            RunSounds::openLevelTrack(music, file);
            music.setVolume(RunSounds::MusicLevel);
        }
        else if (!music.openFromFile(path))
            return 1;
        music.setLoop(true);
        cpu = playFor(music, seconds);
    }
    std::printf("%s level_%d: %.3f CPU s in %.1f s\n", mode.c_str(), track, cpu, seconds);
    return 0;
}
