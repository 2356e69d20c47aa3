#ifndef CAVERNWRIGHT_FONTGLYPHS_H
#define CAVERNWRIGHT_FONTGLYPHS_H

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <string>

// Whether the game's font draws a text's letters as they are written: a letter the font lacks
// is drawn as its missing glyph, and an accent it lacks as the plain letter.
namespace FontGlyphs
{
// The picture of a letter as the font draws it at size, read from the font's texture.
inline sf::Image glyphPicture(const sf::Font& font, sf::Uint32 letter, unsigned int size)
{
    const sf::IntRect rect = font.getGlyph(letter, size, false).textureRect;
    const sf::Image page = font.getTexture(size).copyToImage();
    sf::Image picture;
    picture.create(static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height));
    picture.copy(page, 0, 0, rect);
    return picture;
}

inline bool samePicture(const sf::Image& a, const sf::Image& b)
{
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + 4 * a.getSize().x * a.getSize().y,
                      b.getPixelsPtr());
}

// The letter an accented one is written on.
inline sf::Uint32 baseLetter(sf::Uint32 letter)
{
    const std::string accented = "áàâãéêíóôõúçÁÀÂÃÉÊÍÓÔÕÚÇ", plain = "aaaaeeiooouc"
                                                                     "AAAAEEIOOOUC";
    const sf::String from = sf::String::fromUtf8(accented.begin(), accented.end());
    for (std::size_t i = 0; i < from.getSize(); ++i)
        if (from[i] == letter)
            return static_cast<sf::Uint32>(plain[i]);
    return letter;
}

// A letter no font of the game holds, drawn as the missing glyph.
constexpr sf::Uint32 Missing = 0x4E00;

// The first letter of text that its font draws as the missing glyph or without its accent, or
// 0 when it draws them all; accented counts the accented letters drawn.
inline sf::Uint32 firstLetterNotDrawn(const sf::Text& text, std::size_t& accented)
{
    const sf::Font& font = *text.getFont();
    const unsigned int size = text.getCharacterSize();
    for (sf::Uint32 letter : text.getString())
    {
        if (letter == ' ')
            continue;
        const sf::Image picture = glyphPicture(font, letter, size);
        if (samePicture(picture, glyphPicture(font, Missing, size)))
            return letter;
        if (baseLetter(letter) == letter)
            continue;
        ++accented;
        if (samePicture(picture, glyphPicture(font, baseLetter(letter), size)))
            return letter;
    }
    return 0;
}
} // namespace FontGlyphs

#endif
