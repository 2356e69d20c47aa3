// The settings file, as a player's disk may hold it: a trusted text is written again as the
// same settings, and what the game writes reads back unchanged.
#include "FuzzCheck.h"
#include "PlayerSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayerSettings read;
    const PlayerSettings::Reading reading = PlayerSettings::parse(text, read);
    if (reading.verdict != PlayerSettings::Reading::Trusted)
    {
        // A text that is not trusted leaves the defaults, and says why.
        FUZZ_CHECK(read == PlayerSettings());
        FUZZ_CHECK(!reading.why.empty());
        return 0;
    }
    const std::string written = read.format();
    PlayerSettings reread;
    const PlayerSettings::Reading again = PlayerSettings::parse(written, reread);
    FUZZ_CHECK(again.verdict == PlayerSettings::Reading::Trusted);
    FUZZ_CHECK(again.unknownLines.empty());
    FUZZ_CHECK(reread == read);
    FUZZ_CHECK(reread.format() == written);
    return 0;
}
