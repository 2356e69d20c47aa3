#ifndef CAVERNWRIGHT_GAMETEXT_H
#define CAVERNWRIGHT_GAMETEXT_H

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

// How the game sets its texts: white, in the game's one font. Shared by the HUD, the menu, the
// game-over screen and the pause.
class GameText
{
public:
    // Gives text the game's font, white, at size.
    static void style(sf::Text& text, const sf::Font& font, unsigned int size);

    // As style, with a dark outline, for texts drawn over the floor, which may be any colour.
    static void styleOutlined(sf::Text& text, const sf::Font& font, unsigned int size);

    // Puts a text's origin on the centre of its glyphs, so that its position is its centre.
    static void centreOrigin(sf::Text& text);

    // Sets a text's words, written in UTF-8 as the game's texts are.
    static void setWords(sf::Text& text, const std::string& words);

    // Sets a text's words (UTF-8) and keeps it centred on its position.
    static void setCentred(sf::Text& text, const std::string& words);
};

#endif
