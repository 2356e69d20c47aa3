/*
 * Sets the look, words and origin of SFML texts, with the outlined and centred variants built on
 * the plain ones.
 */
#include "GameText.h"

void GameText::style(sf::Text& text, const sf::Font& font, unsigned int size)
{
    text.setFont(font);
    text.setFillColor(sf::Color::White);
    text.setCharacterSize(size);
}

void GameText::styleOutlined(sf::Text& text, const sf::Font& font, unsigned int size)
{
    style(text, font, size);
    text.setOutlineColor(sf::Color(20, 16, 14));
    text.setOutlineThickness(2.f);
}

void GameText::centreOrigin(sf::Text& text)
{
    sf::FloatRect bounds = text.getLocalBounds();
    // Glyph bounds need not start at zero: left 2 and width 40 give an origin of 22.
    text.setOrigin(bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f);
}

void GameText::setWords(sf::Text& text, const std::string& words)
{
    text.setString(sf::String::fromUtf8(words.begin(), words.end()));
}

void GameText::setCentred(sf::Text& text, const std::string& words)
{
    // The words go first, since the origin is measured from their glyphs.
    setWords(text, words);
    centreOrigin(text);
}
