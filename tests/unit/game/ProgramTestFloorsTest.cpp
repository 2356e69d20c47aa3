#include "GameTestFixture.h"

#include <set>

// The first floors that the program tests play on, which they rely on to be quiet: the real
// program plays in real time, with frames as long as a busy machine makes them, so these tests
// prove it with the game's own rules rather than with luck. Only an enemy within HuntDistance
// of the hero moves; the others stand until the hero comes near. A floor whose enemies all
// stand far enough from the start cell lets the hero stand there, or walk a little, unharmed.

namespace
{
struct ProgramFloor
{
    const char* test;     // the program tests that play it
    unsigned int seed;    // their --seed
    double quietRadius;   // how far the hero may go from the start cell with no enemy hunting it
    sf::Keyboard::Key way; // the arrow key towards an enemy in line with the start cell, if any
};

const ProgramFloor ProgramFloors[] = {
    // The hero stands on its start cell through the timed keys and shoots Right until it kills;
    // the end-to-end test also walks a few steps, drinks, and is stalled with a key held.
    {"sound_effects, play_end_to_end", 501, 300.0, sf::Keyboard::Right},
    // The hero walks a step or two each way.
    {"keys_without_focus, pause", 3, 0.0, sf::Keyboard::Unknown},
};

// The cell one step from (x, y) towards the arrow key.
sf::Vector2i stepTowards(sf::Vector2i cell, sf::Keyboard::Key way)
{
    return cell + (way == sf::Keyboard::Right ? sf::Vector2i(1, 0) : sf::Vector2i(0, 1));
}
} // namespace

class ProgramTestFloors : public GameTest
{
protected:
    // A run of the archer on the seed's first floor, the hero on its start cell.
    void startSeededRun(unsigned int seed)
    {
        m_game->fixSeed(seed);
        startRun(ARCHER);
        ASSERT_EQ(hero().getPosition(), level().getActualTileLocation(1, 1));
    }

    // The first enemy that a shot from the start cell towards way meets, before a wall.
    const Enemy* enemyInLine(sf::Keyboard::Key way)
    {
        for (sf::Vector2i cell = stepTowards({1, 1}, way);
             level().isFloor(level().getTile(cell.x, cell.y)); cell = stepTowards(cell, way))
        {
            for (const auto& enemy : m_game->getEnemies())
                if (level().getTile(enemy->getPosition()) == level().getTile(cell.x, cell.y))
                    return enemy.get();
        }
        return nullptr;
    }
};

// Every enemy stands out of hunting range of the start cell; all but the one in line stand out
// of range of every point within the quiet radius of it, so that the hero may walk there.
TEST_F(ProgramTestFloors, NoEnemyCanReachTheHeroNearTheStartCell)
{
    for (const ProgramFloor& floor : ProgramFloors)
    {
        SCOPED_TRACE(testing::Message() << "seed " << floor.seed << " of " << floor.test);
        m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
        startSeededRun(floor.seed);
        const Enemy* target = floor.way == sf::Keyboard::Unknown ? nullptr : enemyInLine(floor.way);
        sf::Vector2f start = hero().getPosition();
        for (const auto& enemy : m_game->getEnemies())
        {
            double distance = Game::calculateDistance(start, enemy->getPosition());
            EXPECT_GE(distance, Game::HuntDistance + 50.0);
            if (enemy.get() != target)
            {
                EXPECT_GE(distance, Game::HuntDistance + floor.quietRadius);
            }
        }
    }
}

// The hero that stands on its start cell and holds the arrow key towards the enemy in line
// kills it, unhurt, with frames of any length the game allows; no other enemy moves, and the
// floor is not cleared by it.
TEST_F(ProgramTestFloors, ShotsFromTheStartCellKillTheEnemyInLineUnharmed)
{
    for (const ProgramFloor& floor : ProgramFloors)
    {
        if (floor.way == sf::Keyboard::Unknown)
            continue;
        for (float dt : {1.f / 60.f, Game::MaxFrameTime})
        {
            SCOPED_TRACE(testing::Message() << "seed " << floor.seed << ", frames of " << dt << " s");
            releaseAll();
            m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
            startSeededRun(floor.seed);
            ASSERT_NE(enemyInLine(floor.way), nullptr);
            // The test's timed shots in every direction, then the shots towards the enemy.
            for (sf::Keyboard::Key key : {sf::Keyboard::Up, sf::Keyboard::Right, sf::Keyboard::Down,
                                          sf::Keyboard::Left})
            {
                hold(key);
                for (float played = 0.f; played < 1.3f; played += dt)
                    step(dt);
                release(key);
            }
            double health = hero().getHP();
            sf::Vector2f start = hero().getPosition();
            hold(floor.way);
            float played = 0.f;
            while (m_game->getEnemiesKilled() == 0 && played < 60.f)
            {
                step(dt);
                played += dt;
                for (const auto& enemy : m_game->getEnemies())
                    ASSERT_TRUE(enemy->getSteps().empty()) << "an enemy hunts the hero";
            }
            EXPECT_EQ(m_game->getEnemiesKilled(), 1);
            EXPECT_GT(m_game->getEnemiesLeft(), 0);
            EXPECT_EQ(level().getRoomNumber(), 1);
            EXPECT_EQ(hero().getHP(), health);
            EXPECT_EQ(hero().getPosition(), start);
        }
    }
}
