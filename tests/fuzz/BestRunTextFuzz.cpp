// The best-run file's text, as a player's disk may hold it: whatever is read back is written
// again as the same best runs, and a text the game wrote reads back unchanged.
#include "BestRunText.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<BestRuns> read = BestRunText::parse(text, why);
    if (!read)
    {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    const std::string written = BestRunText::format(*read);
    std::string again;
    const std::optional<BestRuns> reread = BestRunText::parse(written, again);
    FUZZ_CHECK(reread && *reread == *read);
    FUZZ_CHECK(BestRunText::format(*reread) == written);
    return 0;
}
