#include "WavBlockReader.h"

#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/System/InputStream.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace
{
// Where a file's samples lie and what they are, as its header tells.
struct WavLayout
{
    unsigned int channelCount = 0;
    unsigned int sampleRate = 0;
    sf::Int64 dataStart = 0;
    sf::Uint64 sampleCount = 0;
};

constexpr sf::Int64 SampleBytes = 2;

std::uint16_t littleEndian16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t littleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool readExactly(sf::InputStream& stream, unsigned char* bytes, sf::Int64 count)
{
    return stream.read(bytes, count) == count;
}

bool hostIsLittleEndian()
{
    const std::uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// The most a sound card plays: a file that claims more asks the music for a buffer sized by its
// rate and channels, gigabytes for a rate of a few hundred megahertz.
constexpr std::uint32_t MaxSampleRate = 192000;
constexpr std::uint16_t MaxChannelCount = 8;

// Whether the stream starts as a RIFF/WAVE file: every such file is this reader's, to decode
// exactly or to refuse, so that SFML's own WAV reader (which divides by the size of a frame it
// may never have read) never sees one.
bool isRiffWave(sf::InputStream& stream)
{
    unsigned char riff[12];
    return stream.seek(0) == 0 && readExactly(stream, riff, sizeof riff) &&
           std::memcmp(riff, "RIFF", 4) == 0 && std::memcmp(riff + 8, "WAVE", 4) == 0;
}

// Reads the header up to the first sample into layout: the RIFF/WAVE signature, then the chunks
// in turn, each skipped with the pad byte that follows an odd size, until the data chunk, which
// must come after a "fmt " chunk this reader can decode. Returns why the file cannot be
// decoded, or nothing when it can.
const char* readLayout(sf::InputStream& stream, WavLayout& layout)
{
    if (!isRiffWave(stream))
        return "not a RIFF/WAVE file";

    std::uint16_t frameBytes = 0;
    for (;;)
    {
        unsigned char chunk[8];
        if (!readExactly(stream, chunk, sizeof chunk))
            return "no data chunk";
        const sf::Int64 chunkSize = littleEndian32(chunk + 4);
        const sf::Int64 chunkStart = stream.tell();
        if (chunkStart < 0)
            return "the file cannot be read";

        if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (frameBytes == 0)
                return "samples before their format";
            // A file cut short keeps the size its header declared: only the frames that are
            // there are played.
            sf::Int64 dataBytes = chunkSize;
            const sf::Int64 fileSize = stream.getSize();
            if (fileSize >= 0)
                dataBytes = std::clamp<sf::Int64>(fileSize - chunkStart, 0, chunkSize);
            layout.dataStart = chunkStart;
            layout.sampleCount =
                static_cast<sf::Uint64>(dataBytes / frameBytes) * layout.channelCount;
            return nullptr;
        }

        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            unsigned char format[16];
            if (chunkSize < static_cast<sf::Int64>(sizeof format) ||
                !readExactly(stream, format, sizeof format))
                return "a format chunk cut short";
            const std::uint16_t formatTag = littleEndian16(format);
            const std::uint16_t channelCount = littleEndian16(format + 2);
            const std::uint32_t sampleRate = littleEndian32(format + 4);
            const std::uint16_t blockAlign = littleEndian16(format + 12);
            const std::uint16_t bitsPerSample = littleEndian16(format + 14);
            // Integer PCM of 16 bits, whole frames of every channel's sample, at a rate and
            // with channels that a sound card plays: anything else is not the game's format.
            if (formatTag != 1 || bitsPerSample != 16)
                return "not 16-bit PCM";
            if (channelCount == 0 || channelCount > MaxChannelCount ||
                blockAlign != channelCount * SampleBytes)
                return "a channel count no sound card plays";
            if (sampleRate == 0 || sampleRate > MaxSampleRate)
                return "a sample rate no sound card plays";
            layout.channelCount = channelCount;
            layout.sampleRate = sampleRate;
            frameBytes = blockAlign;
        }

        const sf::Int64 next = chunkStart + chunkSize + (chunkSize & 1);
        if (stream.seek(next) != next)
            return "a chunk cut short";
    }
}
} // namespace

void WavBlockReader::registerAhead()
{
    // Registering again would move it behind SFML's readers.
    static const bool registered = [] {
        sf::SoundFileFactory::registerReader<WavBlockReader>();
        return true;
    }();
    static_cast<void>(registered);
}

bool WavBlockReader::check(sf::InputStream& stream)
{
    return isRiffWave(stream);
}

bool WavBlockReader::open(sf::InputStream& stream, Info& info)
{
    WavLayout layout;
    if (const char* why = readLayout(stream, layout))
    {
        // SFML's own readers say what is wrong with a file they refuse; so does this one.
        sf::err() << "Failed to open WAV sound file (" << why << ")" << std::endl;
        return false;
    }
    m_stream = &stream;
    m_dataStart = layout.dataStart;
    m_sampleCount = layout.sampleCount;
    m_sampleOffset = 0;
    info.channelCount = layout.channelCount;
    info.sampleRate = layout.sampleRate;
    info.sampleCount = layout.sampleCount;
    return true;
}

void WavBlockReader::seek(sf::Uint64 sampleOffset)
{
    m_sampleOffset = std::min(sampleOffset, m_sampleCount);
}

sf::Uint64 WavBlockReader::read(sf::Int16* samples, sf::Uint64 maxCount)
{
    const sf::Uint64 count = std::min(maxCount, m_sampleCount - m_sampleOffset);
    if (!m_stream || count == 0)
        return 0;
    // Each read starts where the samples asked for lie, so a seek costs nothing until then.
    const sf::Int64 position = m_dataStart + static_cast<sf::Int64>(m_sampleOffset) * SampleBytes;
    if (m_stream->seek(position) != position)
        return 0;
    const sf::Int64 bytes = m_stream->read(samples, static_cast<sf::Int64>(count) * SampleBytes);
    if (bytes <= 0)
        return 0;
    const sf::Uint64 got = static_cast<sf::Uint64>(bytes / SampleBytes);
    if (!hostIsLittleEndian())
        for (sf::Uint64 i = 0; i < got; ++i)
        {
            const auto sample = static_cast<std::uint16_t>(samples[i]);
            samples[i] = static_cast<sf::Int16>(static_cast<std::uint16_t>(sample >> 8 | sample << 8));
        }
    m_sampleOffset += got;
    return got;
}
