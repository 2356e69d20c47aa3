#ifndef CAVERNWRIGHT_WAVBLOCKREADER_H
#define CAVERNWRIGHT_WAVBLOCKREADER_H

#include <SFML/Audio/SoundFileReader.hpp>
#include <SFML/Config.hpp>

// The decoder of the game's own sound files: RIFF/WAVE, 16-bit PCM, up to 8 channels at up to
// 192 kHz. SFML's WAV reader decodes a sample at a time, each through a read of the stream,
// which made streaming a track cost more than playing it; this one reads the samples in bulk
// straight into the caller's buffer. It claims every RIFF/WAVE file and decodes only what it
// can decode exactly: any other (8 or 24 bits, floats, a header cut short, samples before
// their format, a rate or channel count no sound card plays) it refuses with one line on
// SFML's error stream, so SFML's own WAV reader, which crashes on some of them, never sees one.
class WavBlockReader : public sf::SoundFileReader
{
public:
    // Puts this reader ahead of SFML's own, once per process. SFML asks its readers in the
    // order they were registered and registers its own the first time any sound file is
    // opened or written, so this must come before that to take effect.
    static void registerAhead();

    // sf::SoundFileFactory's question: is the file in stream this reader's (any RIFF/WAVE
    // file), to decode exactly or to refuse?
    static bool check(sf::InputStream& stream);

    // sf::SoundFileReader: the file's format, then its samples from any sample offset.
    bool open(sf::InputStream& stream, Info& info) override;
    void seek(sf::Uint64 sampleOffset) override;
    sf::Uint64 read(sf::Int16* samples, sf::Uint64 maxCount) override;

private:
    sf::InputStream* m_stream = nullptr; // borrowed: the file's owner keeps it open
    sf::Int64 m_dataStart = 0;           // where the first sample lies in the file
    sf::Uint64 m_sampleCount = 0;        // whole frames only, and none past the file's end
    sf::Uint64 m_sampleOffset = 0;       // the next sample read
};

#endif
