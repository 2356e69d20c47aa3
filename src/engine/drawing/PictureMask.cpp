/*
 * Packs a picture's alpha into two bit grids, 64 texels to a word, each row starting on a new
 * word. The constructor reads every texel once; shown and solid then share one reader that cuts a
 * run out of either grid. A solid texel is set in both.
 */
#include "PictureMask.h"

PictureMask::PictureMask() : m_wordsPerRow(0), m_shown(), m_solid() {}

PictureMask::PictureMask(const sf::Image& picture)
    : m_wordsPerRow((picture.getSize().x + 63) / 64), m_shown(), m_solid()
{
    const sf::Vector2u size = picture.getSize();
    m_shown.assign(static_cast<std::size_t>(m_wordsPerRow) * size.y, 0);
    m_solid.assign(m_shown.size(), 0);
    for (unsigned int y = 0; y < size.y; ++y)
    {
        for (unsigned int x = 0; x < size.x; ++x)
        {
            const sf::Uint8 alpha = picture.getPixel(x, y).a;
            // With two words per row, texel (70, 2) is bit 6 of word 5.
            const std::size_t word = static_cast<std::size_t>(y) * m_wordsPerRow + x / 64;
            const std::uint64_t bit = std::uint64_t(1) << (x % 64);
            if (alpha > 0)
                m_shown[word] |= bit;
            if (alpha == 255)
                m_solid[word] |= bit;
        }
    }
}

std::uint64_t PictureMask::shown(unsigned int y, unsigned int left, unsigned int width) const
{
    return bits(m_shown, y, left, width);
}

std::uint64_t PictureMask::solid(unsigned int y, unsigned int left, unsigned int width) const
{
    return bits(m_solid, y, left, width);
}

std::uint64_t PictureMask::bits(const std::vector<std::uint64_t>& rows, unsigned int y,
                                unsigned int left, unsigned int width) const
{
    const std::size_t row = static_cast<std::size_t>(y) * m_wordsPerRow;
    const unsigned int word = left / 64;
    const unsigned int shift = left % 64;
    std::uint64_t value = rows[row + word] >> shift;
    // A run may straddle two words: from column 60, four bits come from the first and the rest
    // from the next. A shift of 0 is excluded, as shifting by 64 is undefined.
    if (shift != 0 && word + 1 < m_wordsPerRow)
        value |= rows[row + word + 1] << (64 - shift);
    if (width < 64)
        value &= (std::uint64_t(1) << width) - 1;
    return value;
}
