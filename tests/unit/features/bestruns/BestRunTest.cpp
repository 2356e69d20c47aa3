// How best runs rank.
#include "BestRun.h"

#include "BestRunSamples.h"

#include <gtest/gtest.h>

// One floor deeper outweighs 99 kills, kills settle equal floors, and a full tie beats nothing,
// whatever its seed or date.
TEST(BestRun, RanksDeeperRunsFirstThenMoreKills)
{
    EXPECT_TRUE(run(3, 0).beats(run(2, 99)));
    EXPECT_TRUE(run(3, 10).beats(run(3, 9)));
    EXPECT_FALSE(run(3, 10).beats(run(3, 10, 8, "2027-01-01")));
    EXPECT_FALSE(run(2, 99).beats(run(3, 0)));
}
