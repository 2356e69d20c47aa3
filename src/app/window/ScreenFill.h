#ifndef CAVERNWRIGHT_SCREENFILL_H
#define CAVERNWRIGHT_SCREENFILL_H

#include <SFML/Graphics.hpp>

// The world drawn as high as the screen (WindowScale::filling), and still sharp: first enlarged
// by a whole number with nearest texels, each of its pixels a block of one colour, into a
// texture of its own, then reduced to the fill's size with linear filtering. Every pixel of the
// world then takes the fill's factor within one screen pixel, and an edge between two of them
// blends into no more than one screen pixel.
class ScreenFill
{
public:
    // Draws world, a WorldSize square, onto the whole of screen, which must be seen through
    // a view of its own pixels. False when the enlarged texture cannot be made: then nothing is
    // drawn.
    bool draw(const sf::Texture& world, sf::RenderTarget& screen);

private:
    // Makes the enlarged texture for an enlargement, unless it is made already.
    bool prepare(unsigned int enlargement);

    sf::RenderTexture m_enlarged;
    unsigned int m_enlargement = 0;
};

#endif
