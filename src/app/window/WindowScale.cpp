#include "WindowScale.h"

#include <algorithm>

namespace
{
// The largest k, from 1 to MaxScale, whose world of side k * WorldSize fits in length * tenths
// / 10 along one axis; 0 when not even k = 1 fits. Whole numbers only: 90 % of a width is
// never rounded.
unsigned int largestWithin(unsigned int length, unsigned int tenths)
{
    unsigned int k = 0;
    while (k < WindowScale::MaxScale &&
           10ull * WindowScale::WorldSize * (k + 1) <= static_cast<unsigned long long>(length) * tenths)
        ++k;
    return k;
}
} // namespace

unsigned int WindowScale::fitting(sf::Vector2u desktop)
{
    return std::max(1u, std::min(largestWithin(desktop.x, 9), largestWithin(desktop.y, 9)));
}

unsigned int WindowScale::fullScreen(sf::Vector2u screen)
{
    return std::max(1u, std::min(largestWithin(screen.x, 10), largestWithin(screen.y, 10)));
}

unsigned int WindowScale::steppedUp(unsigned int scale, sf::Vector2u desktop)
{
    return scale < fitting(desktop) ? scale + 1 : scale;
}

unsigned int WindowScale::steppedDown(unsigned int scale)
{
    return scale > 1 ? scale - 1 : scale;
}

sf::Vector2i WindowScale::centredCorner(sf::Vector2u screen, unsigned int scale)
{
    const long side = static_cast<long>(WorldSize * scale);
    return sf::Vector2i(static_cast<int>((static_cast<long>(screen.x) - side) / 2),
                        static_cast<int>((static_cast<long>(screen.y) - side) / 2));
}

WindowScale::Fill WindowScale::filling(sf::Vector2u screen)
{
    Fill fill;
    fill.side = std::max(1u, std::min(screen.x, screen.y));
    fill.corner = sf::Vector2i(static_cast<int>((screen.x - std::min(screen.x, fill.side)) / 2),
                               static_cast<int>((screen.y - std::min(screen.y, fill.side)) / 2));
    fill.enlargement = std::max(1u, (fill.side + WorldSize - 1) / WorldSize);
    return fill;
}
