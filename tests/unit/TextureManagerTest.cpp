/*
 * Checks a registry of textures reached through static calls: a path goes in, an id comes out, and
 * the id leads to a texture that stays at one address until it is removed. Successful and failed
 * loads draw on one counter, so the ids expected depend on the calls made earlier in the same
 * process. The picture paths are relative, so the tests must run from a directory beside
 * resources.
 */
#include "TextureManager.h"

#include <gtest/gtest.h>

#include <fstream>

// Every test runs in a process of its own, so each one sees a fresh registry.
namespace
{
const char* const Floor = "../resources/sprites/tile/floor.png";
const char* const Wall = "../resources/sprites/wall/wall_single.png";
} // namespace

TEST(TextureManager, IdsCountSuccessesAndFailuresAlike)
{
    EXPECT_EQ(TextureManager::addTexture(Floor), 1);
    EXPECT_EQ(TextureManager::addTexture("../resources/no/such/picture.png"), -1);
    // The failure answered -1 but still used up number 2, so the next success gets 3.
    EXPECT_EQ(TextureManager::addTexture(Wall), 3);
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
    const char* path = "corrupt.png";
    {
        std::ofstream out(path, std::ios::binary);
        out << "\x89PNG this is not a picture at all";
    }
    EXPECT_EQ(TextureManager::addTexture(path), -1);
    {
        // Opening for output empties the file, so the picture replaces the garbage; leaving the
        // scope closes it before the load.
        std::ofstream out(path, std::ios::binary);
        std::ifstream in(Floor, std::ios::binary);
        out << in.rdbuf();
    }
    EXPECT_EQ(TextureManager::addTexture(path), 2);
    std::remove(path);
}

TEST(TextureManager, UnknownIdsGiveOneEmptyTexture)
{
    sf::Texture& missing = TextureManager::getTexture(-1);
    EXPECT_EQ(missing.getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(&TextureManager::getTexture(42), &missing);

    int id = TextureManager::addTexture(Floor);
    TextureManager::removeTexture(999);
    EXPECT_EQ(TextureManager::getTexture(id).getSize(), sf::Vector2u(50, 50));
    TextureManager::removeTexture(id);
    EXPECT_EQ(&TextureManager::getTexture(id), &missing);
}
