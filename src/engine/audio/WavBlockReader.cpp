#include "WavBlockReader.h"

#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/System/InputStream.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// What a file's header is to this reader.
enum class Header
{
    Decodable, // 16-bit PCM: this reader's
    Foreign,   // not a WAV file, or one of another format: left to SFML's readers
    Spoiled    // a WAV file whose samples come before their format: refused here, since SFML's
               // reader would divide by the size of a frame it never read and end the game
};

// Reads the header up to the first sample into layout: the RIFF/WAVE signature, then the chunks
// in turn, each skipped with the pad byte that follows an odd size, until the data chunk, which
// must come after a "fmt " chunk this reader can decode.
Header readLayout(sf::InputStream& stream, WavLayout& layout)
{
    unsigned char riff[12];
    if (stream.seek(0) != 0 || !readExactly(stream, riff, sizeof riff) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Header::Foreign;

    std::uint16_t frameBytes = 0;
    for (;;)
    {
        unsigned char chunk[8];
        if (!readExactly(stream, chunk, sizeof chunk))
            return Header::Foreign;
        const sf::Int64 chunkSize = littleEndian32(chunk + 4);
        const sf::Int64 chunkStart = stream.tell();
        if (chunkStart < 0)
            return Header::Foreign;

        if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (frameBytes == 0)
                return Header::Spoiled;
            // A file cut short keeps the size its header declared: only the frames that are
            // there are played.
            sf::Int64 dataBytes = chunkSize;
            const sf::Int64 fileSize = stream.getSize();
            if (fileSize >= 0)
                dataBytes = std::clamp<sf::Int64>(fileSize - chunkStart, 0, chunkSize);
            layout.dataStart = chunkStart;
            layout.sampleCount =
                static_cast<sf::Uint64>(dataBytes / frameBytes) * layout.channelCount;
            return Header::Decodable;
        }

        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            unsigned char format[16];
            if (chunkSize < static_cast<sf::Int64>(sizeof format) ||
                !readExactly(stream, format, sizeof format))
                return Header::Foreign;
            const std::uint16_t formatTag = littleEndian16(format);
            const std::uint16_t channelCount = littleEndian16(format + 2);
            const std::uint32_t sampleRate = littleEndian32(format + 4);
            const std::uint16_t blockAlign = littleEndian16(format + 12);
            const std::uint16_t bitsPerSample = littleEndian16(format + 14);
            // Integer PCM of 16 bits, whole frames of every channel's sample: anything else
            // is not the game's format.
            if (formatTag != 1 || bitsPerSample != 16 || channelCount == 0 || sampleRate == 0 ||
                blockAlign != channelCount * SampleBytes)
                return Header::Foreign;
            layout.channelCount = channelCount;
            layout.sampleRate = sampleRate;
            frameBytes = blockAlign;
        }

        const sf::Int64 next = chunkStart + chunkSize + (chunkSize & 1);
        if (stream.seek(next) != next)
            return Header::Foreign;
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
    WavLayout layout;
    return readLayout(stream, layout) != Header::Foreign;
}

bool WavBlockReader::open(sf::InputStream& stream, Info& info)
{
    WavLayout layout;
    if (readLayout(stream, layout) != Header::Decodable)
        return false;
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
