// The world filling a laptop's full screen, drawn by the graphics card as the game draws it:
// as high as the screen, in the middle between black bars, every world column and row shown,
// each within one screen pixel as wide as its neighbours, and every edge between two of them
// blended into one screen pixel at most. A world of stripes shows it: red, green and blue in
// turn, so that each screen pixel tells which stripe, or which two, it was drawn from.
#include "ScreenFill.h"
#include "Screenshot.h"
#include "WindowScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const unsigned int World = WindowScale::WorldSize;

// The world's stripes: stripe i is red, green or blue as i % 3, across (columns) or down
// (rows).
sf::Texture stripes(bool columns)
{
    sf::Image picture;
    picture.create(World, World);
    for (unsigned int y = 0; y < World; ++y)
        for (unsigned int x = 0; x < World; ++x)
        {
            const unsigned int stripe = (columns ? x : y) % 3;
            picture.setPixel(
                x, y,
                sf::Color(stripe == 0 ? 255 : 0, stripe == 1 ? 255 : 0, stripe == 2 ? 255 : 0));
        }
    sf::Texture texture;
    texture.loadFromImage(picture);
    // As the game's canvas: nearest texels.
    texture.setSmooth(false);
    return texture;
}

// What a line of screen pixels across the stripes shows.
struct Profile
{
    std::vector<unsigned int> widths; // screen pixels each stripe takes (the more of the two)
    std::vector<unsigned int> blends; // screen pixels across each edge, between stripes i, i+1
    std::string fault;                // empty when every pixel is one stripe or two neighbours
};

// The amount of each of the three stripe colours in a pixel.
unsigned int share(sf::Color pixel, unsigned int stripe)
{
    return stripe == 0 ? pixel.r : stripe == 1 ? pixel.g : pixel.b;
}

// Reads the pixels of one line across the stripes, in order, and tells which stripe each
// belongs to: a pure colour is its stripe; a mix of two colours (whose amounts add up to full)
// lies across the edge between two neighbouring stripes, and belongs to the one it holds more
// of. A stripe left out or a mix of stripes that are not neighbours is a fault.
Profile profileOf(const std::vector<sf::Color>& line)
{
    Profile profile{std::vector<unsigned int>(World, 0), std::vector<unsigned int>(World, 0), ""};
    unsigned int stripe = 0; // the stripe of the last pixel
    for (std::size_t at = 0; at < line.size() && profile.fault.empty(); ++at)
    {
        const sf::Color pixel = line[at];
        const unsigned int here = share(pixel, stripe % 3), next = share(pixel, (stripe + 1) % 3),
                           after = share(pixel, (stripe + 2) % 3);
        const std::string where =
            "pixel " + std::to_string(at) + ", stripe " + std::to_string(stripe) + ": ";
        const bool mixesHere = here > 5, mixesNext = next > 5, mixesAfter = after > 5;
        if (here + next + after < 250 || here + next + after > 260)
            profile.fault = where + "not a mix of stripes";
        else if (mixesAfter && (mixesHere || !mixesNext || stripe + 2 >= World))
            profile.fault = where + "a stripe left out, or a mix beyond the neighbours";
        else if (mixesAfter)
        {
            // Across the next edge but one: the next stripe has no pure pixel of its own.
            ++stripe;
            ++profile.blends[stripe];
            stripe += after > next ? 1 : 0;
        }
        else
        {
            if (mixesHere && mixesNext)
                ++profile.blends[stripe];
            stripe += next > here ? 1 : 0;
        }
        if (stripe >= World)
            profile.fault = where + "beyond the last stripe";
        else if (profile.fault.empty())
            ++profile.widths[stripe];
    }
    return profile;
}

// The pixels of screen along a row (across the columns) or a column (down the rows), from
// first, count of them.
std::vector<sf::Color> lineOf(const sf::Image& screen, bool row, unsigned int at,
                              unsigned int first, unsigned int count)
{
    std::vector<sf::Color> line;
    for (unsigned int i = first; i < first + count; ++i)
        line.push_back(row ? screen.getPixel(i, at) : screen.getPixel(at, i));
    return line;
}
} // namespace

TEST(ScreenFill, EveryPixelOfTheWorldWithinOneScreenPixelOfItsNeighboursAndEdgesSharp)
{
    struct Screen
    {
        const char* name;
        sf::Vector2u size;
        unsigned int narrowest; // screen pixels of a world pixel, at the least
    };
    const Screen screens[] = {
        {"1366 x 768", {1366, 768}, 1},
        {"1280 x 800", {1280, 800}, 1},
        {"full HD", {1920, 1080}, 2},
    };
    for (const Screen& screen : screens)
        for (bool columns : {true, false})
        {
            SCOPED_TRACE(std::string(screen.name) + (columns ? ", columns" : ", rows"));
            sf::RenderTexture target;
            ASSERT_TRUE(target.create(screen.size.x, screen.size.y));
            target.clear(sf::Color::Black);
            const sf::Texture world = stripes(columns);
            ScreenFill fill;
            ASSERT_TRUE(fill.draw(world, target));
            target.display();
            const sf::Image shown = target.getTexture().copyToImage();

            // As high as the screen, in the middle: black bars beside it, none above.
            const WindowScale::Fill expected = WindowScale::filling(screen.size);
            ASSERT_EQ(expected.side, screen.size.y);
            const unsigned int left = static_cast<unsigned int>(expected.corner.x);
            for (unsigned int y : {0u, screen.size.y / 2, screen.size.y - 1})
            {
                EXPECT_EQ(shown.getPixel(left - 1, y), sf::Color::Black);
                EXPECT_EQ(shown.getPixel(left + expected.side, y), sf::Color::Black);
                EXPECT_NE(shown.getPixel(left, y), sf::Color::Black);
                EXPECT_NE(shown.getPixel(left + expected.side - 1, y), sf::Color::Black);
            }

            // Across the stripes, in the middle and at both ends of the other way.
            for (unsigned int at : {0u, expected.side / 2, expected.side - 1})
            {
                const Profile profile =
                    columns ? profileOf(lineOf(shown, true, at, left, expected.side))
                            : profileOf(lineOf(shown, false, left + at, 0, expected.side));
                ASSERT_EQ(profile.fault, "") << "line " << at;
                for (unsigned int i = 0; i < World; ++i)
                {
                    EXPECT_GE(profile.widths[i], screen.narrowest) << "stripe " << i;
                    EXPECT_LE(profile.widths[i], screen.narrowest + 1) << "stripe " << i;
                    EXPECT_LE(profile.blends[i], 1u) << "edge after stripe " << i;
                }
            }
        }
}

// The program tests read the full screen's screenshot with Screenshot's model of the fill: the
// model and the graphics card agree, pixel for pixel, on a world of every colour.
TEST(ScreenFill, TheCardDrawsTheFillAsTheScreenshotsModelOfItSays)
{
    sf::Image noise;
    noise.create(World, World);
    unsigned int state = 12345;
    for (unsigned int y = 0; y < World; ++y)
        for (unsigned int x = 0; x < World; ++x)
        {
            state = state * 1103515245u + 12345u;
            noise.setPixel(x, y, sf::Color(state >> 24, (state >> 16) & 0xff, (state >> 8) & 0xff));
        }
    sf::Texture world;
    ASSERT_TRUE(world.loadFromImage(noise));
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1366, 768));
    target.clear(sf::Color::Black);
    ScreenFill fill;
    ASSERT_TRUE(fill.draw(world, target));
    target.display();
    const Screenshot shown(target.getTexture().copyToImage());
    const sf::IntRect square(299, 0, 768, 768);
    EXPECT_EQ(shown.differingFromFilled(Screenshot(noise), 2, square), 0u);
    // The model tells another drawing apart: reduced straight from the world, without the
    // enlargement, most pixels differ.
    EXPECT_GT(shown.differingFromFilled(Screenshot(noise), 1, square), 768u * 768u / 2);
}
