#ifndef CAVERNWRIGHT_WINDOWNAME_H
#define CAVERNWRIGHT_WINDOWNAME_H

#include <SFML/System/String.hpp>
#include <SFML/Window/Window.hpp>

// The window's name as X keeps it. SFML gives a window its name twice: in UTF-8
// (_NET_WM_NAME), which today's window managers show, and as the older WM_NAME, which it writes
// through the C locale, cutting the name at its first letter beyond ASCII ("Cavernwright -
// grava" for "Cavernwright - gravação"). The older name is what some window managers show and
// what tools such as xdotool and xprop read.
class WindowName
{
public:
    // Writes the older name of window whole, converted from UTF-8 by X itself, after SFML has
    // named it title; when this returns, the display holds the names. A title of plain ASCII,
    // which SFML writes whole, is left to it, and nothing is done where no X display answers.
    static void writeOlderName(sf::Window& window, const sf::String& title);
};

#endif
