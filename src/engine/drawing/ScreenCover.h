#ifndef CAVERNWRIGHT_SCREENCOVER_H
#define CAVERNWRIGHT_SCREENCOVER_H

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

// The pixels of a screen that something drawn later paints over with opaque texels, as rows of
// bits: whatever is drawn there earlier cannot be seen. Pixels off the screen count as covered,
// since nothing drawn there can be seen either.
class ScreenCover
{
public:
    // A screen of no pixels.
    ScreenCover();

    // Starts again with nothing covered on a screen of size pixels.
    void reset(sf::Vector2u size);

    // The pixels of row y from column x on, width of them (at most 64), that are covered: bit i
    // stands for column x + i.
    std::uint64_t covered(int x, int y, unsigned int width) const;

    // Marks the pixels of row y from column x on whose bits are set as covered.
    void cover(int x, int y, std::uint64_t pixels);

private:
    sf::Vector2u m_size;
    unsigned int m_wordsPerRow;
    std::vector<std::uint64_t> m_rows;
};

#endif
