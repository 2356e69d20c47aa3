// The floor's pictures, which need a display: those the level loads and tints, and the floor
// drawn in a few batched calls.
#include "Level.h"
#include "TextureManager.h"

#include "RandDraws.h"
#include "TempPicture.h"
#include "WindowCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

// The floor is drawn in a few batched calls; the picture must be the one the 441 sprites
// make when drawn one by one, column by column.
namespace
{
constexpr unsigned WindowSize = 500;
// Cells on a side of the floor.
constexpr int Size = 21;

sf::Image drawSpriteBySprite(sf::RenderWindow& window, Level& level)
{
    window.clear(sf::Color(10, 60, 90));
    for (int x = 0; x < Size; ++x)
    {
        for (int y = 0; y < Size; ++y)
            window.draw(level.getTile(x, y)->m_sprite);
    }
    return capture(window);
}

sf::Image drawLevel(sf::RenderWindow& window, Level& level)
{
    window.clear(sf::Color(10, 60, 90));
    level.draw(window);
    return capture(window);
}

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    return a.getSize() == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), a.getSize().x * a.getSize().y * 4) == 0;
}

std::size_t colourCount(const sf::Image& image)
{
    std::set<sf::Uint32> colours;
    for (unsigned x = 0; x < image.getSize().x; x += 3)
    {
        for (unsigned y = 0; y < image.getSize().y; y += 3)
            colours.insert(image.getPixel(x, y).toInteger());
    }
    return colours.size();
}

// Cameras as the game has them (centred on a hero anywhere, between pixels and exactly
// half-way between them too, where pixel centres fall on the borders between texels) and one
// that shows the whole floor shrunk into the window.
std::vector<sf::View> cameras()
{
    return {
        sf::View(sf::Vector2f(250.f, 250.f), sf::Vector2f(500.f, 500.f)),
        sf::View(sf::Vector2f(512.3f, 488.7f), sf::Vector2f(500.f, 500.f)),
        sf::View(sf::Vector2f(0.f, 1000.f), sf::Vector2f(500.f, 500.f)),
        sf::View(sf::Vector2f(975.4f, 60.25f), sf::Vector2f(500.f, 500.f)),
        sf::View(sf::Vector2f(137.61f, 702.06f), sf::Vector2f(500.f, 500.f)),
        sf::View(sf::Vector2f(500.f, 500.f), sf::Vector2f(1050.f, 1050.f)),
        sf::View(sf::Vector2f(250.5f, 250.5f), sf::Vector2f(500.f, 500.f)),
        sf::View(sf::Vector2f(612.5f, 300.f), sf::Vector2f(500.f, 500.f)),
        sf::View(sf::Vector2f(333.f, 470.5f), sf::Vector2f(500.f, 500.f)),
    };
}

void expectSamePictureEverywhere(sf::RenderWindow& window, Level& level, std::size_t leastColours)
{
    for (const sf::View& camera : cameras())
    {
        SCOPED_TRACE(camera.getCenter().x);
        window.setView(camera);
        sf::Image expected = drawSpriteBySprite(window, level);
        sf::Image actual = drawLevel(window, level);
        // A picture of walls and floor, not an empty window.
        EXPECT_GE(colourCount(expected), leastColours);
        EXPECT_TRUE(samePixels(expected, actual));
    }
}

// Gives every kind of cell a picture of its own that changes from pixel to pixel, so that a
// cell drawn with the wrong picture, or with its picture shifted or turned, shows. Each file is
// new to the registry, which would otherwise hand back a picture it loaded earlier.
void usePatternedPictures(Level& level, unsigned size)
{
    for (int kind = WALL_SINGLE; kind <= FLOOR_ALT; ++kind)
    {
        sf::Image picture;
        picture.create(size, size);
        for (unsigned x = 0; x < size; ++x)
        {
            for (unsigned y = 0; y < size; ++y)
                picture.setPixel(x, y,
                                 sf::Color(static_cast<sf::Uint8>(x * 5),
                                           static_cast<sf::Uint8>(y * 5),
                                           static_cast<sf::Uint8>(kind * 14),
                                           static_cast<sf::Uint8>(255 - (x + y) % 7 * 20)));
        }
        TempPicture file;
        ASSERT_TRUE(file.write(picture));
        ASSERT_NE(level.addTile(file.path(), static_cast<TILE>(kind)), -1);
    }
}
} // namespace

TEST(LevelDraw, BatchedFloorIsTheSpritePicture)
{
    sf::RenderWindow window(sf::VideoMode(WindowSize, WindowSize), "floor");
    std::srand(5);
    Level level(window);
    level.generate();
    // The game's own pictures.
    expectSamePictureEverywhere(window, level, 2);

    usePatternedPictures(level, 50);
    level.generate();
    expectSamePictureEverywhere(window, level, 1000);

    // A new floor and a new tint both show at once.
    level.generate();
    expectSamePictureEverywhere(window, level, 1000);
    level.setColor(200, 120, 101, 255);
    expectSamePictureEverywhere(window, level, 1000);
    level.setColor(255, 255, 255, 128);
    expectSamePictureEverywhere(window, level, 1000);
}

TEST(LevelDraw, PicturesLargerThanACellKeepTheGridOrder)
{
    // Pictures that spill 5 pixels into every neighbour, partly transparent, so the order of
    // drawing shows where cells overlap. A sprite keeps the frame of the first picture it
    // gets, so the maze cells, which start with the floor picture, overlap their neighbours.
    sf::RenderWindow window(sf::VideoMode(WindowSize, WindowSize), "floor");
    std::srand(8);
    Level level(window);
    usePatternedPictures(level, 60);
    level.generate();
    expectSamePictureEverywhere(window, level, 1000);
}

TEST(LevelDraw, ConstructorLoadsPicturesAndDrawsTheTint)
{
    sf::RenderWindow window(sf::VideoMode(100, 100), "level");
    // Other tests may have registered the level's pictures already: ids are read relative to
    // the last one handed out before this level, found with a picture new to the registry.
    TempPicture probe(1, 1);
    const int lastBefore = TextureManager::addTexture(probe.path());
    ASSERT_GT(lastBefore, 0);
    const std::vector<int> values = draws(31, 4);
    std::srand(31);
    Level level(window);
    // The tint takes exactly three draws, red, green, blue.
    EXPECT_EQ(std::rand(), values[3]);
    const sf::Color tint(static_cast<sf::Uint8>(101 + values[0] % 100),
                         static_cast<sf::Uint8>(101 + values[1] % 100),
                         static_cast<sf::Uint8>(101 + values[2] % 100), 255);

    for (int floor = 0; floor < 3; ++floor)
    {
        level.generate();
        for (int x = 0; x < Size; ++x)
        {
            for (int y = 0; y < Size; ++y)
                ASSERT_EQ(level.getTile(x, y)->m_sprite.getColor(), tint);
        }
    }

    // Every kind shows its own picture. Floor is registered first: when it was new to the
    // registry (always, in a fresh process), it took the next id.
    const int floorId = TextureManager::addTexture("../resources/sprites/tile/floor.png");
    if (floorId > lastBefore)
    {
        EXPECT_EQ(floorId, lastBefore + 1);
    }
    const sf::Texture& floorPicture = TextureManager::getTexture(floorId);
    EXPECT_EQ(floorPicture.getSize(), sf::Vector2u(50, 50));
    EXPECT_EQ(level.getTile(1, 1)->m_sprite.getTexture(), &floorPicture);
    EXPECT_EQ(level.getTile(0, 0)->m_sprite.getTexture(),
              &TextureManager::getTexture(
                  TextureManager::addTexture("../resources/sprites/wall/wall_top_left.png")));
    EXPECT_EQ(level.getTile(1, 1)->m_sprite.getOrigin(), sf::Vector2f(25.f, 25.f));

    // A picture that cannot be loaded leaves the kind's picture as it was.
    EXPECT_EQ(level.addTile("../resources/sprites/tile/missing.png", FLOOR), -1);
    level.generate();
    EXPECT_EQ(level.getTile(1, 1)->m_sprite.getTexture(), &floorPicture);

    level.setColor(256 + 10, 20, 30, 40);
    EXPECT_EQ(level.getTile(4, 4)->m_sprite.getColor(), sf::Color(10, 20, 30, 40));
}
