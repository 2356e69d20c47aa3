#ifndef CAVERNWRIGHT_MESSAGECATALOGUE_H
#define CAVERNWRIGHT_MESSAGECATALOGUE_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>

// A language's translations of the game's texts, read from a gettext catalogue: a .mo file as
// msgfmt writes it, a header of seven 32-bit words, then two tables of (length, offset) pairs
// that point at each text and at its translation. The bytes come from outside the game: every
// count and offset is checked against the file's size before it is followed, and a file that
// does not add up is refused whole, so a catalogue is used entirely or not at all.
class MessageCatalogue
{
public:
    // The most bytes a catalogue may hold; the game's own hold a few kilobytes.
    static constexpr std::size_t MaxSize = 1024 * 1024;

    // The catalogue held in bytes; none, with why, when they are no catalogue the game can
    // read: cut short, of another format, with a table or a text beyond the end of the file,
    // a text without its closing zero byte, a text twice, or texts that are not UTF-8.
    static std::optional<MessageCatalogue> read(const std::string& bytes, std::string& why);

    // The translation of a text, in UTF-8; null when the catalogue has none for it.
    const std::string* find(const std::string& id) const;

    // Every text the catalogue translates, with its translation; the catalogue's own header
    // and the texts left untranslated are not among them.
    const std::map<std::string, std::string>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string> m_entries;
};

#endif
