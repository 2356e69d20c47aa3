#ifndef CAVERNWRIGHT_SCREENSHOT_H
#define CAVERNWRIGHT_SCREENSHOT_H

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <string>

// A picture of the game's window, read back pixel by pixel to answer what a program test asks
// of it: does it show what another picture shows, in the whole or in a region, and what is
// drawn there. Regions are written WxH+X+Y and must lie wholly inside the picture: a region
// that reaches beyond it is a mistake of the test, not a difference of the game. Every failure
// (an unreadable file, pictures of different sizes, a region outside) throws
// std::runtime_error saying what is wrong.
class Screenshot
{
public:
    // Takes a picture made in memory.
    explicit Screenshot(const sf::Image& picture);

    // Reads a picture file (PNG, as ImageMagick's import writes it).
    static Screenshot load(const std::string& path);

    // Parses a region written WxH+X+Y, with a width and height of at least one pixel.
    static sf::IntRect parseRegion(const std::string& text);

    // Parses a colour written rrggbb, as xcontrol prints pixels.
    static sf::Color parseColour(const std::string& text);

    // The whole picture as a region.
    sf::IntRect whole() const;

    // The picture's size as WxH.
    std::string sizeText() const;

    // Number of pixels of the region that differ in any channel from the same pixels of another
    // picture of the same size.
    unsigned differingPixels(const Screenshot& other, const sf::IntRect& region) const;

    // Number of pixels of the region that are pure white in one picture and not in the other:
    // the game's texts are white, so this compares texts whatever is drawn behind them.
    unsigned differingText(const Screenshot& other, const sf::IntRect& region) const;

    // Number of pixels of the region that differ from a picture as the game draws it over a
    // background colour, its transparent parts showing the background. The region has the
    // picture's size.
    unsigned differingFromPicture(const Screenshot& picture, sf::Color background,
                                  const sf::IntRect& region) const;

    // Number of pixels of the region that differ, by more than FilterTolerance in a channel,
    // from the world picture as the full screen shows it filled: enlarged by the whole number
    // enlargement with nearest texels, then reduced to the region's size with linear
    // filtering, which mixes the two texels nearest each pixel's centre along each axis.
    unsigned differingFromFilled(const Screenshot& world, unsigned enlargement,
                                 const sf::IntRect& region) const;

    // How far, in a channel, the graphics card's mix of texels may stray from the exact one.
    static constexpr int FilterTolerance = 3;

    // Mean brightness of the region, leaving out the pixels of a second region (an empty one
    // leaves out nothing), in thousandths: 0 is black, 1000 white.
    unsigned meanBrightness(const sf::IntRect& region, const sf::IntRect& leftOut) const;

    // Number of separate things drawn in a band over a background colour: the columns of the
    // band that show anything else, in runs of neighbouring columns.
    unsigned thingsInBand(const sf::IntRect& band, sf::Color background) const;

private:
    void requireInside(const sf::IntRect& region) const;
    void requireSameSize(const Screenshot& other) const;

    sf::Image m_picture;
};

#endif
