#include "WindowScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The world's scale: the largest whole one whose window fits 90 % of the desktop, the largest
// that fits the full screen, the two scale keys at their limits, and the full screen filled.

namespace
{
struct Desktop
{
    const char* name;
    sf::Vector2u size;
    unsigned int windowScale;
    unsigned int fullScreenScale;
};

const Desktop Desktops[] = {
    {"smaller than the world", {400, 300}, 1, 1},
    {"800 x 600", {800, 600}, 1, 1},
    {"1366 x 768", {1366, 768}, 1, 1},
    {"full HD: as today", {1920, 1080}, 1, 2},
    {"1000 wide would fit 2 exactly on the full screen, not in 90 %", {1000, 1000}, 1, 2},
    {"1112 x 1112: 90 % is 1000.8, so 2 fits", {1112, 1112}, 2, 2},
    {"1111 x 1111: 90 % is 999.9, so 2 does not", {1111, 1111}, 1, 2},
    {"2560 x 1440", {2560, 1440}, 2, 2},
    {"ultra-wide 3440 x 1440", {3440, 1440}, 2, 2},
    {"3840 x 2160", {3840, 2160}, 3, 4},
    {"5120 x 2880", {5120, 2880}, 5, 5},
    {"portrait 1080 x 1920", {1080, 1920}, 1, 2},
    {"portrait 2160 x 3840", {2160, 3840}, 3, 4},
    {"8K 7680 x 4320: never above 8", {7680, 4320}, 7, 8},
    {"a wall of screens", {20000, 20000}, 8, 8},
    {"no desktop at all", {0, 0}, 1, 1},
};
} // namespace

TEST(WindowScale, ChoosesTheLargestWholeScaleThatFits)
{
    for (const Desktop& desktop : Desktops)
    {
        SCOPED_TRACE(desktop.name);
        const unsigned int k = WindowScale::fitting(desktop.size);
        EXPECT_EQ(k, desktop.windowScale);
        EXPECT_EQ(WindowScale::fullScreen(desktop.size), desktop.fullScreenScale);
        // The rule itself: the window fits 90 % of both sides, and one scale more would not
        // (unless k is the floor of 1 or the ceiling of 8).
        const double width = 0.9 * desktop.size.x, height = 0.9 * desktop.size.y;
        if (k > 1)
        {
            EXPECT_TRUE(500.0 * k <= width && 500.0 * k <= height);
        }
        if (k < WindowScale::MaxScale)
        {
            EXPECT_FALSE(500.0 * (k + 1) <= width && 500.0 * (k + 1) <= height);
        }
    }
}

TEST(WindowScale, TheScaleKeysStopAtTheirLimits)
{
    const sf::Vector2u hd(1920, 1080), uhd(3840, 2160), wall(20000, 20000);
    struct Step
    {
        const char* name;
        unsigned int from;
        sf::Vector2u desktop;
        unsigned int up;
        unsigned int down;
    };
    const Step steps[] = {
        {"full HD: 1 is all that fits, and the least", 1, hd, 1, 1},
        {"4K from 1", 1, uhd, 2, 1},
        {"4K from 2", 2, uhd, 3, 1},
        {"4K at its largest", 3, uhd, 3, 2},
        {"a scale asked for beyond the desktop only goes down", 6, uhd, 6, 5},
        {"the ceiling of 8", 8, wall, 8, 7},
        {"from 7 to the ceiling", 7, wall, 8, 6},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(WindowScale::steppedUp(step.from, step.desktop), step.up);
        EXPECT_EQ(WindowScale::steppedDown(step.from), step.down);
    }
    // Held down, either key ends at its limit and stays there.
    unsigned int k = 1;
    for (int press = 0; press < 20; ++press)
        k = WindowScale::steppedUp(k, uhd);
    EXPECT_EQ(k, 3u);
    for (int press = 0; press < 20; ++press)
        k = WindowScale::steppedDown(k);
    EXPECT_EQ(k, 1u);
}

TEST(WindowScale, CentresTheWorldOnTheScreen)
{
    EXPECT_EQ(WindowScale::centredCorner({3840, 2160}, 4), sf::Vector2i(920, 80));
    EXPECT_EQ(WindowScale::centredCorner({1920, 1080}, 2), sf::Vector2i(460, 40));
    EXPECT_EQ(WindowScale::centredCorner({500, 500}, 1), sf::Vector2i(0, 0));
    EXPECT_EQ(WindowScale::centredCorner({1366, 768}, 1), sf::Vector2i(433, 134));
}

namespace
{
// The screen pixels each world column takes when the world fills a side of side pixels, drawn
// as ScreenFill draws it: enlarged by enlargement, then reduced with linear filtering, which
// mixes the two texels nearest each pixel's centre. A pixel belongs to the world column of the
// texel that weighs more in it.
std::vector<unsigned int> columnWidths(unsigned int side, unsigned int enlargement)
{
    std::vector<unsigned int> widths(WindowScale::WorldSize, 0);
    const double texels = static_cast<double>(WindowScale::WorldSize * enlargement);
    for (unsigned int x = 0; x < side; ++x)
    {
        const double centre = (x + 0.5) * texels / side - 0.5;
        const double heavier = std::clamp(std::round(centre), 0.0, texels - 1.0);
        ++widths[static_cast<std::size_t>(heavier) / enlargement];
    }
    return widths;
}
} // namespace

TEST(WindowScale, TheFullScreenFilledIsAsHighAsTheScreenWithEvenPixels)
{
    struct Screen
    {
        const char* name;
        sf::Vector2u size;
        unsigned int side;
        sf::Vector2i corner;
        unsigned int enlargement;
    };
    const Screen screens[] = {
        {"1366 x 768: 1.536 a pixel", {1366, 768}, 768, {299, 0}, 2},
        {"1280 x 800: 1.6 a pixel", {1280, 800}, 800, {240, 0}, 2},
        {"full HD: 2.16 a pixel", {1920, 1080}, 1080, {420, 0}, 3},
        {"2560 x 1440", {2560, 1440}, 1440, {560, 0}, 3},
        {"3840 x 2160", {3840, 2160}, 2160, {840, 0}, 5},
        {"a whole factor is its own enlargement", {1000, 1000}, 1000, {0, 0}, 2},
        {"portrait 768 x 1366", {768, 1366}, 768, {0, 299}, 2},
        {"smaller than the world", {400, 300}, 300, {50, 0}, 1},
    };
    for (const Screen& screen : screens)
    {
        SCOPED_TRACE(screen.name);
        const WindowScale::Fill fill = WindowScale::filling(screen.size);
        EXPECT_EQ(fill.side, screen.side);
        EXPECT_EQ(fill.corner, screen.corner);
        EXPECT_EQ(fill.enlargement, screen.enlargement);
        if (fill.side < WindowScale::WorldSize)
            continue; // some pixels of the world cannot but go
        const std::vector<unsigned int> widths = columnWidths(fill.side, fill.enlargement);
        const unsigned int narrowest = fill.side / WindowScale::WorldSize;
        for (std::size_t i = 0; i < widths.size(); ++i)
        {
            EXPECT_GE(widths[i], std::max(1u, narrowest)) << "column " << i;
            EXPECT_LE(widths[i], narrowest + 1) << "column " << i;
            if (i > 0)
            {
                EXPECT_LE(std::max(widths[i], widths[i - 1]) - std::min(widths[i], widths[i - 1]),
                          1u)
                    << "columns " << i - 1 << " and " << i;
            }
        }
    }
}
