#ifndef CAVERNWRIGHT_GAMEFONT_H
#define CAVERNWRIGHT_GAMEFONT_H

#include <SFML/Graphics/Font.hpp>

// The game's one font, read once from font/uiFont.ttf of the asset tree. It is made before
// everything that writes with it, which takes it in its constructor and must not outlive it.
// A font that cannot be read is said on standard output, and the game goes on without
// letters.
class GameFont
{
public:
    // Reads the font.
    GameFont();

    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;

    // The font to write with.
    const sf::Font& get() const { return m_font; }

private:
    sf::Font m_font;
};

#endif
