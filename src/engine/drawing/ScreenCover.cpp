/*
 * Keeps one bit per screen pixel in rows of 64-bit words. After reset sizes the rows, cover adds
 * bits at any column and covered reads them back. Bits stay set until the next reset.
 */
#include "ScreenCover.h"

namespace
{
// The low count bits set, for count from 0 to 64.
std::uint64_t lowBits(int count)
{
    if (count <= 0)
        return 0;
    // Shifting a 64-bit value by 64 is undefined, so a full word is returned directly.
    if (count >= 64)
        return ~std::uint64_t(0);
    return (std::uint64_t(1) << count) - 1;
}
} // namespace

ScreenCover::ScreenCover() : m_size(0, 0), m_wordsPerRow(0), m_rows() {}

void ScreenCover::reset(sf::Vector2u size)
{
    m_size = size;
    m_wordsPerRow = (size.x + 63) / 64;
    m_rows.assign(static_cast<std::size_t>(m_wordsPerRow) * size.y, 0);
}

std::uint64_t ScreenCover::covered(int x, int y, unsigned int width) const
{
    const std::uint64_t wanted = lowBits(static_cast<int>(width));
    if (y < 0 || y >= static_cast<int>(m_size.y))
        return wanted;

    // Columns left of the screen and right of it.
    const int screenWidth = static_cast<int>(m_size.x);
    // At x = -3 the low three bits are off the left edge; bits from screenWidth - x up are off the
    // right.
    std::uint64_t value = lowBits(-x) | ~lowBits(screenWidth - x);

    const std::uint64_t* row = &m_rows[static_cast<std::size_t>(y) * m_wordsPerRow];
    auto word = [&](int index) -> std::uint64_t
    { return index >= 0 && index < static_cast<int>(m_wordsPerRow) ? row[index] : 0; };
    if (x >= 0)
    {
        const int shift = x % 64;
        value |= word(x / 64) >> shift;
        if (shift != 0)
            value |= word(x / 64 + 1) << (64 - shift);
    }
    else if (x > -64)
    {
        value |= word(0) << -x;
    }
    return value & wanted;
}

void ScreenCover::cover(int x, int y, std::uint64_t pixels)
{
    if (y < 0 || y >= static_cast<int>(m_size.y) || x >= static_cast<int>(m_size.x))
        return;
    if (x < 0)
    {
        if (x <= -64)
            return;
        // Drops the pixels left of the screen, so that bit 0 stands for column 0.
        pixels >>= -x;
        x = 0;
    }
    // On a screen 100 wide, x = 90 keeps ten bits, so none land in the row's padding.
    pixels &= lowBits(static_cast<int>(m_size.x) - x);

    std::uint64_t* row = &m_rows[static_cast<std::size_t>(y) * m_wordsPerRow];
    const int shift = x % 64;
    row[x / 64] |= pixels << shift;
    if (shift != 0 && x / 64 + 1 < static_cast<int>(m_wordsPerRow))
        row[x / 64 + 1] |= pixels >> (64 - shift);
}
