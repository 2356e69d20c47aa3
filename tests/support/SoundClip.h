#ifndef CAVERNWRIGHT_SOUNDCLIP_H
#define CAVERNWRIGHT_SOUNDCLIP_H

#include "SoundTrace.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Sounds made sample by sample, for the tests of the analysis of the game's recorded sound.

// A stereo recording of the given seconds of silence, onto which sounds are added.
struct SoundClip
{
    // Samples a second, as the game's recorded sound has them.
    static constexpr unsigned Rate = 44100;

    explicit SoundClip(double seconds) : frames(static_cast<std::size_t>(seconds * Rate))
    {
        samples.assign(frames * 2, 0);
    }

    // A tone of the given peak that starts at a moment, rings for a while and dies away
    // smoothly, as the game's effects do; added to whatever already rings. Only the left
    // channel when asked, as a sound panned to one side.
    void add(double at, double seconds, double peak, double hertz, bool leftOnly = false)
    {
        constexpr double Pi = 3.14159265358979323846;
        std::size_t first = static_cast<std::size_t>(at * Rate);
        std::size_t count = static_cast<std::size_t>(seconds * Rate);
        for (std::size_t i = 0; i < count && first + i < frames; ++i)
        {
            double t = static_cast<double>(i) / Rate;
            double fade = 1.0 - static_cast<double>(i) / count;
            double value = peak * fade * std::sin(2.0 * Pi * hertz * t);
            for (unsigned c = 0; c < (leftOnly ? 1u : 2u); ++c)
            {
                std::int16_t& s = samples[(first + i) * 2 + c];
                s = static_cast<std::int16_t>(
                    std::lround(std::clamp(s + value, -32768.0, 32767.0)));
            }
        }
    }

    // Music as the game's tracks play it, from one moment to another: notes of 0.3 s every
    // 0.25 s, each starting before the last has died away, the last one ending at the end.
    void addMusic(double from, double to)
    {
        const double hertz[] = {220.0, 330.0, 277.0, 440.0};
        int note = 0;
        for (double at = from; at < to - 0.3; at += 0.25)
            add(at, 0.3, 5000, hertz[note++ % 4]);
        add(to - 0.3, 0.3, 5000, 262.0);
    }

    SoundTrace trace() const { return SoundTrace(samples, 2, Rate); }

    std::size_t frames;
    std::vector<std::int16_t> samples;
};

#endif
