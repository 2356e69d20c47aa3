#ifndef CAVERNWRIGHT_BESTRUNSAMPLES_H
#define CAVERNWRIGHT_BESTRUNSAMPLES_H

#include "BestRun.h"

#include <cstdint>
#include <ostream>

// Best runs as the tests of their text, their file and their table write them.

// How a failing check shows a best run.
inline void PrintTo(const BestRun& bestRun, std::ostream* out)
{
    *out << "floor " << bestRun.floor << ", " << bestRun.kills << " kills, " << bestRun.date
         << ", seed " << bestRun.seed;
}

// A finished run reaching floor with kills, on seed, ended on date.
inline BestRun run(int floor, int kills, std::uint32_t seed = 7, const char* date = "2026-12-15")
{
    return BestRun{floor, kills, date, seed};
}

// A best-run file as the game writes it, with a warrior's and a thief's best run.
inline const char* const GoodFile = "cavernwright-records 1\n"
                                    "warrior floor=7 kills=42 date=2026-12-15 seed=3141592653\n"
                                    "thief floor=2 kills=0 date=2024-02-29 seed=0\n"
                                    "end\n";

#endif
