#include "MessageCatalogue.h"

#include <cctype>
#include <cstdint>
#include <set>

namespace
{
// The first word of a catalogue, as written on the machine that made it; read the other way
// round, the file was made on a machine of the other byte order.
constexpr std::uint32_t Magic = 0x950412de;
constexpr std::uint32_t SwappedMagic = 0xde120495;

// The magic, the revision, the count of texts, the offsets of the two tables, and the size and
// offset of the hash table, which this reader does not need.
constexpr std::size_t HeaderSize = 28;

// A (length, offset) pair of a table.
constexpr std::uint64_t EntrySize = 8;

// The 32-bit word at at, which the caller has checked lies inside bytes.
std::uint32_t wordAt(const std::string& bytes, std::uint64_t at, bool swapped)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(
                                 bytes[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)]);
    if (swapped)
        value =
            (value >> 24) | ((value >> 8) & 0xff00u) | ((value << 8) & 0xff0000u) | (value << 24);
    return value;
}

// Whether text is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
bool isUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        std::uint32_t point = 0;
        if (lead < 0x80)
            point = lead;
        else if (lead >= 0xc2 && lead <= 0xdf)
            more = 1, point = lead & 0x1fu;
        else if (lead >= 0xe0 && lead <= 0xef)
            more = 2, point = lead & 0x0fu;
        else if (lead >= 0xf0 && lead <= 0xf4)
            more = 3, point = lead & 0x07u;
        else
            return false;
        if (text.size() - i - 1 < more)
            return false;
        for (std::size_t k = 1; k <= more; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3fu);
        }
        if ((more == 2 && point < 0x800) || (more == 3 && point < 0x10000) || point > 0x10ffff ||
            (point >= 0xd800 && point <= 0xdfff))
            return false;
        i += more + 1;
    }
    return true;
}

// The character set the catalogue's header names ("UTF-8"), or empty when it names none.
std::string charsetOf(const std::string& header)
{
    const std::string key = "charset=";
    const std::size_t start = header.find(key);
    if (start == std::string::npos)
        return "";
    std::size_t end = start + key.size();
    while (end < header.size() && !std::isspace(static_cast<unsigned char>(header[end])) &&
           header[end] != ';')
        ++end;
    return header.substr(start + key.size(), end - start - key.size());
}

bool isUtf8Name(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "UTF-8" || name == "UTF8";
}

// The text that the table entry at entry points at; false when it does not lie inside bytes
// with its closing zero byte.
bool textAt(const std::string& bytes, std::uint64_t entry, bool swapped, std::string& text)
{
    const std::uint64_t length = wordAt(bytes, entry, swapped);
    const std::uint64_t offset = wordAt(bytes, entry + 4, swapped);
    // Both are below 2^32: the sum cannot wrap.
    if (offset + length >= bytes.size() || bytes[static_cast<std::size_t>(offset + length)] != '\0')
        return false;
    text.assign(bytes, static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    return true;
}
} // namespace

std::optional<MessageCatalogue> MessageCatalogue::read(const std::string& bytes, std::string& why)
{
    if (bytes.size() > MaxSize)
    {
        why = "larger than any catalogue";
        return std::nullopt;
    }
    if (bytes.size() < HeaderSize)
    {
        why = "it stops inside its header";
        return std::nullopt;
    }
    const std::uint32_t magic = wordAt(bytes, 0, false);
    if (magic != Magic && magic != SwappedMagic)
    {
        why = "not a message catalogue";
        return std::nullopt;
    }
    const bool swapped = magic == SwappedMagic;
    // Revisions 0 and 1 share the two tables; 1 only adds texts made for one system, which
    // the game's texts never are.
    const std::uint32_t revision = wordAt(bytes, 4, swapped);
    if (revision >> 16 > 1)
    {
        why = "catalogue revision " + std::to_string(revision >> 16) + ", this game reads 0 and 1";
        return std::nullopt;
    }
    const std::uint64_t count = wordAt(bytes, 8, swapped);
    const std::uint64_t originals = wordAt(bytes, 12, swapped);
    const std::uint64_t translations = wordAt(bytes, 16, swapped);
    // A count of up to 2^32 entries of 8 bytes stays far below 2^64: no sum here wraps.
    if (originals + count * EntrySize > bytes.size() ||
        translations + count * EntrySize > bytes.size())
    {
        why = "its tables of " + std::to_string(count) + " texts lie beyond its end";
        return std::nullopt;
    }

    MessageCatalogue catalogue;
    std::set<std::string> seen;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        std::string id, translation;
        if (!textAt(bytes, originals + i * EntrySize, swapped, id) ||
            !textAt(bytes, translations + i * EntrySize, swapped, translation))
        {
            why = "text " + std::to_string(i) + " lies beyond its end or has no end";
            return std::nullopt;
        }
        if (!isUtf8(id) || !isUtf8(translation))
        {
            why = "text " + std::to_string(i) + " is not UTF-8";
            return std::nullopt;
        }
        if (!seen.insert(id).second)
        {
            why = "text " + std::to_string(i) + " comes twice";
            return std::nullopt;
        }
        // The empty text holds the catalogue's header, which names the character set.
        if (id.empty())
        {
            const std::string charset = charsetOf(translation);
            if (!charset.empty() && !isUtf8Name(charset))
            {
                why = "its texts are not written in UTF-8";
                return std::nullopt;
            }
        }
        else if (!translation.empty())
            catalogue.m_entries.emplace(std::move(id), std::move(translation));
    }
    return catalogue;
}

const std::string* MessageCatalogue::find(const std::string& id) const
{
    auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : &found->second;
}
