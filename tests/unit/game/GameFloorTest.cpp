#include "GameTestFixture.h"

// Floors: how many enemies each holds, the reset at the start of a run and the descent.

// The game that GameTestFixture.h sets up, under this file's name.
using GameFloor = GameTest;

namespace
{
// Kills every enemy of the floor and lets the game remove them.
void clearFloor(Game& game)
{
    for (const auto& enemy : game.getEnemies())
        enemy->setHP(0);
    game.update(1.f / 60.f);
}
} // namespace

// Floor F holds 5F + 5 to 10F + 9 enemies (10 to 19 on the first floor, 20 to 39 on the
// third), every one of them on a floor cell: on the fixture's floors and on eight more seeds.
TEST_F(GameFloor, DeeperFloorsHoldMoreEnemies)
{
    for (unsigned int floorSeed : {seed(), 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE(testing::Message() << "seed " << floorSeed);
        m_game.reset();
        std::srand(floorSeed);
        m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
        startRun(floorSeed == seed() ? PALADIN : WARRIOR);
        hero().setBaseDef(1e9);
        for (int floor = 1; floor <= 6; ++floor)
        {
            ASSERT_EQ(level().getRoomNumber(), floor);
            int count = static_cast<int>(enemyCount());
            EXPECT_GE(count, 5 * floor + 5) << "floor " << floor;
            EXPECT_LE(count, 10 * floor + 9) << "floor " << floor;
            EXPECT_EQ(m_game->getEnemiesLeft(), count);
            for (const auto& enemy : m_game->getEnemies())
                EXPECT_TRUE(level().isFloor(level().getTile(enemy->getPosition())));
            clearFloor(*m_game);
            EXPECT_EQ(m_game->getEnemiesLeft(), 0);
            step(); // the descent happens at the start of the next frame
        }
    }
}

TEST_F(GameFloor, DescentRefillsThePotionsButNotTheHitPoints)
{
    startRun(WARRIOR);
    hero().setBaseDef(1e9); // no enemy of the new floor may hurt it
    for (auto key : {sf::Keyboard::Num2, sf::Keyboard::Num3, sf::Keyboard::Num4})
        hold(key);
    step();
    releaseAll();
    hero().setHP(123);
    // Walk away from the start cell, so that the descent visibly brings the hero back.
    hold(sf::Keyboard::D);
    hold(sf::Keyboard::S);
    for (int i = 0; i < 20; ++i)
        step();
    releaseAll();
    ASSERT_NE(hero().getPosition(), sf::Vector2f(50, 50));
    int killed = m_game->getEnemiesKilled();
    int count = m_game->getEnemiesLeft();

    clearFloor(*m_game);
    EXPECT_EQ(level().getRoomNumber(), 1);
    EXPECT_EQ(m_game->getEnemiesKilled(), killed + count);
    step();
    EXPECT_EQ(level().getRoomNumber(), 2);
    EXPECT_EQ(hero().getPosition(), sf::Vector2f(50, 50));
    // The camera jumps to the start cell in the same frame.
    EXPECT_EQ(m_game->getView().getCenter(), sf::Vector2f(50, 50));
    EXPECT_EQ(hero().getHP(), 123);
    // The buffs run on; the potions are full again.
    EXPECT_EQ(hero().getBuffDmg(), 2);
    for (int type = 0; type < PotionKindCount; ++type)
        EXPECT_FALSE(m_game->getPotion(static_cast<POTION_TYPE>(type)).isUsed()) << type;
    EXPECT_EQ(m_game->getEnemiesKilled(), killed + count);
    EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Playing);
}

TEST_F(GameFloor, ShotsInFlightAreTestedAgainstTheNewFloor)
{
    startRun(WARRIOR);
    hero().setBaseDef(1e9);
    clearTheField(0);
    Tile* crowded = level().getTile(enemy(0).getPosition());

    // One upward shot from the centre of every free floor cell: in the frames below it
    // moves a few pixels and stays in its cell.
    std::vector<sf::Vector2i> cells;
    for (int x = 1; x < 20; ++x)
        for (int y = 1; y < 20; ++y)
            if (level().isFloor(level().getTile(x, y)) && level().getTile(x, y) != crowded)
            {
                sf::Vector2f centre = level().getActualTileLocation(x, y);
                hero().setPosition(centre.x, centre.y);
                fire(sf::Keyboard::Up);
                cells.push_back(sf::Vector2i(x, y));
            }
    clearFloor(*m_game);
    ASSERT_EQ(m_game->getProjectiles().size(), cells.size());

    step();
    ASSERT_EQ(level().getRoomNumber(), 2);
    // A shot lives on exactly where the new floor has a free floor cell under it.
    std::size_t expected = 0;
    for (sf::Vector2i cell : cells)
    {
        Tile* tile = level().getTile(cell.x, cell.y);
        bool taken = false;
        for (const auto& enemy : m_game->getEnemies())
            taken = taken || level().getTile(enemy->getPosition()) == tile;
        if (level().isFloor(tile) && !taken)
            ++expected;
    }
    EXPECT_EQ(m_game->getProjectiles().size(), expected);
    EXPECT_GT(expected, 0u);
    EXPECT_LT(expected, cells.size());
    for (const auto& shot : m_game->getProjectiles())
        EXPECT_TRUE(level().isFloor(level().getTile(shot->getPosition())));
}
