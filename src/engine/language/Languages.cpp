/*
 * Holds the table of languages and finds a row's number by its code.
 */
#include "Languages.h"

// clang-format off
const LanguageRow Languages[LanguageCount] = {
    // code  name          decimal mark
    {"pt",   "Português",  ','},
    {"en",   "English",    '.'},
};
// clang-format on

std::optional<LANGUAGE> languageOf(const std::string& code)
{
    // The row's index becomes the enum value, so rows must follow LANGUAGE's order.
    for (int language = 0; language < LanguageCount; ++language)
        if (code == Languages[language].code)
            return static_cast<LANGUAGE>(language);
    return std::nullopt;
}
