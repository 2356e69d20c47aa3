#include "GameTestFixture.h"

#include <iterator>

// Attacks, potions and the combat rules: every touch is decided by grid cell.

// The game that GameTestFixture.h sets up, under this file's name.
using GameCombat = GameTest;

namespace
{
// The cell a point lies in, as (column, row).
sf::Vector2i cellOf(Level& level, sf::Vector2f point)
{
    Tile* tile = level.getTile(point);
    return tile ? sf::Vector2i(tile->m_columnIndex, tile->m_rowIndex) : sf::Vector2i(-1, -1);
}

// A floor cell with nobody on it, away from the start cell.
sf::Vector2f findEmptyFloorCell(Game& game)
{
    Level& level = game.getLevel();
    for (int x = 3; x < 20; ++x)
        for (int y = 3; y < 20; ++y)
        {
            Tile* cell = level.getTile(x, y);
            bool taken = false;
            for (const auto& enemy : game.getEnemies())
                taken = taken || level.getTile(enemy->getPosition()) == cell;
            if (level.isFloor(cell) && !taken)
                return level.getActualTileLocation(x, y);
        }
    ADD_FAILURE() << "no empty floor cell";
    return sf::Vector2f();
}
} // namespace

TEST_F(GameCombat, TheFirstHeldArrowInItsOrderFiresOneShot)
{
    struct Case
    {
        std::vector<sf::Keyboard::Key> held;
        sf::Vector2f direction;
    };
    const Case cases[] = {
        {{sf::Keyboard::Up, sf::Keyboard::Right}, {0, -1}},
        {{sf::Keyboard::Left, sf::Keyboard::Down}, {0, 1}},
        {{sf::Keyboard::Left, sf::Keyboard::Right}, {1, 0}},
        {{sf::Keyboard::Left}, {-1, 0}},
    };
    startRun(ARCHER);
    for (const Case& c : cases)
    {
        chargeAttack();
        for (auto key : c.held)
            hold(key);
        std::size_t before = m_game->getProjectiles().size();
        m_game->keyboardUpdate();
        m_game->keyboardUpdate(); // the cooldown has started again: no second shot
        releaseAll();
        ASSERT_EQ(m_game->getProjectiles().size(), before + 1);
        EXPECT_FALSE(hero().canAttack());

        // The shot starts on the hero and flies along the axis of its key.
        Projectile& shot = *m_game->getProjectiles().back();
        EXPECT_EQ(shot.getPosition(), hero().getPosition());
        shot.update(0.05f);
        EXPECT_EQ(shot.getPosition(), hero().getPosition() + c.direction * 10.f);
    }
}

TEST_F(GameCombat, HeldArrowFiresOncePerCooldown)
{
    startRun(ARCHER); // a cooldown of 0.5 s
    hold(sf::Keyboard::Up);
    std::vector<int> shotFrames;
    for (int i = 0; i < 130; ++i)
    {
        std::size_t before = m_game->getProjectiles().size();
        m_game->keyboardUpdate();
        if (m_game->getProjectiles().size() > before)
            shotFrames.push_back(i);
        hero().update(level(), 1.f / 60.f);
    }
    ASSERT_EQ(shotFrames.size(), 4u);
    // The first shot waits one cooldown after the start of the run, as do the others.
    EXPECT_NEAR(shotFrames[0], 30, 1);
    for (std::size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 30, 1);
}

TEST_F(GameCombat, NumberKeysDrinkEachPotionOnce)
{
    startRun(WARRIOR);
    hero().setHP(100);
    for (auto key :
         {sf::Keyboard::Num1, sf::Keyboard::Num2, sf::Keyboard::Num3, sf::Keyboard::Num4})
        hold(key);
    m_game->keyboardUpdate();
    EXPECT_EQ(hero().getHP(), 750);
    EXPECT_EQ(hero().getBuffDmg(), 2);
    EXPECT_EQ(hero().getBuffDef(), 2);
    EXPECT_EQ(hero().getBuffSpd(), 100);
    // Held on, they are empty and do nothing more.
    m_game->keyboardUpdate();
    EXPECT_EQ(hero().getBuffDmg(), 2);
    for (int type = 0; type < PotionKindCount; ++type)
        EXPECT_TRUE(m_game->getPotion(static_cast<POTION_TYPE>(type)).isUsed()) << type;
}

TEST_F(GameCombat, EachNumberKeyDrinksItsOwnPotionOnly)
{
    const struct
    {
        sf::Keyboard::Key key;
        POTION_TYPE type;
        const char* what;
        bool (*shows)(const Hero& hero);
    } keys[] = {
        {sf::Keyboard::Num1, HEALTH, "health", [](const Hero& h) { return h.getHP() == 750; }},
        {sf::Keyboard::Num2, DAMAGE, "damage", [](const Hero& h) { return h.getBuffDmg() == 2; }},
        {sf::Keyboard::Num3, DEFENSE, "defence", [](const Hero& h) { return h.getBuffDef() == 2; }},
        {sf::Keyboard::Num4, SPEED, "speed", [](const Hero& h) { return h.getBuffSpd() == 100; }},
    };
    ASSERT_EQ(std::size(keys), static_cast<std::size_t>(PotionKindCount));
    startRun(WARRIOR);
    hero().setHP(100);
    bool used[PotionKindCount] = {};
    for (const auto& drink : keys)
    {
        SCOPED_TRACE(drink.what);
        EXPECT_FALSE(drink.shows(hero()));
        hold(drink.key);
        m_game->keyboardUpdate();
        releaseAll();
        used[drink.type] = true;
        for (int type = 0; type < PotionKindCount; ++type)
            EXPECT_EQ(m_game->getPotion(static_cast<POTION_TYPE>(type)).isUsed(), used[type])
                << "potion " << type;
        EXPECT_TRUE(drink.shows(hero()));
    }
}

TEST_F(GameCombat, TheDefaultKeysOfThreeKeyboardsWalkAndDrinkThroughTheWindowsEvents)
{
    startRun(WARRIOR);
    clearTheField(0);
    outlastSafeStart();
    hero().setHP(100);
    // A cell with floor above it and to its left, so that the hero can walk both ways.
    sf::Vector2f open;
    for (int x = 2; x < 20 && open == sf::Vector2f(); ++x)
        for (int y = 2; y < 20 && open == sf::Vector2f(); ++y)
            if (level().isFloor(level().getTile(x, y)) && level().isFloor(level().getTile(x, y - 1)) &&
                level().isFloor(level().getTile(x - 1, y)))
                open = level().getActualTileLocation(x, y);
    ASSERT_NE(open, sf::Vector2f()) << "no open cell";
    // The window's own key events from here on, as the game gets them.
    Input::setScript(Input::Script());
    struct Case
    {
        sf::Keyboard::Key key;
        const char* what;
        sf::Vector2f way;   // where the hero walks, or nowhere
        int flask;          // the potion drunk, or -1
    };
    const Case cases[] = {
        {sf::Keyboard::Z, "Z walks up (AZERTY)", {0, -1}, -1},
        {sf::Keyboard::Q, "Q walks left (AZERTY)", {-1, 0}, -1},
        {sf::Keyboard::W, "W walks up (QWERTY)", {0, -1}, -1},
        {sf::Keyboard::A, "A walks left (QWERTY)", {-1, 0}, -1},
        {sf::Keyboard::Numpad1, "the keypad's 1 drinks health", {0, 0}, HEALTH},
        {sf::Keyboard::Numpad3, "the keypad's 3 drinks defence", {0, 0}, DEFENSE},
        {sf::Keyboard::Quote, "the 4 of an AZERTY digit row drinks speed", {0, 0}, SPEED},
    };
    bool used[PotionKindCount] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hero().setPosition(open.x, open.y);
        Input::beginFrame();
        m_game->handleEvent(keyPressed(c.key));
        step();
        m_game->handleEvent(keyReleased(c.key));
        const sf::Vector2f moved = hero().getPosition() - open;
        EXPECT_EQ(moved.x < 0.f, c.way.x < 0.f);
        EXPECT_EQ(moved.y < 0.f, c.way.y < 0.f);
        EXPECT_FALSE(moved.x > 0.f || moved.y > 0.f);
        if (c.flask >= 0)
            used[c.flask] = true;
        for (int type = 0; type < PotionKindCount; ++type)
            EXPECT_EQ(m_game->getPotion(static_cast<POTION_TYPE>(type)).isUsed(), used[type])
                << "potion " << type;
    }
}

TEST_F(GameCombat, AShotHitsOnlyTheFirstEnemyOnItsCell)
{
    startRun(WARRIOR);
    clearTheField(2);
    sf::Vector2f start = hero().getPosition();
    enemy(0).setPosition(start.x + 10, start.y);
    enemy(1).setPosition(start.x, start.y + 10);
    double hp0 = enemy(0).getHP();
    double hp1 = enemy(1).getHP();

    fire(sf::Keyboard::Right);
    fire(sf::Keyboard::Down);
    // Both shots are still on the hero's cell after 2 pixels: both hit enemy 0, the first
    // in the array, and none reaches enemy 1.
    m_game->updateProjectiles(0.01f);
    EXPECT_TRUE(m_game->getProjectiles().empty());
    EXPECT_DOUBLE_EQ(enemy(0).getHP(), hp0 - 2 * (hero().getDmg() - enemy(0).getBaseDef()));
    EXPECT_EQ(enemy(1).getHP(), hp1);
}

TEST_F(GameCombat, ShotsTakeTheHerosDamageWhenTheyHit)
{
    startRun(WARRIOR);
    clearTheField(1);
    enemy(0).setPosition(hero().getPosition().x, hero().getPosition().y);
    double hp = enemy(0).getHP();
    fire(sf::Keyboard::Right);
    hold(sf::Keyboard::Num2); // a damage potion while the shot is in flight
    m_game->keyboardUpdate();
    releaseAll();
    m_game->updateProjectiles(0.01f);
    EXPECT_DOUBLE_EQ(enemy(0).getHP(), hp - (100 - enemy(0).getBaseDef()));
}

TEST_F(GameCombat, ShotsEndOnWallsAndOffTheGrid)
{
    startRun(WARRIOR);
    clearTheField(0);
    // The start cell (1, 1) lies against the outer ring of walls: a shot to the left
    // reaches column 0 within its first step and is gone in the frame it was fired.
    fire(sf::Keyboard::Left);
    fire(sf::Keyboard::Up);
    m_game->updateProjectiles(0.15f);
    EXPECT_TRUE(m_game->getProjectiles().empty());

    // A shot that flies on over floor cells keeps flying until it meets a wall.
    int x = 1;
    while (!level().isSolid(x + 1, 1))
        ++x;
    fire(sf::Keyboard::Right);
    float travelled = 0;
    while (!m_game->getProjectiles().empty())
    {
        sf::Vector2f at = m_game->getProjectiles().back()->getPosition();
        EXPECT_FALSE(level().isSolid(cellOf(level(), at).x, 1));
        m_game->updateProjectiles(0.05f);
        travelled += 10;
        ASSERT_LT(travelled, 1000) << "the shot never stopped";
    }
    // It stopped on the step that carried its point into the wall at column x + 1.
    float wallEdge = 50.f * static_cast<float>(x) + 25.f;
    EXPECT_GE(50 + travelled, wallEdge);
    EXPECT_LT(50 + travelled - 10, wallEdge);
}

TEST_F(GameCombat, ErasingWhileWalkingSkipsAndRepeatsNothing)
{
    startRun(WARRIOR);
    clearTheField(1);
    // Shots from two cells in turn: those on the enemy's cell hit it, the others fly on.
    sf::Vector2f a = hero().getPosition();
    sf::Vector2f b = findEmptyFloorCell(*m_game);
    enemy(0).setPosition(a.x, a.y);
    double hp = enemy(0).getHP();
    const bool fromA[] = {true, true, false, true, false, false, true};
    for (bool atA : fromA)
    {
        sf::Vector2f from = atA ? a : b;
        hero().setPosition(from.x, from.y);
        fire(atA ? sf::Keyboard::Down : sf::Keyboard::Up);
    }
    m_game->updateProjectiles(0.01f);
    ASSERT_EQ(m_game->getProjectiles().size(), 3u);
    for (const auto& shot : m_game->getProjectiles())
        EXPECT_EQ(shot->getPosition(), b + sf::Vector2f(0, -2)); // each moved exactly once
    EXPECT_DOUBLE_EQ(enemy(0).getHP(), hp - 4 * (hero().getDmg() - enemy(0).getBaseDef()));

    // Dead enemies in a row and apart: each dead one goes, each living one walks once.
    for (std::size_t i = 0; i < enemyCount(); ++i)
    {
        sf::Vector2f at = enemy(i).getPosition();
        enemy(i).setSteps({at + sf::Vector2f(100, 0)});
    }
    const std::size_t dead[] = {0, 1, 2, 5, 6, enemyCount() - 1};
    for (std::size_t i : dead)
        enemy(i).setHP(0);
    std::vector<const Enemy*> living;
    std::vector<sf::Vector2f> expected;
    for (std::size_t i = 0; i < enemyCount(); ++i)
        if (enemy(i).isAlive())
        {
            living.push_back(&enemy(i));
            float speed = static_cast<float>(enemy(i).getBaseSpd()) * 0.1f;
            expected.push_back(enemy(i).getPosition() + sf::Vector2f(speed, 0));
        }
    int left = m_game->getEnemiesLeft();
    hero().setPosition(a.x, a.y);
    m_game->updateEnemy(0.1f);
    ASSERT_EQ(enemyCount(), living.size());
    EXPECT_EQ(m_game->getEnemiesLeft(), left - 6);
    EXPECT_EQ(m_game->getEnemiesKilled(), 6);
    for (std::size_t i = 0; i < living.size(); ++i)
    {
        EXPECT_EQ(&enemy(i), living[i]);
        EXPECT_EQ(enemy(i).getPosition(), expected[i]) << "enemy " << i;
    }
}

TEST_F(GameCombat, EnemiesHuntOnlyWithinTwoHundredPixels)
{
    startRun(WARRIOR);
    clearTheField(1);
    // Two floor cells four apart on a row: their centres are exactly 200 pixels apart.
    sf::Vector2i near(-1, -1);
    for (int y = 1; y < 20 && near.x < 0; ++y)
        for (int x = 1; x + 4 < 20 && near.x < 0; ++x)
            if (!level().isSolid(x, y) && !level().isSolid(x + 4, y))
                near = sf::Vector2i(x, y);
    ASSERT_GE(near.x, 0);
    sf::Vector2f heroAt = level().getActualTileLocation(near.x, near.y);
    sf::Vector2f enemyAt = level().getActualTileLocation(near.x + 4, near.y);
    hero().setPosition(heroAt.x, heroAt.y);

    enemy(0).setPosition(enemyAt.x, enemyAt.y);
    m_game->updateEnemy(0.f);
    EXPECT_TRUE(enemy(0).getSteps().empty());
    EXPECT_EQ(enemy(0).getPosition(), enemyAt);

    enemy(0).setPosition(enemyAt.x - 1, enemyAt.y);
    m_game->updateEnemy(0.f);
    ASSERT_FALSE(enemy(0).getSteps().empty());
    // The route ends on the hero's cell.
    EXPECT_EQ(enemy(0).getSteps().back(), heroAt);

    // Out of range again, it keeps the route it has.
    enemy(0).setPosition(enemyAt.x, enemyAt.y);
    std::size_t steps = enemy(0).getSteps().size();
    m_game->updateEnemy(0.f);
    EXPECT_EQ(enemy(0).getSteps().size(), steps);
}

TEST_F(GameCombat, EnemiesOnTheHerosCellHurtItOncePerDamageWindow)
{
    startRun(WARRIOR);
    outlastSafeStart();
    clearTheField(2);
    sf::Vector2f at = hero().getPosition();
    enemy(0).setPosition(at.x + 5, at.y);
    enemy(1).setPosition(at.x - 5, at.y);
    double loss = std::max(0.0, enemy(0).getBaseDmg() - hero().getDef());

    std::vector<int> hitFrames;
    double hp = hero().getHP();
    for (int i = 1; i <= 20; ++i)
    {
        step(0.05f);
        if (hero().getHP() != hp)
        {
            EXPECT_DOUBLE_EQ(hp - hero().getHP(), loss) << "frame " << i;
            hitFrames.push_back(i);
        }
        hp = hero().getHP();
    }
    // One hit every 0.2 seconds of play, by the first enemy alone.
    EXPECT_EQ(hitFrames, std::vector<int>({4, 8, 12, 16, 20}));
}

TEST_F(GameCombat, KillsAreCountedWhenTheDeadAreRemoved)
{
    startRun(WARRIOR);
    clearTheField(0);
    int left = m_game->getEnemiesLeft();
    enemy(3).setHP(0); // exactly 0 is dead
    enemy(4).takeDamage(1e6);
    step();
    EXPECT_EQ(m_game->getEnemiesKilled(), 2);
    EXPECT_EQ(m_game->getEnemiesLeft(), left - 2);
    EXPECT_EQ(static_cast<int>(enemyCount()), left - 2);
    // A dead enemy on the hero's cell deals no contact damage as it goes.
    enemy(0).setPosition(hero().getPosition().x, hero().getPosition().y);
    enemy(0).setHP(0);
    for (int i = 0; i < 20; ++i)
        step(0.05f);
    EXPECT_EQ(hero().getHP(), hero().getMaxHP());
    EXPECT_EQ(m_game->getEnemiesKilled(), 3);
}
