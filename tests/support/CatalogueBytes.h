#ifndef CAVERNWRIGHT_CATALOGUEBYTES_H
#define CAVERNWRIGHT_CATALOGUEBYTES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The texts of a catalogue, each with its translation, in the order the file holds them.
using CatalogueEntries = std::vector<std::pair<std::string, std::string>>;

// The bytes of a message catalogue as msgfmt lays one out without its hash table: the header
// of seven words, the table of the texts' (length, offset) pairs, the translations' table, then
// every text and every translation with its closing zero byte, the last one ending the file.
// The words are in little-endian order, as a PC writes them, or big-endian when asked.
inline std::string catalogueBytes(const CatalogueEntries& entries, bool bigEndian = false)
{
    const std::size_t count = entries.size();
    const std::size_t originals = 28, translations = originals + 8 * count;
    std::string bytes(translations + 8 * count, '\0');
    auto put = [&](std::size_t at, std::size_t value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + (bigEndian ? 3 - i : i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(0, 0x950412de);
    put(8, count);
    put(12, originals);
    put(16, translations);
    put(24, bytes.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        put(originals + 8 * i, entries[i].first.size());
        put(originals + 8 * i + 4, bytes.size());
        bytes += entries[i].first + '\0';
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        put(translations + 8 * i, entries[i].second.size());
        put(translations + 8 * i + 4, bytes.size());
        bytes += entries[i].second + '\0';
    }
    return bytes;
}

#endif
