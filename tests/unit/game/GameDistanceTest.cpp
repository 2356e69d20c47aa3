// The distance the rules measure between two points, which decides which enemies hunt the hero.
#include "Game.h"

#include <gtest/gtest.h>

TEST(GameDistance, IsEuclidean)
{
    EXPECT_DOUBLE_EQ(Game::calculateDistance({0, 0}, {3, 4}), 5.0);
    EXPECT_DOUBLE_EQ(Game::calculateDistance({50, 250}, {50, 50}), 200.0);
    EXPECT_DOUBLE_EQ(Game::calculateDistance({-1, -1}, {-1, -1}), 0.0);
}
