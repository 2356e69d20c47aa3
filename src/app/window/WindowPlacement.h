#ifndef CAVERNWRIGHT_WINDOWPLACEMENT_H
#define CAVERNWRIGHT_WINDOWPLACEMENT_H

#include <SFML/System/Vector2.hpp>

// Where the game window opens on the desktop. SFML places a new window itself, but on X11 it
// centres it with the screen's width for both axes, which puts the bottom of the menu below
// a wide screen; the game places its window again at once. A window manager may still move it.
class WindowPlacement
{
public:
    // The top-left corner of a window of windowSize centred on a desktop of desktopSize. On a
    // desktop narrower or lower than the window the corner stays at the desktop's edge, so that
    // the top and the left of the window, with its title bar, are always on the screen.
    static sf::Vector2i centredOnDesktop(sf::Vector2u desktopSize, sf::Vector2u windowSize);
};

#endif
