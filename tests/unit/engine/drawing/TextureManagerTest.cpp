#include "TextureManager.h"

#include "TempPicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The registry lives as long as the process, and other tests have registered pictures before
// these run: every id below is taken relative to what the registry has already handed out,
// and every file that must be new to it is a fresh temporary one.
namespace
{
const char* const Floor = "../resources/sprites/tile/floor.png";
const char* const Wall = "../resources/sprites/wall/wall_single.png";

// The last id the registry has handed out, found by registering a picture it has never seen.
int lastIdHandedOut()
{
    TempPicture probe(1, 1);
    return TextureManager::addTexture(probe.path());
}
} // namespace

TEST(TextureManager, IdsCountSuccessesAndFailuresAlike)
{
    TempPicture first(4, 4);
    TempPicture second(4, 4);
    const int id = TextureManager::addTexture(first.path());
    EXPECT_GT(id, 0);
    EXPECT_EQ(TextureManager::addTexture("../resources/no/such/picture.png"), -1);
    EXPECT_EQ(TextureManager::addTexture(second.path()), id + 2);
}

// Numbering starts at 1 in a fresh process. The statement runs in a new run of this program
// (not a copy of this process), where nothing has been registered yet.
TEST(TextureManager, AFreshRunNumbersFromOne)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int floor = TextureManager::addTexture(Floor);
            const int missing = TextureManager::addTexture("../resources/no/such/picture.png");
            const int wall = TextureManager::addTexture(Wall);
            std::fprintf(stderr, "ids %d %d %d\n", floor, missing, wall);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "ids 1 -1 3");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(TextureManager, SamePathLoadsOnceAndKeepsItsTexture)
{
    int id = TextureManager::addTexture(Floor);
    sf::Texture* first = &TextureManager::getTexture(id);
    EXPECT_EQ(TextureManager::addTexture(Floor), id);
    EXPECT_EQ(&TextureManager::getTexture(id), first);
    EXPECT_EQ(first->getSize(), sf::Vector2u(50, 50));

    // Another spelling of the same file is another entry.
    EXPECT_NE(TextureManager::addTexture("../resources/sprites/tile/../tile/floor.png"), id);
}

TEST(TextureManager, FailedPathIsTriedAgainWithANewNumber)
{
    const int last = lastIdHandedOut();
    TempPicture picture;
    picture.writeGarbage();
    EXPECT_EQ(TextureManager::addTexture(picture.path()), -1);
    ASSERT_TRUE(picture.writePicture(6, 3));
    EXPECT_EQ(TextureManager::addTexture(picture.path()), last + 2);
    EXPECT_EQ(TextureManager::getTexture(last + 2).getSize(), sf::Vector2u(6, 3));
}

TEST(TextureManager, UnknownIdsGiveOneEmptyTexture)
{
    sf::Texture& missing = TextureManager::getTexture(-1);
    EXPECT_EQ(missing.getSize(), sf::Vector2u(0, 0));
    const int neverHandedOut = lastIdHandedOut() + 1;
    EXPECT_EQ(&TextureManager::getTexture(neverHandedOut), &missing);

    TempPicture picture(7, 5);
    int id = TextureManager::addTexture(picture.path());
    ASSERT_EQ(id, neverHandedOut);
    TextureManager::removeTexture(id + 1);
    TextureManager::removeTexture(-1);
    EXPECT_EQ(TextureManager::getTexture(id).getSize(), sf::Vector2u(7, 5));
    TextureManager::removeTexture(id);
    EXPECT_EQ(&TextureManager::getTexture(id), &missing);
}
