/*
 * Ranking ignores date and seed, so two unequal runs may neither beat the other.
 */
#include "BestRun.h"

bool BestRun::beats(const BestRun& other) const
{
    if (floor != other.floor)
        return floor > other.floor;
    return kills > other.kills;
}

bool BestRun::operator==(const BestRun& other) const
{
    return floor == other.floor && kills == other.kills && date == other.date && seed == other.seed;
}
