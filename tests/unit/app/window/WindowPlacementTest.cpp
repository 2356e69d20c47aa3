#include "WindowPlacement.h"

#include <gtest/gtest.h>

// The game window opens centred on the desktop, whole on the screen whenever the screen is
// large enough, and never with its top-left corner off the screen.

namespace
{
struct Placement
{
    const char* screen;
    sf::Vector2u desktop;
    sf::Vector2i corner; // for the game's 500 x 500 window
};

const Placement Placements[] = {
    {"full HD: not at (710, 710), its bottom off the screen", {1920, 1080}, {710, 290}},
    {"1024 x 768", {1024, 768}, {262, 134}},
    {"as large as the window", {500, 500}, {0, 0}},
    {"lower than the window", {640, 480}, {70, 0}},
    {"smaller than the window", {400, 300}, {0, 0}},
    {"ultra-wide", {3440, 1440}, {1470, 470}},
    {"two screens side by side", {3840, 1080}, {1670, 290}},
    {"an odd margin", {1367, 769}, {433, 134}},
};
} // namespace

TEST(WindowPlacement, CentresTheWindowOnTheDesktopAndKeepsItsCornerOnTheScreen)
{
    const sf::Vector2u window(500, 500);
    for (const Placement& placement : Placements)
    {
        SCOPED_TRACE(placement.screen);
        sf::Vector2i corner = WindowPlacement::centredOnDesktop(placement.desktop, window);
        EXPECT_EQ(corner, placement.corner);
        for (int axis = 0; axis < 2; ++axis)
        {
            int start = axis == 0 ? corner.x : corner.y;
            int length = static_cast<int>(axis == 0 ? window.x : window.y);
            int screen = static_cast<int>(axis == 0 ? placement.desktop.x : placement.desktop.y);
            EXPECT_GE(start, 0) << "axis " << axis;
            if (length <= screen)
            {
                EXPECT_LE(start + length, screen) << "axis " << axis;
                // Centred: the margins on both sides differ by the odd pixel at most.
                EXPECT_LE(screen - (start + length) - start, 1) << "axis " << axis;
                EXPECT_GE(screen - (start + length) - start, 0) << "axis " << axis;
            }
        }
    }
}

TEST(WindowPlacement, AWindowOfAnotherShapeIsCentredAxisByAxis)
{
    EXPECT_EQ(WindowPlacement::centredOnDesktop({1920, 1080}, {800, 1200}), sf::Vector2i(560, 0));
    EXPECT_EQ(WindowPlacement::centredOnDesktop({1024, 768}, {1280, 200}), sf::Vector2i(0, 284));
}
