#ifndef CAVERNWRIGHT_SCREENTEXTS_H
#define CAVERNWRIGHT_SCREENTEXTS_H

#include "Game.h"

#include <SFML/Graphics.hpp>

#include <vector>

// The texts a game draws in the state it is in, each with its box in the window's pixels,
// whether it was placed in the world (the HUD, the game-over lines) or on the window (the menu,
// the overlays): what the screen shows, so that no two of them are ever drawn over each other.
class ScreenTexts
{
public:
    // A text drawn, and where it lands in the window.
    struct Shown
    {
        const sf::Text* text;
        sf::FloatRect box;
    };

    // Every text with something in it that game draws now.
    static std::vector<Shown> of(const Game& game);
};

#endif
