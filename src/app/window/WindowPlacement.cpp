#include "WindowPlacement.h"

namespace
{
// Where a window of length window starts on a screen of length desktop along one axis.
int centredStart(unsigned int desktop, unsigned int window)
{
    if (window >= desktop)
        return 0;
    return static_cast<int>((desktop - window) / 2);
}
} // namespace

sf::Vector2i WindowPlacement::centredOnDesktop(sf::Vector2u desktopSize, sf::Vector2u windowSize)
{
    return sf::Vector2i(centredStart(desktopSize.x, windowSize.x),
                        centredStart(desktopSize.y, windowSize.y));
}
