#ifndef CAVERNWRIGHT_PICTUREMASK_H
#define CAVERNWRIGHT_PICTUREMASK_H

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <vector>

// Which texels of a picture show at all (alpha above 0) and which hide whatever lies under
// them (alpha 255), as rows of bits, for telling which parts of an actor can still be seen.
class PictureMask
{
public:
    // The widest run of texels asked for at once.
    static constexpr unsigned int MaxWidth = 64;

    // A mask of no texels.
    PictureMask();

    // The mask of picture.
    explicit PictureMask(const sf::Image& picture);

    // The texels of row y from column left on, width of them (at most MaxWidth, inside the
    // picture) that show: bit i stands for column left + i.
    std::uint64_t shown(unsigned int y, unsigned int left, unsigned int width) const;

    // The same texels that are fully opaque.
    std::uint64_t solid(unsigned int y, unsigned int left, unsigned int width) const;

private:
    // width bits of row y of rows from column left on.
    std::uint64_t bits(const std::vector<std::uint64_t>& rows, unsigned int y, unsigned int left,
                       unsigned int width) const;

    unsigned int m_wordsPerRow;
    std::vector<std::uint64_t> m_shown;
    std::vector<std::uint64_t> m_solid;
};

#endif
