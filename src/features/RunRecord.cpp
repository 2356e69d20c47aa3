/*
 * Ranks runs by floor and then by kills, while equality also compares date and seed.
 */
#include "RunRecord.h"

bool RunRecord::beats(const RunRecord& other) const
{
    if (floor != other.floor)
        return floor > other.floor;
    return kills > other.kills;
}

bool RunRecord::operator==(const RunRecord& other) const
{
    return floor == other.floor && kills == other.kills && date == other.date && seed == other.seed;
}
