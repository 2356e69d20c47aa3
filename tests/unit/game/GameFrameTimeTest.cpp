// The step of a frame that the loop gives the rules: the time measured between two frames,
// never backwards and never longer than the cap.
#include "Game.h"

#include <gtest/gtest.h>

#include <SFML/System/Time.hpp>

namespace
{
sf::Time at(sf::Int64 seconds, sf::Int64 microseconds = 0)
{
    return sf::microseconds(seconds * 1000000 + microseconds);
}
} // namespace

TEST(GameFrameTime, IsTheMeasuredStepWithinItsBounds)
{
    const sf::Int64 day = 24 * 3600;
    struct Case
    {
        sf::Time previous, now;
        float expected;
    };
    const Case cases[] = {
        {at(1), at(1, 16000), 0.016f}, // an ordinary frame
        {at(2), at(2), 0.0f},          // no time at all
        {at(3), at(2, 500000), 0.0f},  // never backwards
        {at(1), at(1, 100000), 0.1f},  // just at the cap
        {at(1), at(31), 0.1f},         // a stall of half a minute
        // Days after the start a frame keeps its length to the microsecond, where float
        // seconds since the start would round it to 0 or to steps of several milliseconds.
        {at(day), at(day, 16667), 0.016667f},                         // a day
        {at(3 * day + 5, 999990), at(3 * day + 6, 16657), 0.016667f}, // three days, across a second
        {at(30 * day, 3), at(30 * day, 1003), 0.001f},                // a month, a very short frame
        {at(30 * day), at(30 * day, 99999), 0.099999f},               // a month, just under the cap
        {at(30 * day), at(31 * day), 0.1f},                           // a stall of a day
        {at(3 * day, 20000), at(3 * day), 0.0f}, // days in, still never backwards
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Game::frameTime(c.previous, c.now), c.expected, 1e-7f)
            << c.previous.asMicroseconds() << " us -> " << c.now.asMicroseconds() << " us";
}
