#ifndef CAVERNWRIGHT_BESTRUN_H
#define CAVERNWRIGHT_BESTRUN_H

#include "HeroClasses.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

// One finished run, as the best runs keep it.
struct BestRun
{
    // The deepest floor reached; the first floor is 1.
    int floor;
    // Enemies killed in the whole run.
    int kills;
    // The day the run ended, in UTC, as "2026-12-15".
    std::string date;
    // The seed the run was played on.
    std::uint32_t seed;

    // Whether this run ranks above other: deeper, or as deep with more enemies killed. A run
    // that only equals the other does not.
    bool beats(const BestRun& other) const;

    bool operator==(const BestRun& other) const;
    bool operator!=(const BestRun& other) const { return !(*this == other); }
};

// As many as the classes of the class table.
constexpr std::size_t BestRunClassCount = std::size(HeroClasses);

// The best run of each class, indexed by HERO_CLASS; empty for a class never played.
using BestRuns = std::array<std::optional<BestRun>, BestRunClassCount>;

#endif
