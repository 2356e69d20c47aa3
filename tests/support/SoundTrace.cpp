#include "SoundTrace.h"

#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace
{
// The level is followed in blocks of 2 ms; a rise is judged over the 6 ms after a block
// against the 20 ms before it, so that the attack of a sound, however it is shaped, is caught
// on its first block, and a sound's own ripple is not taken for a new one.
const double BlockSeconds = 0.002;
const int RiseBlocks = 3;
const int BeforeBlocks = 10;
// A new sound makes the level at least three times (about 5 dB) what it was.
const double RiseFactor = 3.0;
// Quieter than -50 dBFS is the quiet, whatever rises in it.
const double QuietLevel = std::pow(32768.0 * std::pow(10.0, -50.0 / 20.0), 2.0);
// One attack is one onset: the next is looked for 30 ms later.
const double OnsetGap = 0.030;
} // namespace

SoundTrace::SoundTrace(const std::vector<std::int16_t>& samples, unsigned channels,
                       unsigned rate)
    : m_samples(samples), m_channels(channels), m_rate(rate)
{
    if (channels == 0 || rate == 0)
        throw std::runtime_error("a recording needs channels and a sample rate");
}

SoundTrace SoundTrace::load(const std::string& path)
{
    Wav wav = readWav(path);
    if (!wav.opened)
        throw std::runtime_error("cannot read the recording " + path);
    SoundTrace trace(wav.samples, wav.channels, wav.rate);
    // The samples come last in the file, after a header of whatever size the writer chose.
    std::uint64_t sampleBytes = wav.samples.size() * sizeof(std::int16_t);
    std::uint64_t fileBytes = std::filesystem::file_size(path);
    if (fileBytes < sampleBytes)
        throw std::runtime_error("the recording " + path + " holds more samples than bytes");
    trace.m_headerBytes = fileBytes - sampleBytes;
    return trace;
}

double SoundTrace::atFileSize(std::uint64_t bytes) const
{
    std::uint64_t frameBytes = m_channels * sizeof(std::int16_t);
    if (bytes < m_headerBytes || bytes - m_headerBytes > m_samples.size() * sizeof(std::int16_t))
        throw std::runtime_error("the file size " + std::to_string(bytes) +
                                 " lies outside the recording");
    return static_cast<double>((bytes - m_headerBytes) / frameBytes) / m_rate;
}

double SoundTrace::length() const
{
    return static_cast<double>(m_samples.size() / m_channels) / m_rate;
}

std::size_t SoundTrace::frameAt(double seconds) const
{
    if (seconds < 0.0 || seconds > length() + 1e-9)
        throw std::runtime_error("the stretch lies outside the recording");
    return std::min(static_cast<std::size_t>(std::llround(seconds * m_rate)),
                    m_samples.size() / m_channels);
}

double SoundTrace::peak() const
{
    double largest = 0.0;
    for (std::int16_t sample : m_samples)
        largest = std::max(largest, std::fabs(static_cast<double>(sample)));
    return largest;
}

double SoundTrace::rms(double from, double to) const
{
    std::size_t first = frameAt(from), last = frameAt(to);
    if (last <= first)
        throw std::runtime_error("the stretch is empty");
    double sum = 0.0;
    for (std::size_t i = first * m_channels; i < last * m_channels; ++i)
        sum += static_cast<double>(m_samples[i]) * m_samples[i];
    return std::sqrt(sum / static_cast<double>((last - first) * m_channels));
}

double SoundTrace::level(double from, double to) const
{
    std::size_t first = frameAt(from), last = frameAt(to);
    if (last <= first)
        return 0.0;
    double loudest = 0.0;
    for (unsigned c = 0; c < m_channels; ++c)
    {
        double sum = 0.0;
        for (std::size_t f = first; f < last; ++f)
        {
            double s = m_samples[f * m_channels + c];
            sum += s * s;
        }
        loudest = std::max(loudest, sum / static_cast<double>(last - first));
    }
    return loudest;
}

std::vector<double> SoundTrace::onsets() const
{
    std::size_t blockFrames = std::max<std::size_t>(1, std::lround(BlockSeconds * m_rate));
    std::size_t blocks = m_samples.size() / m_channels / blockFrames;
    std::vector<double> levels(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
        levels[b] = level(static_cast<double>(b * blockFrames) / m_rate,
                          static_cast<double>((b + 1) * blockFrames) / m_rate);

    std::vector<double> found;
    double lastOnset = -1.0;
    for (std::size_t b = 0; b + RiseBlocks <= blocks; ++b)
    {
        double time = static_cast<double>(b * blockFrames) / m_rate;
        if (lastOnset >= 0.0 && time - lastOnset < OnsetGap)
            continue;
        double rise = 0.0;
        for (int k = 0; k < RiseBlocks; ++k)
            rise += levels[b + k];
        rise /= RiseBlocks;
        double before = 0.0;
        int counted = 0;
        for (std::size_t k = b >= BeforeBlocks ? b - BeforeBlocks : 0; k < b; ++k, ++counted)
            before += levels[k];
        if (counted > 0)
            before /= counted;
        if (rise < QuietLevel || rise < RiseFactor * before)
            continue;
        // The rise window may begin before the sound: the onset is the first of its blocks
        // that has risen by itself.
        std::size_t first = b;
        while (first + 1 < b + RiseBlocks &&
               (levels[first] < RiseFactor * before || levels[first] < QuietLevel / RiseBlocks))
            ++first;
        lastOnset = static_cast<double>(first * blockFrames) / m_rate;
        found.push_back(lastOnset);
    }
    return found;
}

std::vector<SoundTrace::Stretch> SoundTrace::silences(double ceiling) const
{
    const std::size_t frames = m_samples.size() / m_channels;
    const std::size_t blockFrames =
        std::max<std::size_t>(1, std::lround(SilenceBlock * m_rate));
    const double ceilingLevel = ceiling * ceiling;
    std::vector<Stretch> found;
    bool inSilence = false;
    for (std::size_t first = 0; first < frames; first += blockFrames)
    {
        const std::size_t last = std::min(frames, first + blockFrames);
        const double from = static_cast<double>(first) / m_rate;
        const double to = static_cast<double>(last) / m_rate;
        if (level(from, to) > ceilingLevel)
            inSilence = false;
        else if (inSilence)
            found.back().to = to;
        else
        {
            found.push_back({from, to});
            inSilence = true;
        }
    }
    return found;
}
