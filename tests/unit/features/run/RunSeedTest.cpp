// The seed of a run decides what rand() draws in it: the same seed, the same run.
#include "RunSeed.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// The next draws of rand(), as a floor would take them.
std::vector<int> nextDraws()
{
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(std::rand());
    return draws;
}

std::vector<int> drawsAfterSeeding(unsigned seed)
{
    std::srand(seed);
    return nextDraws();
}
} // namespace

TEST(RunSeed, AFixedSeedStartsEveryRunOnIt)
{
    for (std::uint32_t seed : {0u, 19u, 4294967295u})
    {
        SCOPED_TRACE(seed);
        RunSeed runSeed;
        runSeed.fix(seed);
        std::srand(1);
        EXPECT_EQ(runSeed.startRun(), seed);
        EXPECT_EQ(runSeed.current(), seed);
        const std::vector<int> first = nextDraws();
        EXPECT_EQ(first, drawsAfterSeeding(seed));
        // Whatever was drawn since, the next run draws the same again.
        EXPECT_EQ(runSeed.startRun(), seed);
        EXPECT_EQ(nextDraws(), first);
    }
}

TEST(RunSeed, WithoutAFixedSeedEachRunDrawsItsOwn)
{
    RunSeed runSeed;
    EXPECT_EQ(runSeed.current(), 0u) << "before the first run";
    std::srand(2026);
    const std::uint32_t expected = static_cast<std::uint32_t>(std::rand());
    std::srand(2026);
    const std::uint32_t first = runSeed.startRun();
    EXPECT_EQ(first, expected) << "the seed is the next draw of rand()";
    EXPECT_EQ(runSeed.current(), first);
    // rand() is seeded with it: the run's draws are those of its seed, so it can be replayed.
    const std::vector<int> run = nextDraws();
    EXPECT_EQ(run, drawsAfterSeeding(first));

    std::srand(2027);
    const std::uint32_t second = runSeed.startRun();
    EXPECT_NE(second, first);
    EXPECT_EQ(runSeed.current(), second);
    const std::vector<int> next = nextDraws();
    EXPECT_EQ(next, drawsAfterSeeding(second));
}
