#ifndef CAVERNWRIGHT_WINDOWSCALE_H
#define CAVERNWRIGHT_WINDOWSCALE_H

#include <SFML/System/Vector2.hpp>

// How many screen pixels a pixel of the game's 500 x 500 world takes. A window shows the world
// at a whole scale k, each of its pixels a k x k block, so that nothing is ever stretched
// unevenly or blurred; so does the full screen, unless the player has it filled, where the
// world stands as high as the screen and each of its pixels takes the fill's factor, within
// one screen pixel.
class WindowScale
{
public:
    // The world filling a screen: a square of side pixels with its top-left corner at corner,
    // drawn from the world enlarged by the whole number enlargement (the next above the fill's
    // factor side / WorldSize, or that factor when it is whole).
    struct Fill
    {
        unsigned int side;
        sf::Vector2i corner;
        unsigned int enlargement;
    };

    // The side of the world, in its own pixels.
    static constexpr unsigned int WorldSize = 500;

    // The largest scale the player may ask for.
    static constexpr unsigned int MaxScale = 8;

    // The scale of a window that has not been told one: the largest whose window fits in 90 %
    // of the desktop's width and of its height, and never less than 1 (nor more than
    // MaxScale).
    static unsigned int fitting(sf::Vector2u desktop);

    // The scale of the world on a full screen of that size: the largest that fits it whole
    // (at least 1, at most MaxScale).
    static unsigned int fullScreen(sf::Vector2u screen);

    // The scale one step up from scale, as the scale-up key sets it: unchanged when the next
    // one would not fit the desktop.
    static unsigned int steppedUp(unsigned int scale, sf::Vector2u desktop);

    // The scale one step down from scale, as the scale-down key sets it: never below 1.
    static unsigned int steppedDown(unsigned int scale);

    // The top-left corner of the world shown at scale in the middle of a screen of that size.
    static sf::Vector2i centredCorner(sf::Vector2u screen, unsigned int scale);

    // The world filling a screen of that size: as large as its height and its width both allow,
    // in the middle.
    static Fill filling(sf::Vector2u screen);
};

#endif
