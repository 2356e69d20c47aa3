// A translations' catalogue, as a spoiled or foreign install may hold it in the asset tree.
// Whatever its words claim, the reader stays inside the bytes; a catalogue it takes holds only
// texts found in the file, each with its translation, and written again as msgfmt lays a
// catalogue out, in either byte order, it reads back the same.
#include "CatalogueBytes.h"
#include "FuzzCheck.h"
#include "MessageCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<MessageCatalogue> catalogue = MessageCatalogue::read(bytes, why);
    if (!catalogue)
    {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    // Each text takes at least 8 bytes of the tables, which lie in the file.
    FUZZ_CHECK(catalogue->entries().size() <= size / 8);
    CatalogueEntries entries;
    std::size_t written = 28;
    for (const auto& [id, translation] : catalogue->entries())
    {
        FUZZ_CHECK(!id.empty() && !translation.empty());
        FUZZ_CHECK(id.size() < size && translation.size() < size);
        const std::string* found = catalogue->find(id);
        FUZZ_CHECK(found && *found == translation);
        entries.emplace_back(id, translation);
        written += 16 + id.size() + translation.size() + 2;
    }
    // Texts may share their bytes in a file, and so take more room written apart.
    if (written > MessageCatalogue::MaxSize)
        return 0;
    for (bool bigEndian : {false, true})
    {
        std::string again;
        const std::optional<MessageCatalogue> reread =
            MessageCatalogue::read(catalogueBytes(entries, bigEndian), again);
        FUZZ_CHECK(reread && reread->entries() == catalogue->entries());
    }
    return 0;
}
