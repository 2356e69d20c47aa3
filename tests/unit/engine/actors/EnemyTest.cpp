/*
 * Checks how an enemy is drawn from rand(), takes damage, walks its waypoints and finds its route
 * through a level. Most tests place an enemy with a list of waypoints and then call update. Each
 * update looks at the first waypoint: within reach it is removed and the enemy stays put,
 * otherwise the enemy moves towards it by speed times frame time. The velocity left behind by that
 * step picks the strip, and an empty list means standing still. calculateSteps fills the same list
 * from the floor cells, so the last test runs the whole path from route to arrival.
 */
#include "Enemy.h"

#include "Level.h"
#include "TextureManager.h"

#include "SeededFloor.h"
#include "ShowsStrip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// An enemy standing at (x, y) with the given waypoints.
void place(Enemy& enemy, float x, float y, std::vector<sf::Vector2f> steps)
{
    // The waypoints replace the list the enemy had, so one enemy can be placed again within a
    // test.
    enemy.setPosition(x, y);
    enemy.setSteps(std::move(steps));
}

// A new enemy draws its kind and statistics from rand(): every test seeds first, so that its
// enemies do not depend on the tests that ran before it.
constexpr unsigned EnemySeed = 7;
} // namespace

TEST(Enemy, KindAndStatisticsFollowTheRandDrawsInOrder)
{
    // Each kind as a player meets it: a drawn statistic is a range [low, low + count), drawn
    // in the order hit points, damage, defence, speed; count 0 is a fixed value.
    struct Stat
    {
        // For example {200, 201} gives 200 to 400, as rand() % 201 is 0 to 200, while {20, 0} is
        // 20 and uses up no draw.
        int low, count;
    };
    const struct
    {
        ENEMY_KIND kind;
        const char* word;
        Stat hitPoints, damage, defence, speed;
    } kinds[] = {
        {SKELETON, "skeleton", {200, 201}, {25, 26}, {20, 0}, {75, 0}},
        {GOBLIN, "goblin", {300, 251}, {25, 0}, {20, 21}, {100, 0}},
    };
    // The table is indexed by the drawn kind, so it needs one row for each kind, in the order of
    // the enumeration.
    ASSERT_EQ(std::size(kinds), static_cast<std::size_t>(EnemyKindCount));

    int met[EnemyKindCount] = {};
    for (unsigned int seed = 1; seed <= 200; ++seed)
    {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int kindDraw = std::rand() % EnemyKindCount;
        ASSERT_EQ(kinds[kindDraw].kind, kindDraw);
        const auto& expected = kinds[kindDraw];
        // The drawn statistics take the next draws in row order; fixed ones take none.
        auto next = [](Stat stat)
        { return stat.count == 0 ? stat.low : stat.low + std::rand() % stat.count; };
        // One statement for each draw fixes their order; as arguments of a single call they could
        // be evaluated in another order.
        const int hitPoints = next(expected.hitPoints);
        const int damage = next(expected.damage);
        const int defence = next(expected.defence);
        const int speed = next(expected.speed);
        // The draw that follows the last statistic. Meeting the same number after the enemy is
        // built shows that it used exactly as many draws as expected here.
        const int after = std::rand();

        // The same seed replays the sequence, this time with the enemy taking the draws.
        std::srand(seed);
        Enemy enemy;
        ++met[enemy.getKind()];
        EXPECT_EQ(enemy.getKind(), expected.kind);
        EXPECT_STREQ(EnemyKinds[enemy.getKind()].word, expected.word);
        EXPECT_EQ(enemy.getMaxHP(), hitPoints);
        EXPECT_EQ(enemy.getHP(), hitPoints);
        EXPECT_EQ(enemy.getBaseDmg(), damage);
        EXPECT_EQ(enemy.getBaseDef(), defence);
        EXPECT_EQ(enemy.getBaseSpd(), speed);
        // An enemy draws nothing more, so the floor's later draws stay the same.
        EXPECT_EQ(std::rand(), after);
    }
    // With two kinds, an even split of 200 seeds is about 100 each; the bound of 60 proves that
    // both rows were really tested and that neither kind is rare.
    for (int kind = 0; kind < EnemyKindCount; ++kind)
        EXPECT_GT(met[kind], 60) << kinds[kind].word;
}

TEST(Enemy, LoadsTheStripsOfItsKind)
{
    const char* suffixes[8] = {"_walk_up.png",    "_walk_down.png", "_walk_left.png",
                               "_walk_right.png", "_idle_up.png",   "_idle_down.png",
                               "_idle_left.png",  "_idle_right.png"};
    const char* const words[] = {"skeleton", "goblin"};
    // The words are indexed by kind as well, so a new kind needs its word here.
    ASSERT_EQ(std::size(words), static_cast<std::size_t>(EnemyKindCount));
    bool seen[EnemyKindCount] = {};
    for (unsigned int seed = 1; seed <= 8; ++seed)
    {
        std::srand(seed);
        Enemy enemy;
        seen[enemy.getKind()] = true;
        const std::string kind = words[enemy.getKind()];
        SCOPED_TRACE(kind);
        const std::string folder = "../resources/sprites/enemies/" + kind + "/spr_" + kind;
        for (int i = 0; i < 8; ++i)
        {
            // Checked first, because two ids of -1 would pass the equality below.
            EXPECT_NE(enemy.getTextureId(i), -1);
            // Adding a path that is already registered gives back its id, so equal ids mean that
            // the enemy loaded this very file for this index.
            EXPECT_EQ(enemy.getTextureId(i), TextureManager::addTexture(folder + suffixes[i]));
        }
        // Right is registered before left, in both the walking and the idle strips.
        EXPECT_LT(enemy.getTextureId(3), enemy.getTextureId(2));
        // Ids grow in the order of registration, so the lower id was registered first.
        EXPECT_LT(enemy.getTextureId(7), enemy.getTextureId(6));
    }
    // Makes sure the eight seeds met every kind; otherwise the strips of one would go untested.
    for (int kind = 0; kind < EnemyKindCount; ++kind)
        EXPECT_TRUE(seen[kind]) << words[kind];
}

TEST(Enemy, WaitsAtNineHundredFiftyWalkingUpUntilPlaced)
{
    std::srand(EnemySeed);
    Enemy enemy;
    EXPECT_EQ(enemy.getPosition(), sf::Vector2f(950.f, 950.f));
    EXPECT_EQ(enemy.getSprite().getPosition(), sf::Vector2f(950.f, 950.f));
    EXPECT_EQ(enemy.getSprite().getOrigin(), sf::Vector2f(15.f, 15.f));
    EXPECT_EQ(enemy.getSprite().getTextureRect(), sf::IntRect(0, 0, 30, 30));
    // The state before any update: strip 0 and moving, although there are no waypoints. The first
    // update without waypoints changes it to standing.
    EXPECT_EQ(enemy.getTextureIndex(), 0);
    EXPECT_TRUE(showsStrip(enemy, 0));
    EXPECT_TRUE(enemy.isMoving());
    EXPECT_TRUE(enemy.getSteps().empty());
}

TEST(Enemy, HitsWeakerThanTheDefenceNeverHeal)
{
    std::srand(EnemySeed);
    // The variable name does not choose the kind, which is still drawn. The test sets hit points
    // and defence itself, so the kind makes no difference.
    Enemy goblin;
    goblin.setHP(400);
    goblin.setBaseDef(30);
    // 25 against defence 30 would be -5, which counts as no damage instead of adding 5 hit points.
    goblin.takeDamage(25);
    EXPECT_EQ(goblin.getHP(), 400);
    goblin.takeDamage(30);
    EXPECT_EQ(goblin.getHP(), 400);
    // 75 - 30 = 45 gets through, and 400 - 45 leaves 355.
    goblin.takeDamage(75);
    EXPECT_EQ(goblin.getHP(), 355);

    Enemy skeleton;
    skeleton.setHP(300);
    skeleton.setBaseDef(20);
    skeleton.takeDamage(25);
    EXPECT_EQ(skeleton.getHP(), 295);

    // A heavy hit may take the hit points below 0.
    skeleton.setHP(10);
    // 100 - 20 = 80 gets through, and 10 - 80 = -70. The setter refuses negative hit points but
    // damage can reach them, so being alive must mean above 0 and not merely different from 0.
    skeleton.takeDamage(100);
    EXPECT_EQ(skeleton.getHP(), -70);
    EXPECT_FALSE(skeleton.isAlive());
}

TEST(Enemy, AliveWhileHitPointsArePositive)
{
    std::srand(EnemySeed);
    Enemy enemy;
    enemy.setHP(0);
    EXPECT_FALSE(enemy.isAlive());
    // Hit points are fractional, so even a small remainder keeps the enemy alive.
    enemy.setHP(0.001);
    EXPECT_TRUE(enemy.isAlive());
}

TEST(Enemy, StepsTowardsItsWaypointAtItsSpeed)
{
    std::srand(EnemySeed);
    Enemy goblin;
    goblin.setBaseSpd(100);
    place(goblin, 100, 100, {{130.f, 140.f}});
    // The offset (30, 40) has length 50 and so direction (0.6, 0.8). The step is 100 * 0.05 = 5
    // pixels, which moves the enemy by (3, 4).
    goblin.update(0.05f);
    EXPECT_NEAR(goblin.getPosition().x, 103.f, 1e-4);
    EXPECT_NEAR(goblin.getPosition().y, 104.f, 1e-4);
    EXPECT_EQ(goblin.getSprite().getPosition(), goblin.getPosition());
    EXPECT_NEAR(goblin.getVelocity().x, 0.6f, 1e-6);
    EXPECT_NEAR(goblin.getVelocity().y, 0.8f, 1e-6);
    EXPECT_EQ(goblin.getSteps().size(), 1u);
    EXPECT_EQ(goblin.getTextureIndex(), 1);
    EXPECT_TRUE(goblin.isMoving());
}

TEST(Enemy, ArrivalIsABoxOfTenPixels)
{
    std::srand(EnemySeed);
    struct Case
    {
        sf::Vector2f offset;
        bool reached;
    };
    // Both axes must be less than 10 away, and exactly 10 is too far. The offset (9.9, 9.9) is
    // about 14 pixels away in a straight line and still counts, so this is a box and not a circle.
    const Case cases[] = {{{9.9f, 9.9f}, true},  {{-9.9f, -9.9f}, true}, {{0.f, 0.f}, true},
                          {{10.f, 0.f}, false},  {{0.f, 10.f}, false},   {{-10.f, 5.f}, false},
                          {{9.9f, -10.f}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset (" << c.offset.x << ", " << c.offset.y << ")");
        Enemy enemy;
        place(enemy, 200, 200, {sf::Vector2f(200.f, 200.f) + c.offset});
        enemy.update(0.05f);
        EXPECT_EQ(enemy.getSteps().empty(), c.reached);
        if (c.reached)
        {
            // The frame that reaches a waypoint keeps the raw offset and does not move.
            EXPECT_EQ(enemy.getPosition(), sf::Vector2f(200.f, 200.f));
            EXPECT_NEAR(enemy.getVelocity().x, c.offset.x, 1e-4);
            EXPECT_NEAR(enemy.getVelocity().y, c.offset.y, 1e-4);
        }
        else
        {
            // The speed is the drawn one here, so only the fact of moving is checked, not the
            // distance.
            EXPECT_NE(enemy.getPosition(), sf::Vector2f(200.f, 200.f));
        }
    }
}

TEST(Enemy, TakesOneWaypointPerFrameAndWalksOnToTheNext)
{
    std::srand(EnemySeed);
    Enemy enemy;
    enemy.setBaseSpd(100);
    place(enemy, 100, 100, {{105.f, 100.f}, {200.f, 100.f}});
    // The first waypoint is 5 pixels away, so this frame only removes it. The next frame walks 100
    // * 0.1 = 10 pixels towards the second.
    enemy.update(0.1f);
    EXPECT_EQ(enemy.getPosition(), sf::Vector2f(100.f, 100.f));
    ASSERT_EQ(enemy.getSteps().size(), 1u);
    enemy.update(0.1f);
    EXPECT_EQ(enemy.getPosition(), sf::Vector2f(110.f, 100.f));
    EXPECT_EQ(enemy.getVelocity(), sf::Vector2f(1.f, 0.f));
}

TEST(Enemy, PassedWaypointTurnsItBack)
{
    std::srand(EnemySeed);
    Enemy enemy;
    enemy.setBaseSpd(100);
    place(enemy, 100, 100, {{115.f, 100.f}});
    enemy.update(0.5f); // 50 pixels, 35 past the waypoint
    EXPECT_EQ(enemy.getPosition(), sf::Vector2f(150.f, 100.f));
    // The long step was not cut short at the waypoint, which stays in the list because arrival is
    // tested before moving. It now lies 35 pixels to the left, so the enemy walks back 10 pixels
    // and shows strip 2.
    enemy.update(0.1f);
    EXPECT_EQ(enemy.getPosition(), sf::Vector2f(140.f, 100.f));
    EXPECT_EQ(enemy.getTextureIndex(), 2);
}

TEST(Enemy, WithoutWaypointsStandsStill)
{
    std::srand(EnemySeed);
    Enemy enemy;
    place(enemy, 100, 100, {});
    enemy.update(0.05f);
    EXPECT_EQ(enemy.getPosition(), sf::Vector2f(100.f, 100.f));
    EXPECT_EQ(enemy.getVelocity(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(enemy.getTextureIndex(), 4);
    EXPECT_FALSE(enemy.isMoving());

    // Reaching its last waypoint leaves it standing, facing the way it walked.
    place(enemy, 100, 100, {{100.f, 300.f}, {100.f, 305.f}});
    // A frame covers at most 5 pixels at the drawn speeds of 75 or 100, far less than the 20-pixel
    // width of the arrival box, so no waypoint is stepped over and the loop ends.
    while (!enemy.getSteps().empty())
        enemy.update(0.05f);
    // The frame that took the last waypoint kept its offset as velocity; it takes one more update
    // with an empty list to bring the velocity to zero and strip 1 to its idle strip 5.
    enemy.update(0.05f);
    EXPECT_EQ(enemy.getTextureIndex(), 5);
    EXPECT_FALSE(enemy.isMoving());
    EXPECT_NEAR(enemy.getPosition().y, 300.f, 10.f);
}

TEST(Enemy, FacesTheWayItWalks)
{
    std::srand(EnemySeed);
    struct Case
    {
        sf::Vector2f waypoint;
        int strip;
    };
    // From (100, 100): straight and diagonal walks face their larger component.
    const Case cases[] = {{{0.f, 100.f}, 2},   {{200.f, 100.f}, 3}, {{100.f, 0.f}, 0},
                          {{100.f, 200.f}, 1}, {{140.f, 130.f}, 3}, {{60.f, 70.f}, 2},
                          {{130.f, 60.f}, 0},  {{150.f, 150.f}, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "to (" << c.waypoint.x << ", " << c.waypoint.y << ")");
        Enemy enemy;
        place(enemy, 100, 100, {c.waypoint});
        // One update is enough to turn: each waypoint is at least 40 pixels away on one axis,
        // outside the arrival box, so the enemy walks at once.
        enemy.update(0.05f);
        EXPECT_EQ(enemy.getTextureIndex(), c.strip);
        EXPECT_TRUE(showsStrip(enemy, c.strip));
        EXPECT_TRUE(enemy.isMoving());
    }
}

TEST(Enemy, RouteOnTheGoalCellIsEmpty)
{
    std::srand(EnemySeed);
    Level level;
    level.getTile(2, 2)->m_type = FLOOR;
    Enemy enemy;
    // The old waypoint is there to show that calculateSteps empties the list even when there is
    // nowhere to go. Both (100, 100) and the target (110, 90) lie in cell (2, 2).
    place(enemy, 100, 100, {{500.f, 500.f}});
    enemy.calculateSteps(level, sf::Vector2f(110.f, 90.f));
    EXPECT_TRUE(enemy.getSteps().empty());
}

TEST(Enemy, RouteLeadsAlongTheFloorToTheTarget)
{
    // An L-shaped corridor: from cell (1, 1) right to (3, 1), then down to (3, 3). A
    // generated floor places the cells; then everything but the corridor is walled up.
    auto floor = seededFloor(1);
    Level& level = *floor;
    setEveryCell(level, WALL_SINGLE);
    for (int x = 1; x <= 3; ++x)
        level.getTile(x, 1)->m_type = FLOOR;
    for (int y = 2; y <= 3; ++y)
        level.getTile(3, y)->m_type = FLOOR;

    std::srand(EnemySeed);
    Enemy enemy;
    enemy.setBaseSpd(100);
    place(enemy, 50, 50, {});
    enemy.calculateSteps(level, sf::Vector2f(150.f, 150.f));
    // Cell (x, y) has its centre at (50 * x, 50 * y). The route leaves out the cell the enemy
    // stands in, ends with the target's cell and lists the next waypoint first.
    const std::vector<sf::Vector2f> route = {
        {100.f, 50.f}, {150.f, 50.f}, {150.f, 100.f}, {150.f, 150.f}};
    EXPECT_EQ(enemy.getSteps(), route);

    // The corridor is 200 pixels long, about 40 frames at 5 pixels each; the limit of 200 frames
    // makes a stuck enemy fail the test instead of hanging it.
    for (int frame = 0; frame < 200 && !enemy.getSteps().empty(); ++frame)
        enemy.update(0.05f);
    EXPECT_TRUE(enemy.getSteps().empty());
    // The last waypoint is taken from up to 10 pixels away on each axis, so the enemy need not
    // stand exactly on it.
    EXPECT_NEAR(enemy.getPosition().x, 150.f, 10.f);
    EXPECT_NEAR(enemy.getPosition().y, 150.f, 10.f);
}
