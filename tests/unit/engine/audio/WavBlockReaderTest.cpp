// The game's WAV decoder: the samples a file was written with come back exactly, through the
// game's own route (a SoundFileStream read by sf::InputSoundFile); a seek lands on the sample
// asked for, as the music's loop needs; a data chunk cut short plays what is there; and every
// file it cannot decode exactly is refused, and so left to SFML's readers, but for one they would crash on.
#include "ErrorSilence.h"
#include "SoundFileStream.h"
#include "WavBlockReader.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// SFML asks the reader registered first; in this process as in the game's, the game's is
// registered before any test opens or writes a sound file.
class GameReaderFirst : public testing::Environment
{
public:
    void SetUp() override { WavBlockReader::registerAhead(); }
};
testing::Environment* const gameReaderFirst =
    testing::AddGlobalTestEnvironment(new GameReaderFirst);

const std::vector<std::int16_t> Samples = {0x1234, -2, 32767, -32768, 1, 0x0100, -0x0100,
                                           7,      -7, 0x7f00, 0x00ff, -300};

// A WAV file to write: its fmt chunk's fields, an optional chunk before the data, and how its
// end is cut.
struct WavFields
{
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t extraChunkBytes = 0;           // a "LIST" chunk before the data when not 0
    std::optional<std::uint32_t> declaredBytes;  // the data chunk's size, when not the truth
    std::optional<std::size_t> kept;             // bytes of the file kept
};

void putText(std::string& bytes, const char* text)
{
    bytes.append(text, 4);
}

void put16(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>(value >> 8);
}

void put32(std::string& bytes, std::uint32_t value)
{
    put16(bytes, static_cast<std::uint16_t>(value & 0xffff));
    put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

std::string wavBytes(const WavFields& fields, const std::vector<std::int16_t>& samples)
{
    std::string data;
    for (std::int16_t sample : samples)
        put16(data, static_cast<std::uint16_t>(sample));

    std::string body;
    putText(body, "WAVE");
    putText(body, "fmt ");
    put32(body, 16);
    put16(body, fields.format);
    put16(body, fields.channels);
    put32(body, fields.rate);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(fields.channels * fields.bits / 8);
    put32(body, fields.rate * blockAlign);
    put16(body, blockAlign);
    put16(body, fields.bits);
    if (fields.extraChunkBytes != 0)
    {
        putText(body, "LIST");
        put32(body, fields.extraChunkBytes);
        body.append(fields.extraChunkBytes, 'x');
        if (fields.extraChunkBytes % 2 == 1)
            body += '\0';
    }
    putText(body, "data");
    put32(body, fields.declaredBytes.value_or(static_cast<std::uint32_t>(data.size())));
    body += data;

    std::string bytes;
    putText(bytes, "RIFF");
    put32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes += body;
    if (fields.kept)
        bytes.resize(*fields.kept);
    return bytes;
}

// The bytes of a 16-bit file's header before its samples, with no chunk between.
const std::size_t HeaderBytes = 44;

// A file of the test's own, removed when it ends.
class TempWav
{
public:
    TempWav(const std::string& name, const std::string& bytes)
        : m_path(fs::temp_directory_path() /
                 ("cavernwright-wav-" + std::to_string(getpid()) + "-" + name + ".wav"))
    {
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~TempWav()
    {
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    TempWav(const TempWav&) = delete;
    TempWav& operator=(const TempWav&) = delete;

    std::string path() const { return m_path.string(); }

private:
    fs::path m_path;
};

struct DecodeCase
{
    const char* name;
    WavFields fields;
    std::size_t expectedSamples; // the first of Samples that come back
};

TEST(WavBlockReader, DecodesTheSamplesWrittenThroughTheGamesStream)
{
    const DecodeCase cases[] = {
        {"mono", {1, 1, 22050, 16, 0, {}, {}}, 12},
        {"stereo", {1, 2, 44100, 16, 0, {}, {}}, 12},
        {"odd chunk before the data", {1, 2, 44100, 16, 3, {}, {}}, 12},
        {"even chunk before the data", {1, 1, 8000, 16, 6, {}, {}}, 12},
        {"the most channels at the highest rate", {1, 8, 192000, 16, 0, {}, {}}, 8},
        // 11 bytes of samples are there of the 24 declared: five whole samples, two whole
        // frames of two channels.
        {"data cut inside a frame", {1, 2, 44100, 16, 0, 24, HeaderBytes + 11}, 4},
        {"data cut to nothing", {1, 1, 22050, 16, 0, 24, HeaderBytes}, 0},
    };
    for (const DecodeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempWav wav(std::to_string(&c - cases), wavBytes(c.fields, Samples));
        SoundFileStream stream;
        ASSERT_TRUE(stream.open(wav.path()));
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromStream(stream));
        EXPECT_EQ(file.getChannelCount(), c.fields.channels);
        EXPECT_EQ(file.getSampleRate(), c.fields.rate);
        EXPECT_EQ(file.getSampleCount(), c.expectedSamples);

        std::vector<std::int16_t> decoded(Samples.size() + 8, 0);
        decoded.resize(static_cast<std::size_t>(file.read(decoded.data(), decoded.size())));
        EXPECT_EQ(decoded, std::vector<std::int16_t>(Samples.begin(),
                                                     Samples.begin() + c.expectedSamples));
    }
}

TEST(WavBlockReader, SeeksToTheSampleAskedFor)
{
    const std::string bytes = wavBytes({1, 2, 44100, 16, 0, {}, {}}, Samples);
    sf::MemoryInputStream stream;
    stream.open(bytes.data(), bytes.size());
    WavBlockReader reader;
    sf::SoundFileReader::Info info{};
    ASSERT_TRUE(reader.open(stream, info));

    std::int16_t out[4] = {};
    reader.seek(6);
    ASSERT_EQ(reader.read(out, 4), 4u);
    EXPECT_EQ(std::vector<std::int16_t>(out, out + 4),
              std::vector<std::int16_t>(Samples.begin() + 6, Samples.begin() + 10));
    // Read to the end, then back to the start, as the music loops.
    EXPECT_EQ(reader.read(out, 4), 2u);
    EXPECT_EQ(reader.read(out, 4), 0u);
    reader.seek(0);
    ASSERT_EQ(reader.read(out, 2), 2u);
    EXPECT_EQ(out[0], Samples[0]);
    EXPECT_EQ(out[1], Samples[1]);
    reader.seek(Samples.size() + 100);
    EXPECT_EQ(reader.read(out, 4), 0u);
}

// What SFML makes of a file this reader refuses: refused by SFML's own readers when it is no
// RIFF/WAVE file, else taken by this reader and refused, so that SFML 2.5's WAV reader never
// sees one (it crashes on some, dividing by the frame size of a format it never read).
enum class SfmlAnswer
{
    Opens,
    Refuses,
    RefusedHere
};

struct RefusalCase
{
    const char* name;
    std::string bytes;
    SfmlAnswer sfml;
};

TEST(WavBlockReader, RefusesWhatItCannotDecodeExactly)
{
    std::string notRiff = wavBytes({}, Samples);
    notRiff.replace(0, 4, "RIFX");
    std::string dataBeforeFormat;
    putText(dataBeforeFormat, "RIFF");
    put32(dataBeforeFormat, 16);
    putText(dataBeforeFormat, "WAVE");
    putText(dataBeforeFormat, "data");
    put32(dataBeforeFormat, 4);
    put32(dataBeforeFormat, 0);

    // A chunk of odd size with its pad byte, then "data" written over the pad: a reader that
    // skips no pad byte lands on samples before any format.
    std::string padThenData;
    putText(padThenData, "RIFF");
    put32(padThenData, 21);
    putText(padThenData, "WAVE");
    putText(padThenData, "fmtf");
    put32(padThenData, 1);
    padThenData += 'x';
    putText(padThenData, "data");
    put32(padThenData, 0);

    const RefusalCase cases[] = {
        {"not RIFF", notRiff, SfmlAnswer::Refuses},
        {"8-bit samples", wavBytes({1, 1, 22050, 8, 0, {}, {}}, Samples), SfmlAnswer::RefusedHere},
        {"24-bit samples", wavBytes({1, 1, 22050, 24, 0, {}, {}}, Samples),
         SfmlAnswer::RefusedHere},
        {"float samples", wavBytes({3, 1, 22050, 32, 0, {}, {}}, Samples),
         SfmlAnswer::RefusedHere},
        {"header cut inside fmt", wavBytes({1, 1, 22050, 16, 0, {}, 30}, Samples),
         SfmlAnswer::RefusedHere},
        {"header cut before data", wavBytes({1, 1, 22050, 16, 0, {}, 38}, Samples),
         SfmlAnswer::RefusedHere},
        {"data before fmt", dataBeforeFormat, SfmlAnswer::RefusedHere},
        {"data over a pad byte", padThenData, SfmlAnswer::RefusedHere},
        {"a rate of 500 MHz", wavBytes({1, 1, 500000000, 16, 0, {}, {}}, Samples),
         SfmlAnswer::RefusedHere},
        {"the largest rate", wavBytes({1, 1, 4294967295u, 16, 0, {}, {}}, Samples),
         SfmlAnswer::RefusedHere},
        {"no rate", wavBytes({1, 1, 0, 16, 0, {}, {}}, Samples), SfmlAnswer::RefusedHere},
        {"9 channels", wavBytes({1, 9, 22050, 16, 0, {}, {}}, Samples), SfmlAnswer::RefusedHere},
        {"empty", "", SfmlAnswer::Refuses},
    };
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        sf::MemoryInputStream stream;
        stream.open(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(WavBlockReader::check(stream), c.sfml == SfmlAnswer::RefusedHere);
        WavBlockReader reader;
        sf::SoundFileReader::Info info{};
        EXPECT_FALSE(reader.open(stream, info));
        sf::InputSoundFile file;
        ErrorSilence silence;
        EXPECT_EQ(file.openFromMemory(c.bytes.data(), c.bytes.size()), c.sfml == SfmlAnswer::Opens);
    }
}
} // namespace
