#ifndef CAVERNWRIGHT_LANGUAGES_H
#define CAVERNWRIGHT_LANGUAGES_H

#include <optional>
#include <string>

// The languages the game speaks, numbered as the rows of Languages. Portuguese is the game's
// own: its texts are written in it, and every other language translates them through a
// catalogue of its own.
enum LANGUAGE : int
{
    PORTUGUESE = 0,
    ENGLISH = 1
};

// What the game knows of one language.
struct LanguageRow
{
    // The code the command line, the settings and the catalogue's folder name it by.
    const char* code;
    // The language's name in itself, in UTF-8, as a player looks for it in a list.
    const char* name;
    // What separates a number's whole part from its decimals.
    char decimalMark;
};

// How many languages there are.
constexpr int LanguageCount = 2;

// The languages, indexed by LANGUAGE.
extern const LanguageRow Languages[LanguageCount];

// The language of a code ("pt", "en"); none for a code the game does not know.
std::optional<LANGUAGE> languageOf(const std::string& code);

#endif
