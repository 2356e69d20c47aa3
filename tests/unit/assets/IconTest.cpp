// The game's icon as the asset pipeline draws it for the desktop and the window: one 16 by 16
// picture at every size of the icon theme, each pixel scaled by a whole factor, so that no size
// is blurred by resampling, on a rounded block whose corners let the desktop show through.
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string Icons = "../resources/icons/";

sf::Image icon(int size)
{
    sf::Image image;
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    EXPECT_TRUE(image.loadFromFile(Icons + name)) << name;
    return image;
}
} // namespace

TEST(Icon, EverySizeIsTheSmallestScaledByAWholeFactor)
{
    const sf::Image base = icon(16);
    ASSERT_EQ(base.getSize(), sf::Vector2u(16, 16));
    for (int size : {32, 48, 64, 128, 256})
    {
        const sf::Image scaled = icon(size);
        ASSERT_EQ(scaled.getSize(), sf::Vector2u(size, size)) << size;
        const int factor = size / 16;
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (scaled.getPixel(x, y) != base.getPixel(x / factor, y / factor))
                    ++differing;
        EXPECT_EQ(differing, 0) << "the " << size << " pixel icon is not the 16 pixel one scaled";
    }
}

TEST(Icon, IsAnOpaqueRoundedBlockWithAFlame)
{
    const sf::Image image = icon(16);
    // Transparent corners, every other pixel opaque: nothing half-transparent to blur.
    int opaque = 0;
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 16; ++x)
        {
            const sf::Uint8 alpha = image.getPixel(x, y).a;
            EXPECT_TRUE(alpha == 0 || alpha == 255) << x << ", " << y;
            opaque += alpha == 255;
        }
    for (unsigned y : {0u, 15u})
        for (unsigned x : {0u, 15u})
            EXPECT_EQ(image.getPixel(x, y).a, 0) << "corner " << x << ", " << y;
    EXPECT_GE(opaque, 16 * 16 - 16);
    // The torch's flame burns in the upper half: bright yellow pixels there, none below.
    int flameAbove = 0, flameBelow = 0;
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 16; ++x)
        {
            const sf::Color c = image.getPixel(x, y);
            if (c.r > 200 && c.g > 200 && c.b < 100)
                (y < 8 ? flameAbove : flameBelow)++;
        }
    EXPECT_GE(flameAbove, 4);
    EXPECT_EQ(flameBelow, 0);
}
