// The floor as the rules see it: its grid, its generation from rand() and its walls, on floors
// without pictures, so that none of these tests needs a display.
#include "Level.h"

#include "FloorSteps.h"
#include "RandDraws.h"
#include "SeededFloor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// The generation steps, one at a time.
struct LevelSteps
{
    // Carves rooms from whatever rand() gives next, so a test can seed the draws itself, without
    // the maze draws that generate() makes first.
    static void createRooms(Level& level, int count) { level.createRooms(count); }
    // Reshapes the walls in place from their neighbours, which lets a test lay out cells by hand
    // and then check the kinds they turn into.
    static void calculateWalls(Level& level) { level.calculateWalls(); }
};

namespace
{
// Columns and rows run from 0 to 20. The outer ring therefore has even coordinates, and the maze's
// always-open cells sit at the odd ones, 1 to 19.
constexpr int Size = 21;

// Relies on the enum keeping the wall kinds together between these two values.
bool isWallKind(TILE type)
{
    return type >= WALL_SINGLE && type <= WALL_INTERSECTION;
}

// Lists the grid column by column, so that two floors, or one floor before and after a step,
// compare with a single ==.
std::vector<TILE> kinds(Level& level)
{
    std::vector<TILE> result;
    for (int x = 0; x < Size; ++x)
    {
        for (int y = 0; y < Size; ++y)
            result.push_back(level.getTile(x, y)->m_type);
    }
    return result;
}

// The kind the wall at (x, y) must have: the mask of its wall neighbours inside the grid.
int wallMask(Level& level, int x, int y)
{
    // A neighbour off the grid counts as open, so ring walls do not join outwards. Everything but
    // FLOOR counts as a wall, FLOOR_ALT included.
    auto wall = [&level](int cx, int cy)
    {
        Tile* tile = level.getTile(cx, cy);
        return tile != nullptr && tile->m_type != FLOOR;
    };
    // Left adds 8, below 4, right 2 and above 1. The corner (0, 0) has walls to its right and
    // below, which gives 2 + 4 = 6; a wall joined on all four sides gives 15. The result is
    // compared directly with TILE values, so the order of the wall kinds in the enum must match
    // these masks.
    return (wall(x - 1, y) ? 8 : 0) + (wall(x, y + 1) ? 4 : 0) + (wall(x + 1, y) ? 2 : 0) +
           (wall(x, y - 1) ? 1 : 0);
}

} // namespace

// Cell (x, y) is centred on (50x, 50y) and reaches 25 to each side, so cell 1 covers 25 up to, but
// not including, 75.
TEST(Level, CoordinatesAndCellLookup)
{
    Level level;
    EXPECT_EQ(level.getSize(), sf::Vector2u(21, 21));
    std::srand(3);
    level.generate();
    EXPECT_EQ(level.getSize(), sf::Vector2u(21, 21));
    EXPECT_EQ(level.getActualTileLocation(1, 1), sf::Vector2f(50.f, 50.f));
    EXPECT_EQ(level.getActualTileLocation(20, 7), sf::Vector2f(1000.f, 350.f));

    struct Case
    {
        sf::Vector2f position;
        int x;
        int y;
    };
    // The results fit adding 25, dividing by 50 and dropping the fraction: 74.9 gives 99.9 / 50,
    // column 1, while 75 gives 100 / 50, column 2. Dropping the fraction rounds towards zero, so
    // -70 gives -45 / 50, still column 0. Column 0 thus reaches out to just short of -75.
    const Case cases[] = {
        {{50.f, 50.f}, 1, 1},         {{74.9f, 74.9f}, 1, 1},  {{75.f, 75.f}, 2, 2},
        {{-70.f, 0.f}, 0, 0},         {{-74.9f, 24.9f}, 0, 0}, {{25.f, -25.f}, 1, 0},
        {{1024.9f, 1024.9f}, 20, 20},
    };
    for (const Case& c : cases)
    {
        // Compares pointers: both lookups must return the very same cell, not merely one of the
        // same kind.
        EXPECT_EQ(level.getTile(c.position), level.getTile(c.x, c.y))
            << c.position.x << ", " << c.position.y;
        EXPECT_EQ(level.getTile(c.x, c.y)->m_columnIndex, c.x);
        EXPECT_EQ(level.getTile(c.x, c.y)->m_rowIndex, c.y);
    }

    // The first positions past each edge: -75 gives column or row -1, and 1025 gives 21.
    for (sf::Vector2f outside : {sf::Vector2f(-75.f, 0.f), sf::Vector2f(0.f, -75.f),
                                 sf::Vector2f(1025.f, 500.f), sf::Vector2f(500.f, 1025.f)})
        EXPECT_EQ(level.getTile(outside), nullptr) << outside.x << ", " << outside.y;
    EXPECT_EQ(level.getTile(-1, 0), nullptr);
    EXPECT_EQ(level.getTile(0, 21), nullptr);
    // Off the grid behaves like wall: solid, and a null cell is not floor.
    EXPECT_TRUE(level.isSolid(-1, 5));
    EXPECT_TRUE(level.isSolid(21, 5));
    EXPECT_FALSE(level.isFloor(nullptr));
}

// Generated floors hold only FLOOR and wall kinds, so an alternative floor cell and an empty one
// are put in by hand to cover those kinds too.
TEST(Level, SolidIsExactlyNotFloor)
{
    auto floor = seededFloor(3);
    Level& level = *floor;
    level.getTile(1, 1)->m_type = FLOOR_ALT;
    level.getTile(2, 2)->m_type = EMPTY;
    for (int x = 0; x < Size; ++x)
    {
        // Both sides are bools, so "not equal" means that exactly one of them holds for each cell.
        for (int y = 0; y < Size; ++y)
            EXPECT_NE(level.isSolid(x, y), level.isFloor(level.getTile(x, y))) << x << ", " << y;
    }
    EXPECT_TRUE(level.isFloor(level.getTile(1, 1)));
    EXPECT_FALSE(level.isFloor(level.getTile(2, 2)));
}

// Building a level counts nothing; each generate() adds one, and reset() takes the count back to 0
// so that the next floor is number 1 again.
TEST(Level, FloorCounterCountsGenerationsUntilReset)
{
    Level level;
    EXPECT_EQ(level.getRoomNumber(), 0);
    std::srand(3);
    level.generate();
    EXPECT_EQ(level.getRoomNumber(), 1);
    level.generate();
    EXPECT_EQ(level.getRoomNumber(), 2);
    level.reset();
    EXPECT_EQ(level.getRoomNumber(), 0);
    level.generate();
    EXPECT_EQ(level.getRoomNumber(), 1);
}

TEST(Level, SpawnLocationIsTheCentreOfAFloorCell)
{
    auto level = seededFloor(7);
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < 300; ++i)
    {
        sf::Vector2f spawn = level->getRandomSpawnLocation();
        Tile* tile = level->getTile(spawn);
        // Must stop the test here, since the next line dereferences the tile. A position off the
        // grid gives a null tile, for which isFloor() is false.
        ASSERT_TRUE(level->isFloor(tile));
        // Turning the cell back into a position gives its centre, so a spawn anywhere else in the
        // cell fails.
        EXPECT_EQ(spawn, level->getActualTileLocation(tile->m_columnIndex, tile->m_rowIndex));
        seen.insert({spawn.x, spawn.y});
    }
    // An even choice among 199 floor cells would reach about 155 of them in 300 tries. The bound
    // leaves room for chance but catches a choice that keeps to a few cells.
    EXPECT_GT(seen.size(), 100u);
}

TEST(Level, SeededFloorsAreClosedConnectedMazes)
{
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE(seed);
        auto level = seededFloor(seed);
        int floorCells = 0;
        for (int x = 0; x < Size; ++x)
        {
            for (int y = 0; y < Size; ++y)
            {
                TILE type = level->getTile(x, y)->m_type;
                ASSERT_TRUE(type == FLOOR || isWallKind(type)) << x << ", " << y << ": " << type;
                // The outer ring must stay wall all round, otherwise the maze would open onto the
                // outside of the grid.
                bool ring = x == 0 || y == 0 || x == Size - 1 || y == Size - 1;
                if (ring)
                {
                    EXPECT_TRUE(isWallKind(type)) << x << ", " << y;
                }
                // Cells with two odd coordinates are the maze's nodes, 10 by 10, and are open on
                // every floor.
                if (x % 2 == 1 && y % 2 == 1)
                {
                    EXPECT_EQ(type, FLOOR) << x << ", " << y;
                }
                floorCells += type == FLOOR;
            }
        }
        // Joining the 100 odd cells into one connected maze takes at least 99 openings between
        // them, and 100 + 99 = 199. Rooms can only add to that.
        EXPECT_GE(floorCells, 199);
        // Every floor cell is reached from the start cell.
        EXPECT_EQ(static_cast<int>(floorStepCounts(*level, 1, 1).size()), floorCells);
    }
}

TEST(Level, EachFloorTakes327DrawsAndTheSameDrawsGiveTheSameFloor)
{
    for (unsigned seed : {1u, 2u, 99u, 12345u})
    {
        SCOPED_TRACE(seed);
        // Enough for two floors and one draw more: values[327] is the first draw after one floor,
        // values[654] the first after two.
        const std::vector<int> values = draws(seed, 2 * 327 + 1);
        // Seeding comes before the level is built, so a draw taken by the constructor would also
        // shift the sequence and fail the check below.
        std::srand(seed);
        Level first;
        first.generate();
        EXPECT_EQ(std::rand(), values[327]);

        std::srand(seed);
        Level second;
        second.generate();
        EXPECT_EQ(kinds(first), kinds(second));

        // The next floor of the same level continues the same sequence.
        std::srand(seed);
        // This level already holds a floor, so the count also shows that old cells do not change
        // how many draws the next floor takes.
        second.generate();
        second.generate();
        EXPECT_EQ(std::rand(), values[2 * 327]);
    }
}

// The rooms are the last 24 draws of a floor: column, row, width and height of six rooms. The
// maze never opens a cell with two even coordinates, so those cells are floor exactly where a
// room lies.
TEST(Level, RoomsLieWhereTheirDrawsPutThem)
{
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        const std::vector<int> values = draws(seed, 327);
        std::set<std::pair<int, int>> roomCells;
        for (int room = 0; room < 6; ++room)
        {
            // The 24 room draws start at 327 - 24 = 303, four to a room; the sixth room uses 323
            // to 326.
            const int* draw = &values[303 + 4 * room];
            int cx = 1 + draw[0] % 19;
            int cy = 1 + draw[1] % 19;
            int w = 1 + draw[2] % 4;
            int h = 1 + draw[3] % 4;
            // A room runs from cx - 1 to cx + w - 1, which is w + 1 columns, cut to 1 to 19 so
            // that the ring stays closed. With cx = 5 and w = 2 it covers columns 4 to 6. Rows
            // work the same way.
            for (int x = std::max(1, cx - 1); x <= std::min(19, cx + w - 1); ++x)
            {
                for (int y = std::max(1, cy - 1); y <= std::min(19, cy + h - 1); ++y)
                    roomCells.insert({x, y});
            }
        }

        auto level = seededFloor(seed);
        for (const auto& cell : roomCells)
            EXPECT_TRUE(level->isFloor(level->getTile(cell.first, cell.second)))
                << cell.first << ", " << cell.second;
        // Checks both directions: a room opens these cells, and nothing else does. Rows and
        // columns 0 and 20 are included and must stay wall.
        for (int x = 0; x < Size; x += 2)
        {
            for (int y = 0; y < Size; y += 2)
                EXPECT_EQ(level->isFloor(level->getTile(x, y)), roomCells.count({x, y}) == 1)
                    << x << ", " << y;
        }
    }
}

// Finds a seed whose next four draws make a room with the given corner and size.
unsigned seedForRoom(int cx, int cy, int w, int h)
{
    // Only a match ends the loop, so the corner must lie in 1 to 19 and the size in 1 to 4, the
    // values the draws can give. About one seed in 19 * 19 * 4 * 4 = 5776 fits.
    for (unsigned seed = 1;; ++seed)
    {
        std::vector<int> values = draws(seed, 4);
        if (1 + values[0] % 19 == cx && 1 + values[1] % 19 == cy && 1 + values[2] % 4 == w &&
            1 + values[3] % 4 == h)
            return seed;
    }
}

TEST(Level, RoomsAreClippedToTheInnerCells)
{
    struct Case
    {
        int cx, cy, w, h;
        std::set<std::pair<int, int>> cells;
    };
    // The first room would cover 0 to 1 and keeps only cell 1; the second would cover 18 to 22 and
    // keeps 18 and 19; the third lies inside and is not cut.
    const Case cases[] = {
        {1, 1, 1, 1, {{1, 1}}},
        {19, 19, 4, 4, {{18, 18}, {18, 19}, {19, 18}, {19, 19}}},
        {5, 9, 2, 1, {{4, 8}, {5, 8}, {6, 8}, {4, 9}, {5, 9}, {6, 9}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cx);
        auto floor = seededFloor(3);
        Level& level = *floor;
        // With every cell a wall, whatever is FLOOR afterwards was opened by the room.
        setEveryCell(level, WALL_SINGLE);
        // Seeding has to come right before createRooms(), whose first four draws must be the ones
        // the seed was chosen for.
        std::srand(seedForRoom(c.cx, c.cy, c.w, c.h));
        LevelSteps::createRooms(level, 1);
        for (int x = 0; x < Size; ++x)
        {
            for (int y = 0; y < Size; ++y)
                EXPECT_EQ(level.getTile(x, y)->m_type == FLOOR, c.cells.count({x, y}) == 1)
                    << x << ", " << y;
        }
    }
}

TEST(Level, EveryWallJoinsItsWallNeighbours)
{
    for (unsigned seed = 1; seed <= 30; ++seed)
    {
        SCOPED_TRACE(seed);
        auto level = seededFloor(seed);
        for (int x = 0; x < Size; ++x)
        {
            for (int y = 0; y < Size; ++y)
            {
                if (level->getTile(x, y)->m_type != FLOOR)
                {
                    EXPECT_EQ(level->getTile(x, y)->m_type, wallMask(*level, x, y))
                        << x << ", " << y;
                }
            }
        }

        // Each corner joins its two ring neighbours: masks 6, 12, 3 and 9 in this order.
        EXPECT_EQ(level->getTile(0, 0)->m_type, WALL_TOP_LEFT);
        EXPECT_EQ(level->getTile(20, 0)->m_type, WALL_TOP_RIGHT);
        EXPECT_EQ(level->getTile(0, 20)->m_type, WALL_BOTTOM_LEFT);
        EXPECT_EQ(level->getTile(20, 20)->m_type, WALL_BOTTOM_RIGHT);
        for (int i = 1; i < Size - 1; ++i)
        {
            auto inner = [&level](int x, int y) { return level->getTile(x, y)->m_type != FLOOR; };
            // Along the top and bottom the two ring neighbours give 8 + 2 = 10, which is WALL_TOP
            // on both edges. An inner wall adds 4 below the top row or 1 above the bottom row,
            // making a T.
            EXPECT_EQ(level->getTile(i, 0)->m_type, inner(i, 1) ? WALL_TOP_T : WALL_TOP) << i;
            EXPECT_EQ(level->getTile(i, 20)->m_type, inner(i, 19) ? WALL_BOTTOM_T : WALL_TOP) << i;
            // Down the sides, above and below give 1 + 4 = 5; an inner wall adds 2 on the left
            // side or 8 on the right.
            EXPECT_EQ(level->getTile(0, i)->m_type, inner(1, i) ? WALL_SIDE_LEFT_T : WALL_SIDE)
                << i;
            EXPECT_EQ(level->getTile(20, i)->m_type, inner(19, i) ? WALL_SIDE_RIGHT_T : WALL_SIDE)
                << i;
        }

        // A finished floor is already shaped: shaping it again changes nothing.
        std::vector<TILE> before = kinds(*level);
        // Shaping swaps one wall kind for another but never moves the border between wall and
        // FLOOR, so the masks come out the same.
        LevelSteps::calculateWalls(*level);
        EXPECT_EQ(kinds(*level), before);
    }
}

TEST(Level, ShapesFollowTheNeighbourMask)
{
    auto floor = seededFloor(3);
    Level& level = *floor;

    // A wall alone among floor.
    setEveryCell(level, FLOOR);
    // Starts as the kind furthest from the expected one, so WALL_SINGLE can only come from the
    // shaping.
    level.getTile(5, 5)->m_type = WALL_INTERSECTION;
    LevelSteps::calculateWalls(level);
    EXPECT_EQ(level.getTile(5, 5)->m_type, WALL_SINGLE);
    EXPECT_EQ(level.getTile(5, 4)->m_type, FLOOR);

    // A plus sign: the centre joins four ways, the arms end towards it.
    setEveryCell(level, FLOOR);
    for (auto cell : {std::make_pair(5, 5), std::make_pair(4, 5), std::make_pair(6, 5),
                      std::make_pair(5, 4), std::make_pair(5, 6)})
        level.getTile(cell.first, cell.second)->m_type = WALL_SINGLE;
    // Only FLOOR is open: an alternative floor cell is a wall to its neighbours and is shaped.
    level.getTile(5, 3)->m_type = FLOOR_ALT;
    LevelSteps::calculateWalls(level);
    EXPECT_EQ(level.getTile(5, 5)->m_type, WALL_INTERSECTION);
    // An end piece is named after the side it joins: this arm's only wall neighbour is to its
    // right, mask 2.
    EXPECT_EQ(level.getTile(4, 5)->m_type, WALL_SIDE_RIGHT_END);
    EXPECT_EQ(level.getTile(6, 5)->m_type, WALL_SIDE_LEFT_END);
    EXPECT_EQ(level.getTile(5, 6)->m_type, WALL_TOP_END);
    // The upper arm has the alternative floor cell above it and the centre below, 1 + 4 = 5, so it
    // is a straight piece and not an end.
    EXPECT_EQ(level.getTile(5, 4)->m_type, WALL_SIDE);
    EXPECT_EQ(level.getTile(5, 3)->m_type, WALL_BOTTOM_END);
}
