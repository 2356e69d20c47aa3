#ifndef CAVERNWRIGHT_SOUNDTRACE_H
#define CAVERNWRIGHT_SOUNDTRACE_H

#include <cstdint>
#include <string>
#include <vector>

// A recording of what the game played, read back to answer what a program test asks of it:
// where sounds start, how loud a stretch is, and whether every moment the test acted on was
// followed by a sound. Times are seconds from the start of the recording. Every failure (an
// unreadable file, a stretch outside the recording) throws std::runtime_error saying what is
// wrong.
class SoundTrace
{
public:
    // A stretch of the recording, in seconds: [from, to).
    struct Stretch
    {
        double from = 0.0;
        double to = 0.0;
        double length() const { return to - from; }
    };

    // Takes interleaved 16-bit samples made in memory.
    SoundTrace(const std::vector<std::int16_t>& samples, unsigned channels, unsigned rate);

    // Reads a sound file (the WAV that OpenAL Soft's wave writer leaves).
    static SoundTrace load(const std::string& path);

    // The moment of the recording at which its file held the given number of bytes, read while
    // the writer was still writing (the header, then the samples in order). A recording made
    // in memory has no header. The writer mixes whenever it gets the processor, so on a busy
    // machine it lags the wall clock: all before that moment was played before the size was
    // read, but what was played just before may lie after it.
    double atFileSize(std::uint64_t bytes) const;

    // Length of the recording in seconds.
    double length() const;

    // The moments where a sound starts: the level of a short window rises well above the level
    // just before it and above the floor of the quiet. A sound started while another still
    // rings counts when it makes the whole clearly louder.
    std::vector<double> onsets() const;

    // The largest magnitude of a sample, in 16-bit sample units.
    double peak() const;

    // Root mean square of the stretch [from, to), over all channels, in 16-bit sample units.
    double rms(double from, double to) const;

    // The level of the stretch [from, to): mean square of the loudest channel.
    double level(double from, double to) const;

    // The stretches, in order, in which the recording stays silent: every block of SilenceBlock
    // seconds, on each channel, at most the given RMS (16-bit units). Each is as long as the
    // silence, whole blocks only, the last block of the recording being however long it is.
    static constexpr double SilenceBlock = 0.010;
    std::vector<Stretch> silences(double ceiling) const;

private:
    std::size_t frameAt(double seconds) const;

    std::vector<std::int16_t> m_samples;
    unsigned m_channels;
    unsigned m_rate;
    std::uint64_t m_headerBytes = 0; // of the file the samples were read from
};

#endif
