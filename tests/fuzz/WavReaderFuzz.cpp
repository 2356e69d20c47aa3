// A WAV file of the asset tree, as a spoiled install may hold it, opened as the game opens its
// music and effects: through SFML's factory, with the game's reader registered first, which
// claims every RIFF/WAVE file. Nothing may crash, and a file opened is read to its end and
// looped as the music loops it, yielding exactly the samples it said it holds. (Other formats
// are SFML's and its libraries' own business, not fuzzed here.)
#include "FuzzCheck.h"
#include "WavBlockReader.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Err.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        sf::err().rdbuf(nullptr);
        WavBlockReader::registerAhead();
        return true;
    }();
    static_cast<void>(quiet);

    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return 0;
    sf::InputSoundFile file;
    if (!file.openFromMemory(data, size))
        return 0;
    FUZZ_CHECK(file.getChannelCount() >= 1 && file.getChannelCount() <= 8);
    FUZZ_CHECK(file.getSampleRate() >= 1 && file.getSampleRate() <= 192000);
    // Every sample is two bytes of the file.
    FUZZ_CHECK(file.getSampleCount() <= size / 2);

    std::vector<sf::Int16> samples(4096);
    for (int pass = 0; pass < 2; ++pass)
    {
        sf::Uint64 total = 0;
        for (sf::Uint64 got; (got = file.read(samples.data(), samples.size())) > 0;)
            total += got;
        FUZZ_CHECK(total == file.getSampleCount());
        file.seek(sf::Uint64(0));
    }
    return 0;
}
