/*
 * Checks PathSearch::findRoute in three ways: waypoint by waypoint against a reference search, by
 * length and shape against step counts taken from the floor, and on a small corridor with routes
 * written out by hand. A route lists the centres of the cells to step on, without the start and
 * ending on the goal; it is empty when there is nowhere to go or no way there. The output vector
 * is filled with stale points before each search, so a search that appends to it or leaves it
 * alone fails. Floors and positions come from rand(), so the order of the calls decides which
 * cases are tried.
 */
#include "PathSearch.h"
#include "Level.h"

#include "FloorSteps.h"
#include "ReferencePathSearch.h"
#include "SeededFloor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
constexpr int Size = 21;

// Also used with cells off the grid: centre(-3, 4) is (-150, 200).
sf::Vector2f centre(int x, int y)
{
    return sf::Vector2f(50.f * static_cast<float>(x), 50.f * static_cast<float>(y));
}

// A position somewhere inside cell (x, y), not only its centre.
sf::Vector2f somewhereIn(int x, int y)
{
    // Offsets run from -25 to 24. The lower edge belongs to the cell and the upper one, +25, to
    // the next, so the position never leaves (x, y).
    return centre(x, y) + sf::Vector2f(static_cast<float>(std::rand() % 50 - 25),
                                       static_cast<float>(std::rand() % 50 - 25));
}

// Runs both searches from the same stale waypoints and expects the same route.
void expectSameRoute(Level& level, sf::Vector2f from, sf::Vector2f to)
{
    // The two lists start with different points, so they would differ if either search kept its
    // old contents.
    std::vector<sf::Vector2f> expected{sf::Vector2f(-1.f, -1.f)};
    std::vector<sf::Vector2f> actual{sf::Vector2f(-2.f, -2.f), sf::Vector2f(-3.f, -3.f)};
    referenceFindRoute(level, from, to, expected);
    PathSearch::findRoute(level, from, to, actual);
    // Order and every waypoint count, so among equally short routes both searches must pick the
    // same one. A failure leaves only this helper; the caller goes on with the next pair.
    ASSERT_EQ(actual, expected) << "from " << from.x << ", " << from.y << " to " << to.x << ", "
                                << to.y;
}
} // namespace

// The game's search against the plain list-scanning one, on many floors: every pair of cells
// closer than the distance at which enemies hunt, plus random pairs over the whole grid, walls
// and cut-off cells included.
TEST(PathSearch, RoutesMatchTheListScanningSearch)
{
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        auto level = seededFloor(seed);

        // Wall a floor cell in on all four sides: it cannot be reached, nor left.
        int sealedX = 0;
        // Zero in sealedX also means "none found yet" and ends both loops once it changes. That
        // works because the search starts at column 2.
        int sealedY = 0;
        // Staying within 2 to 18 keeps all four neighbours inside the ring, so walling them in
        // never touches a null cell.
        for (int x = 2; x < Size - 2 && sealedX == 0; ++x)
        {
            for (int y = 2; y < Size - 2 && sealedX == 0; ++y)
            {
                if (level->isFloor(level->getTile(x, y)) &&
                    (x + y + static_cast<int>(seed)) % 7 == 0)
                {
                    sealedX = x;
                    sealedY = y;
                }
            }
        }
        ASSERT_NE(sealedX, 0);
        for (auto offset :
             {sf::Vector2i(0, -1), sf::Vector2i(1, 0), sf::Vector2i(0, 1), sf::Vector2i(-1, 0)})
            level->getTile(sealedX + offset.x, sealedY + offset.y)->m_type = WALL_SINGLE;

        for (int fromX = 0; fromX < Size; ++fromX)
        {
            for (int fromY = 0; fromY < Size; ++fromY)
            {
                for (int dx = -4; dx <= 4; ++dx)
                {
                    for (int dy = -4; dy <= 4; ++dy)
                    {
                        // Keeps goals less than 4 cells, or 200 units, away: (2, 3) gives 13 and
                        // stays, (0, 4) gives 16 and is left out. The start's own cell is among
                        // the goals.
                        if (dx * dx + dy * dy >= 16 || !level->getTile(fromX + dx, fromY + dy))
                            continue;
                        expectSameRoute(*level, somewhereIn(fromX, fromY),
                                        somewhereIn(fromX + dx, fromY + dy));
                    }
                }
            }
        }

        for (int i = 0; i < 300; ++i)
        {
            expectSameRoute(*level, somewhereIn(std::rand() % Size, std::rand() % Size),
                            somewhereIn(std::rand() % Size, std::rand() % Size));
        }
        // Random pairs may miss these cases, so they are run by name: a goal that cannot be
        // reached, a start that cannot be left, and a start and a goal off the grid.
        expectSameRoute(*level, centre(1, 1), centre(sealedX, sealedY));
        expectSameRoute(*level, centre(sealedX, sealedY), centre(1, 1));
        expectSameRoute(*level, centre(-3, 4), centre(1, 1));
        expectSameRoute(*level, centre(1, 1), centre(25, 4));
    }
}

TEST(PathSearch, RouteIsAShortestWalkEndingOnTheGoal)
{
    for (unsigned seed = 1; seed <= 5; ++seed)
    {
        SCOPED_TRACE(seed);
        auto level = seededFloor(seed);
        for (int i = 0; i < 40; ++i)
        {
            sf::Vector2f from = level->getRandomSpawnLocation();
            Tile* start = level->getTile(from);
            // Maps each cell that can be reached from the start to its number of steps; a cell
            // missing from it has no route.
            auto counts = floorStepCounts(*level, start->m_columnIndex, start->m_rowIndex);
            for (int x = 0; x < Size; ++x)
            {
                for (int y = 0; y < Size; ++y)
                {
                    std::vector<sf::Vector2f> steps{from};
                    PathSearch::findRoute(*level, from, centre(x, y), steps);
                    auto found = counts.find({x, y});
                    // A wall or an unreachable goal must give an empty route, not the nearest
                    // approach.
                    if (!level->isFloor(level->getTile(x, y)) || found == counts.end())
                    {
                        EXPECT_TRUE(steps.empty()) << x << ", " << y;
                        continue;
                    }
                    // One waypoint per step, with the start left out, so the size of the route is
                    // the length of the shortest walk.
                    ASSERT_EQ(static_cast<int>(steps.size()), found->second) << x << ", " << y;
                    // The goal is the start's own cell; back() must not be called on an empty
                    // vector.
                    if (steps.empty())
                        continue;
                    EXPECT_EQ(steps.back(), centre(x, y));
                    sf::Vector2f previous = from;
                    for (sf::Vector2f step : steps)
                    {
                        EXPECT_NE(step, from);
                        EXPECT_TRUE(level->isFloor(level->getTile(step)));
                        // Exactly one cell across or down: a diagonal step would give 100 and a
                        // repeated waypoint 0. The exact comparison works because centres are
                        // whole multiples of 50.
                        EXPECT_EQ(std::abs(step.x - previous.x) + std::abs(step.y - previous.y),
                                  50.f);
                        previous = step;
                    }
                }
            }
        }
    }
}

TEST(PathSearch, ShortAndImpossibleRoutes)
{
    // A hand-made floor: one corridor along row 1 from column 1 to 5, the rest wall.
    auto floor = seededFloor(3);
    Level& level = *floor;
    setEveryCell(level, WALL_SINGLE);
    for (int x = 1; x <= 5; ++x)
        level.getTile(x, 1)->m_type = FLOOR;

    struct Case
    {
        const char* what;
        sf::Vector2f from;
        sf::Vector2f to;
        std::vector<sf::Vector2f> steps;
    };
    // Positions count by cell: (70, 30) still lies in cell (1, 1), and (100, 60) in (2, 1). A
    // start inside a wall is allowed as long as a floor cell lies next to it, while a goal inside
    // a wall never is. -80 falls in column or row -1, and 1100 in row 22.
    const std::vector<Case> cases = {
        {"same cell", {50.f, 50.f}, {70.f, 30.f}, {}},
        {"next cell", {50.f, 50.f}, {100.f, 60.f}, {centre(2, 1)}},
        {"along the corridor",
         {60.f, 40.f},
         {250.f, 50.f},
         {centre(2, 1), centre(3, 1), centre(4, 1), centre(5, 1)}},
        {"goal in a wall", {50.f, 50.f}, centre(3, 2), {}},
        {"start in a wall next to the corridor",
         centre(3, 2),
         centre(5, 1),
         {centre(3, 1), centre(4, 1), centre(5, 1)}},
        {"start in a wall out of reach", centre(10, 10), centre(5, 1), {}},
        {"start off the grid", {-80.f, 50.f}, centre(2, 1), {}},
        {"goal off the grid", centre(1, 1), {50.f, -80.f}, {}},
        {"both off the grid", {-80.f, 50.f}, {50.f, 1100.f}, {}},
    };
    for (const Case& c : cases)
    {
        // Cases that expect no steps pass only if the search clears these points.
        std::vector<sf::Vector2f> steps{sf::Vector2f(1.f, 2.f), sf::Vector2f(3.f, 4.f)};
        PathSearch::findRoute(level, c.from, c.to, steps);
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}
