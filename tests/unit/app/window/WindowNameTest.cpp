// The window's older name (WM_NAME), which some window managers show and tools such as xdotool
// read, holds the whole title, accents and all, as the newer UTF-8 name does.
#include "WindowName.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace
{
// The window's older name, as a client of the display reads it, in UTF-8.
std::string olderNameOf(Display* display, sf::WindowHandle window)
{
    XTextProperty property{};
    if (XGetWMName(display, window, &property) == 0)
        return "(none)";
    char** list = nullptr;
    int count = 0;
    std::string name = "(unreadable)";
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) == Success && count == 1)
        name = list[0];
    if (list)
        XFreeStringList(list);
    XFree(property.value);
    return name;
}
} // namespace

TEST(WindowName, TheOlderNameHoldsTheWholeTitle)
{
    sf::RenderWindow window(sf::VideoMode(64, 64), "Cavernwright", sf::Style::Close);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (const std::string title : {"Cavernwright - gravação", "Cavernwright - recording",
                                    "Cavernwright - Valquíria", "Cavernwright"})
    {
        const sf::String name = sf::String::fromUtf8(title.begin(), title.end());
        window.setTitle(name);
        WindowName::writeOlderName(window, name);
        EXPECT_EQ(olderNameOf(display, window.getSystemHandle()), title);
    }
    XCloseDisplay(display);
}
