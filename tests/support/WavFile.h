#ifndef CAVERNWRIGHT_WAVFILE_H
#define CAVERNWRIGHT_WAVFILE_H

#include <SFML/Audio/InputSoundFile.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A sound file as the game's music stream and sound buffers decode it.
struct Wav
{
    bool opened = false;
    unsigned channels = 0, rate = 0;
    std::vector<std::int16_t> samples; // interleaved
};

inline Wav readWav(const std::string& path)
{
    Wav wav;
    sf::InputSoundFile file;
    if (!file.openFromFile(path))
        return wav;
    wav.opened = true;
    wav.channels = file.getChannelCount();
    wav.rate = file.getSampleRate();
    wav.samples.resize(static_cast<std::size_t>(file.getSampleCount()));
    wav.samples.resize(static_cast<std::size_t>(file.read(wav.samples.data(), wav.samples.size())));
    return wav;
}

// A 16-bit sample value in dBFS.
inline double decibels(double amplitude)
{
    return 20.0 * std::log10(amplitude / 32768.0);
}

#endif
