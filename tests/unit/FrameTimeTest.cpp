#include "Game.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FrameTime, IsTheMeasuredStepWithinItsBounds)
{
    struct Case
    {
        float previous, now, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.0f, 1.016f, 0.016f},  // an ordinary frame
        {2.0f, 2.0f, 0.0f},      // no time at all
        {3.0f, 2.5f, 0.0f},      // never backwards
        {0.0f, nan, 0.0f},       // not a number
        {1.0f, 1.1f, 0.1f},      // just at the cap
        {1.0f, 31.0f, 0.1f},     // a stall of half a minute
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Game::frameTime(c.previous, c.now), c.expected, 1e-6f)
            << c.previous << " -> " << c.now;
}
