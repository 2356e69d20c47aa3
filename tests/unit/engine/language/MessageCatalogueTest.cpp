// The reader of the translations' catalogues: it reads what msgfmt writes, in either byte
// order, and refuses whole any file that does not add up, whatever its words claim.
#include "MessageCatalogue.h"
#include "AssetPath.h"
#include "CatalogueBytes.h"
#include "Language.h"
#include "PlayerFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace
{
// The header's entry must stay first, as a test below takes Sample[0] for it, and the offsets that
// follow count on four entries.
const CatalogueEntries Sample = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                 {"Andar %s", "Floor %s"},
                                 {"Ladrão", "Thief"},
                                 {"Pausado", "Paused"}};

// Where the sample's tables lie: the header's 28 bytes, then 8 bytes a text in each table.
constexpr std::size_t Originals = 28;
// 28 + 8 * 4 = 60, where 4 is the number of entries in Sample. Each text has two words in its
// table, its length and then its offset, so Originals + 8 is the length of the second text and
// Originals + 8 + 4 its offset.
constexpr std::size_t Translations = Originals + 8 * 4;

// bytes with the little-endian word at at replaced by value.
std::string withWord(std::string bytes, std::size_t at, std::uint32_t value)
{
    // Writes the lowest byte first: 2u << 16 becomes the bytes 0, 0, 2, 0. The string came in by
    // value, so the caller's good bytes stay whole for the next case.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// For the tests that ask only whether the bytes are accepted; the reason is dropped.
std::optional<MessageCatalogue> read(const std::string& bytes)
{
    std::string why;
    return MessageCatalogue::read(bytes, why);
}
} // namespace

TEST(MessageCatalogue, ReadsTheCatalogueTheBuildCompiles)
{
    std::string bytes, why;
    // The read is bounded by MaxSize, and fatal if it fails, as everything after it needs the
    // bytes.
    ASSERT_EQ(PlayerFile::at(AssetPath::of(Language::catalogueOf(ENGLISH)),
                             MessageCatalogue::MaxSize)
                  .read(bytes),
              PlayerFile::Read);
    const std::optional<MessageCatalogue> catalogue = MessageCatalogue::read(bytes, why);
    ASSERT_TRUE(catalogue) << why;
    // msgfmt's own layout: the texts sorted, a hash table, and the header's entry.
    ASSERT_NE(catalogue->find("Pausado"), nullptr);
    EXPECT_EQ(*catalogue->find("Pausado"), "Paused");
    ASSERT_NE(catalogue->find("Ladrão"), nullptr);
    EXPECT_EQ(*catalogue->find("Ladrão"), "Thief");
    EXPECT_EQ(catalogue->find(""), nullptr) << "the header is no text of the game";
    // The search goes from the Portuguese text to its translation and not back.
    EXPECT_EQ(catalogue->find("Paused"), nullptr);
    // A lower bound and not the exact count, so that the game can gain texts without a change
    // here.
    EXPECT_GT(catalogue->entries().size(), 20u);
}

TEST(MessageCatalogue, ReadsBothByteOrdersAndLeavesOutTheHeaderAndTheUntranslated)
{
    const std::map<std::string, std::string> expected = {
        {"Andar %s", "Floor %s"}, {"Ladrão", "Thief"}, {"Pausado", "Paused"}};
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        CatalogueEntries entries = Sample;
        // An entry with an empty translation must be left out, so that expected has three texts
        // although five entries are written.
        entries.push_back({"Som desligado", ""});
        std::string why;
        const std::optional<MessageCatalogue> catalogue =
            MessageCatalogue::read(catalogueBytes(entries, bigEndian), why);
        ASSERT_TRUE(catalogue) << why;
        EXPECT_EQ(catalogue->entries(), expected);
        EXPECT_EQ(catalogue->find("Som desligado"), nullptr) << "an empty translation is none";
    }
    // A catalogue of nothing but its header, or of nothing at all, translates nothing.
    for (const CatalogueEntries& empty : {CatalogueEntries{Sample[0]}, CatalogueEntries{}})
    {
        // A catalogue without translations is still a good one: it is read, and is not the same as
        // a refusal.
        const std::optional<MessageCatalogue> catalogue = read(catalogueBytes(empty));
        ASSERT_TRUE(catalogue);
        EXPECT_TRUE(catalogue->entries().empty());
    }
}

TEST(MessageCatalogue, RefusesWholeAFileThatDoesNotAddUp)
{
    const std::string good = catalogueBytes(Sample);
    // The undamaged bytes must be accepted first, or the refusals below would prove nothing about
    // the damage done.
    ASSERT_TRUE(read(good));
    const std::uint32_t size = static_cast<std::uint32_t>(good.size());
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The words changed in the header are the first word at 0, the revision at 4, the count at 8
    // and the two tables' offsets at 12 and 16. The values near the top of the range catch sums
    // that wrap: 0xfffffff0 plus a table of 32 bytes is 16 in 32 bits, which would seem to lie
    // inside the file. A length of 9 for a text of 8 bytes takes in its zero byte, so the byte
    // after it is no longer zero.
    const Case cases[] = {
        {"no bytes", ""},
        {"cut inside its header", good.substr(0, 27)},
        {"another file's first word", withWord(good, 0, 0x12345678)},
        {"a later revision of the format", withWord(good, 4, 2u << 16)},
        {"a count whose tables reach beyond the end", withWord(good, 8, 40)},
        {"the largest count", withWord(good, 8, 0xffffffff)},
        {"the texts' table beyond the end", withWord(good, 12, size - 4)},
        {"the translations' table far beyond the end", withWord(good, 16, 0xfffffff0)},
        {"a text's offset beyond the end", withWord(good, Originals + 8 + 4, size)},
        {"a text's offset at the top of the range", withWord(good, Originals + 8 + 4, 0xffffffff)},
        {"a text's length beyond the end", withWord(good, Originals + 8, 0xffffffff)},
        {"a text without its zero byte", withWord(good, Originals + 8, 9)},
        {"a translation without its zero byte", withWord(good, Translations + 8, 9)},
        {"a translation that is not UTF-8", catalogueBytes({{"Pausado", "Paus\xe9"}})},
        {"a text cut inside a character", catalogueBytes({{"Ladr\xc3", "Thief"}})},
        {"an overlong character", catalogueBytes({{"Pausado", "\xc0\xaf"}})},
        {"a surrogate", catalogueBytes({{"Pausado", "\xed\xa0\x80"}})},
        {"beyond U+10FFFF", catalogueBytes({{"Pausado", "\xf4\x90\x80\x80"}})},
        {"a text twice", catalogueBytes({{"Pausado", "Paused"}, {"Pausado", "Halted"}})},
        {"a header naming another character set",
         catalogueBytes(
             {{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"Pausado", "Paused"}})},
        {"larger than any catalogue", good + std::string(MessageCatalogue::MaxSize, 'x')},
    };
    for (const Case& c : cases)
    {
        std::string why;
        EXPECT_FALSE(MessageCatalogue::read(c.bytes, why)) << c.what;
        // A refusal must also give its reason, since that is what the caller has to report.
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // A file cut anywhere loses at least the zero byte that ends its last text.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(read(good.substr(0, length))) << "cut to " << length << " bytes";
}
