#ifndef CAVERNWRIGHT_TEXTWORDS_H
#define CAVERNWRIGHT_TEXTWORDS_H

#include <SFML/Graphics/Text.hpp>

#include <string>

// A text's words in UTF-8, as the game's sources and catalogues write them, so that a test
// compares them with a literal, accents and all.
inline std::string wordsOf(const sf::Text& text)
{
    const auto utf8 = text.getString().toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

#endif
