// A long seeded session played by random keys: the game's invariants hold after every frame
// through runs, descents and deaths.
#include "GameSoak.h"

#include <gtest/gtest.h>

TEST(GameSoak, ShortSeededSessionKeepsItsInvariants)
{
    sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright", sf::Style::Close);
    for (unsigned int seed : {7u, 2024u})
    {
        GameSoak soak(window, seed, 6);
        for (int i = 0; i < 4000; ++i)
            if (!soak.step(1.f / 60.f, i % 50 == 0))
                break;
        const GameSoak::Report& report = soak.report();
        EXPECT_EQ(report.failure, "") << "seed " << seed;
        EXPECT_EQ(report.frames, 4000);
        // The session went through runs, floors, kills and deaths.
        EXPECT_GE(report.runs, 2) << "seed " << seed;
        EXPECT_GE(report.deaths, 1) << "seed " << seed;
        EXPECT_GE(report.deepestFloor, 3) << "seed " << seed;
        EXPECT_GT(report.kills, 30) << "seed " << seed;
    }
    m_track.stop();
}
