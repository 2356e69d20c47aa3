/*
 * Times two route finders, a reference and the game's own, on the same kinds of query. Each is
 * handed as a FindRoute pointer to two shared bodies: one steps through a list of nearby cell
 * pairs built once, the other sends a crowd of enemies to one hero. Floors, cells and queries are
 * prepared before the timed loops, so the searches make up nearly all of what is measured.
 */
#include "Level.h"
#include "PathSearch.h"
#include "ReferencePathSearch.h"
#include "SeededFloor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

// The game searches only for enemies closer than this to the hero.
namespace
{
constexpr float SearchRadius = 200.f;

using FindRoute = void (*)(Level&, sf::Vector2f, sf::Vector2f, std::vector<sf::Vector2f>&);

float distance(sf::Vector2f a, sf::Vector2f b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::vector<sf::Vector2f> floorCentres(Level& level)
{
    std::vector<sf::Vector2f> centres;
    for (int x = 0; x < 21; ++x)
    {
        for (int y = 0; y < 21; ++y)
        {
            if (level.isFloor(level.getTile(x, y)))
                centres.push_back(level.getActualTileLocation(x, y));
        }
    }
    return centres;
}

// Every ordered pair of distinct floor cells less than the search radius apart, on a few
// seeded floors.
struct NearbyPairs
{
    NearbyPairs()
    {
        for (unsigned seed = 1; seed <= 8; ++seed)
        {
            levels.push_back(seededFloor(seed));
            Level& level = *levels.back();
            std::vector<sf::Vector2f> centres = floorCentres(level);
            for (sf::Vector2f from : centres)
            {
                for (sf::Vector2f to : centres)
                {
                    // The test is strict: cells 120 apart in x and 160 in y are exactly 200 apart
                    // and left out. Both loops run over the whole list, so a pair kept one way is
                    // kept the other way too.
                    if (from != to && distance(from, to) < SearchRadius)
                        pairs.push_back(Pair{&level, from, to});
                }
            }
        }
    }

    struct Pair
    {
        Level* level;
        sf::Vector2f from;
        sf::Vector2f to;
    };

    // Owned through pointers because each Pair keeps a bare Level*: when this vector grows, the
    // pointers move but the levels stay where they are.
    std::vector<std::unique_ptr<Level>> levels;
    std::vector<Pair> pairs;
};

NearbyPairs& nearbyPairs()
{
    // Built on the first call and kept until exit, so both finders meet the same pairs and
    // repeated runs don't build them again.
    static NearbyPairs pairs;
    return pairs;
}

void searchBetweenNearbyCells(benchmark::State& state, FindRoute findRoute)
{
    NearbyPairs& nearby = nearbyPairs();
    std::vector<sf::Vector2f> steps;
    std::size_t next = 0;
    for (auto _ : state)
    {
        const NearbyPairs::Pair& pair = nearby.pairs[next];
        findRoute(*pair.level, pair.from, pair.to, steps);
        benchmark::DoNotOptimize(steps.data());
        // Wraps round: three pairs are visited 0, 1, 2, 0. The list must hold at least one pair.
        next = (next + 1) % nearby.pairs.size();
    }
    state.counters["pairs"] = static_cast<double>(nearby.pairs.size());
}

// One frame of floor F at its fullest: 10F + 9 enemies on random floor cells near the hero,
// each searching its way to the hero.
void searchOneFrame(benchmark::State& state, FindRoute findRoute)
{
    const int floorNumber = static_cast<int>(state.range(0));
    const int enemyCount = 10 * floorNumber + 9;

    auto level = seededFloor(static_cast<unsigned>(floorNumber));
    std::vector<sf::Vector2f> centres = floorCentres(*level);
    sf::Vector2f hero = centres[static_cast<std::size_t>(std::rand()) % centres.size()];
    std::vector<sf::Vector2f> near;
    for (sf::Vector2f centre : centres)
    {
        // The hero's own cell passes at distance 0, so near has at least one entry, and an enemy
        // may start on the goal itself.
        if (distance(centre, hero) < SearchRadius)
            near.push_back(centre);
    }
    std::vector<sf::Vector2f> enemies;
    // Cells are drawn with repeats: floor 60 asks for 609 enemies, more than the 441 tiles of the
    // grid.
    for (int i = 0; i < enemyCount; ++i)
        enemies.push_back(near[static_cast<std::size_t>(std::rand()) % near.size()]);

    std::vector<std::vector<sf::Vector2f>> steps(enemies.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < enemies.size(); ++i)
            findRoute(*level, enemies[i], hero, steps[i]);
        // Makes the compiler assume the routes in memory are read, so it can't drop the writes.
        benchmark::ClobberMemory();
    }
    state.counters["enemies"] = enemyCount;
    // The rate multiplies the enemies by the iterations and divides by the time; inverted, it is
    // seconds per search. A 190 µs frame with 19 enemies gives 10 µs.
    state.counters["ns_per_search"] = benchmark::Counter(
        static_cast<double>(enemyCount),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_NearbySearch_Reference(benchmark::State& state)
{
    searchBetweenNearbyCells(state, referenceFindRoute);
}
void BM_NearbySearch_Game(benchmark::State& state)
{
    searchBetweenNearbyCells(state, PathSearch::findRoute);
}
void BM_FrameSearches_Reference(benchmark::State& state)
{
    searchOneFrame(state, referenceFindRoute);
}
void BM_FrameSearches_Game(benchmark::State& state)
{
    searchOneFrame(state, PathSearch::findRoute);
}
} // namespace

BENCHMARK(BM_NearbySearch_Reference);
BENCHMARK(BM_NearbySearch_Game);
BENCHMARK(BM_FrameSearches_Reference)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSearches_Game)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);
