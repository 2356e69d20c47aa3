// The block reader under the game's sound files: whatever mix of small reads (a header's
// fields), reads of a block or more (a second of a track) and seeks the decoder makes, it hands
// back the file's bytes exactly, and nothing past the end.
#include "SoundFileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(SoundFileStream, ReadsTheFilesBytesWhateverTheSizesAndSeeks)
{
    // Three blocks and a bit, each byte different from its neighbours in every block.
    std::string bytes(3 * SoundFileStream::BlockSize + 1001, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    const fs::path path =
        fs::temp_directory_path() / ("cavernwright-stream-" + std::to_string(getpid()) + ".bin");
    std::ofstream(path, std::ios::binary) << bytes;

    struct Step
    {
        sf::Int64 seekTo; // -1: read on from where the last read ended
        sf::Int64 size;
    };
    const sf::Int64 block = SoundFileStream::BlockSize;
    const Step steps[] = {
        {-1, 12},            {-1, 8},          {-1, 2 * block}, // into the block, then past it
        {-1, 3},             {5, block + 17},  {-1, 100},       // back, across the block held
        {2 * block - 1, block}, {-1, 2 * block}, // to the end: only what is there
        {0, 4},
    };

    SoundFileStream stream;
    ASSERT_TRUE(stream.open(path.string()));
    EXPECT_EQ(stream.getSize(), static_cast<sf::Int64>(bytes.size()));
    sf::Int64 position = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("at " + std::to_string(step.seekTo) + " reading " + std::to_string(step.size));
        if (step.seekTo >= 0)
        {
            ASSERT_EQ(stream.seek(step.seekTo), step.seekTo);
            position = step.seekTo;
        }
        std::vector<char> out(static_cast<std::size_t>(step.size));
        const sf::Int64 expected =
            std::min(step.size, static_cast<sf::Int64>(bytes.size()) - position);
        ASSERT_EQ(stream.read(out.data(), step.size), expected);
        EXPECT_EQ(std::string(out.data(), static_cast<std::size_t>(expected)),
                  bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(expected)));
        position += expected;
        EXPECT_EQ(stream.tell(), position);
    }
    fs::remove(path);
}
