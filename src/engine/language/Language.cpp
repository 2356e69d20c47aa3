/*
 * Holds the process-wide language choice and turns the game's Portuguese texts into the language
 * spoken. choose sets two shared variables, the choice and its catalogue; the other functions read
 * them, and the presence of a catalogue decides whether the chosen language is really spoken.
 * Texts are looked up by their Portuguese wording, then have their placeholders filled.
 */
#include "Language.h"

#include "AssetPath.h"
#include "MessageCatalogue.h"
#include "PlayerFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
LANGUAGE chosenLanguage = PORTUGUESE;
// The catalogue of the language spoken; none while the game speaks Portuguese.
std::optional<MessageCatalogue> spokenCatalogue;

// Why a language's catalogue file could not be read, from what reading it found.
std::string whyUnread(PlayerFile::Reading reading, int error)
{
    switch (reading)
    {
    case PlayerFile::Missing:
    case PlayerFile::Unreadable:
        return std::strerror(error);
    case PlayerFile::NotAFile:
        return "not a file";
    case PlayerFile::TooLarge:
        return "larger than any catalogue";
    case PlayerFile::Read:
        break;
    }
    // Not a reason: after a Read, the reason comes from MessageCatalogue::read instead.
    return "";
}

// pattern with its placeholders filled from values.
std::string fill(const std::string& pattern, const std::vector<std::string>& values)
{
    std::string text;
    // Counts only plain %s; numbered placeholders leave it alone. With values "a" and "b", "%2$s:
    // %s %%" becomes "b: a %".
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        const std::size_t left = pattern.size() - i - 1;
        if (c != '%' || left == 0)
            text += c;
        else if (pattern[i + 1] == '%')
        {
            text += '%';
            i += 1;
        }
        else if (pattern[i + 1] == 's')
        {
            if (next < values.size())
                text += values[next];
            ++next;
            i += 1;
        }
        else if (left >= 3 && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
                 pattern[i + 2] == '$' && pattern[i + 3] == 's')
        {
            const std::size_t number = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (number < values.size())
                text += values[number];
            i += 3;
        }
        else
            text += c;
    }
    return text;
}
} // namespace

void Language::choose(LANGUAGE language, std::ostream& complaints)
{
    chosenLanguage = language;
    // Dropped before the new file is read, so a failed read cannot leave the previous language's
    // texts in use.
    spokenCatalogue.reset();
    if (language == PORTUGUESE)
        return;
    const std::string path = AssetPath::of(catalogueOf(language));
    std::string bytes, why;
    const PlayerFile::Reading reading = PlayerFile::at(path, MessageCatalogue::MaxSize).read(bytes);
    if (reading == PlayerFile::Read)
        spokenCatalogue = MessageCatalogue::read(bytes, why);
    else
        why = whyUnread(reading, errno);
    if (!spokenCatalogue)
        complaints << "cavernwright: the " << Languages[language].code << " catalogue " << path
                   << " cannot be read (" << why << "); the texts stay in Portuguese" << std::endl;
}

LANGUAGE Language::chosen()
{
    return chosenLanguage;
}

LANGUAGE Language::spoken()
{
    return spokenCatalogue ? chosenLanguage : PORTUGUESE;
}

std::string Language::tr(const char* id, std::initializer_list<std::string> values)
{
    // Without a catalogue or an entry the id itself is the text, and its placeholders are still
    // filled.
    const std::string* translation = spokenCatalogue ? spokenCatalogue->find(id) : nullptr;
    return fill(translation ? *translation : std::string(id), values);
}

std::string Language::decimal(double value)
{
    char text[32];
    // Rounding first sends halves away from zero: 0.125 becomes 12.5, then 13, and prints as
    // "0.13".
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100.0) / 100.0);
    std::string shown(text);
    // The point stops this loop, so 100 goes from "100.00" to "100." and keeps its own zeros.
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    for (char& c : shown)
        if (c == '.')
            c = Languages[spoken()].decimalMark;
    return shown;
}

std::string Language::picture(const std::string& inTree)
{
    const LANGUAGE language = spoken();
    // Without a dot there is no extension to put the code before, so the name stays as given.
    const std::size_t dot = inTree.rfind('.');
    if (language == PORTUGUESE || dot == std::string::npos)
        return inTree;
    return inTree.substr(0, dot) + "_" + Languages[language].code + inTree.substr(dot);
}

std::string Language::catalogueOf(LANGUAGE language)
{
    return std::string("locale/") + Languages[language].code + "/LC_MESSAGES/cavernwright.mo";
}
