#ifndef CAVERNWRIGHT_RUNSEED_H
#define CAVERNWRIGHT_RUNSEED_H

#include <cstdint>
#include <optional>

// The seed of a run. rand() is drawn only when a floor is made (its maze, rooms, enemies and
// track), so seeding rand() with one number as a run starts decides every floor of the run,
// whatever the player does: the same seed plays the same run again.
class RunSeed
{
public:
    // Every run of the session uses seed, as the player asked on the command line.
    void fix(std::uint32_t seed);

    // A run starts: takes its seed, the fixed one or else one more draw of rand(), and seeds
    // rand() with it. Returns the seed.
    std::uint32_t startRun();

    // A recorded run is played back: seeds rand() with its seed, which this session's fixed
    // seed does not change.
    void replay(std::uint32_t seed);

    // The seed of the current or last run.
    std::uint32_t current() const { return m_current; }

private:
    std::optional<std::uint32_t> m_fixed;
    std::uint32_t m_current = 0;
};

#endif
