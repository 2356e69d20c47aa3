#include "GameTestFixture.h"

#include "TextureManager.h"

// The state machine: menu, run, game over and back, and what each state reacts to.

// The game that GameTestFixture.h sets up, under this file's name.
using GameState = GameTest;

TEST_F(GameState, StartsInTheMenuWithAFloorReadyAndNothingPlaying)
{
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
    EXPECT_EQ(m_game->getSelectedClass(), WARRIOR);
    EXPECT_EQ(level().getRoomNumber(), 1);
    EXPECT_EQ(m_game->getEnemiesLeft(), static_cast<int>(enemyCount()));
    EXPECT_EQ(hero().getPosition(), sf::Vector2f(50, 50));
    EXPECT_EQ(m_game->getProjectileTextureId(), -1);
    EXPECT_TRUE(m_game->getProjectiles().empty());
    // The menu is silent until the first run.
    EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Stopped);
    EXPECT_FLOAT_EQ(m_track.getVolume(), 75.f);
    EXPECT_TRUE(m_track.getLoop());
    frame();
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
}

TEST_F(GameState, LeftAndRightMoveTheSelectionWithWrapAround)
{
    press(sf::Keyboard::Left);
    EXPECT_EQ(m_game->getSelectedClass(), static_cast<HERO_CLASS>(HeroClassCount - 1));
    press(sf::Keyboard::Right);
    EXPECT_EQ(m_game->getSelectedClass(), WARRIOR);
    for (int i = 0; i < 3; ++i)
        press(sf::Keyboard::Right);
    EXPECT_EQ(m_game->getSelectedClass(), THIEF);
    for (int i = 3; i < HeroClassCount; ++i)
        press(sf::Keyboard::Right);
    EXPECT_EQ(m_game->getSelectedClass(), WARRIOR);
}

TEST_F(GameState, OtherKeysAndEventsChangeNothingInTheMenu)
{
    press(sf::Keyboard::Right);
    press(sf::Keyboard::Up);
    press(sf::Keyboard::Space);
    press(sf::Keyboard::R);

    sf::Event released;
    released.type = sf::Event::KeyReleased;
    released.key.code = sf::Keyboard::Return;
    m_game->menuButtonsEvent(released);
    sf::Event click;
    click.type = sf::Event::MouseButtonPressed;
    click.mouseButton.button = sf::Mouse::Left;
    click.mouseButton.x = 128;
    click.mouseButton.y = 250;
    m_game->menuButtonsEvent(click);
    sf::Event closed;
    closed.type = sf::Event::Closed;
    m_game->menuButtonsEvent(closed);

    EXPECT_EQ(m_game->getState(), MAIN_MENU);
    EXPECT_EQ(m_game->getSelectedClass(), MAGE);
}

TEST_F(GameState, ReturnStartsARunOfTheSelectedClass)
{
    for (int c = 0; c < HeroClassCount; ++c)
    {
        const HERO_CLASS heroClass = static_cast<HERO_CLASS>(c);
        SCOPED_TRACE(HeroClasses[c].word);
        startRun(heroClass);
        EXPECT_EQ(m_game->getState(), PLAYING);
        EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Playing);
        EXPECT_EQ(m_game->getProjectileTextureId(),
                  TextureManager::addTexture(std::string("../resources/sprites/projectiles/") +
                                             HeroClasses[c].projectile));
        EXPECT_NE(m_game->getProjectileTextureId(), -1);
        // The class applies on top of freshly reset statistics, run after run: as on a new hero.
        Hero fresh;
        fresh.initHero(heroClass);
        EXPECT_EQ(hero().getMaxHP(), fresh.getMaxHP());
        EXPECT_EQ(hero().getHP(), fresh.getMaxHP());
        EXPECT_EQ(hero().getDmg(), fresh.getDmg());
        EXPECT_EQ(hero().getDef(), fresh.getDef());
        EXPECT_EQ(hero().getMovSpd(), fresh.getMovSpd());
        EXPECT_EQ(hero().getPosition(), sf::Vector2f(50, 50));
        EXPECT_EQ(level().getRoomNumber(), 1);
        EXPECT_EQ(m_game->getEnemiesKilled(), 0);
        EXPECT_EQ(m_game->getEnemiesLeft(), static_cast<int>(enemyCount()));
        frame();

        // Die and go back to the menu for the next class.
        hero().setHP(0);
        hold(sf::Keyboard::R);
        frame();
        release(sf::Keyboard::R);
        ASSERT_EQ(m_game->getState(), MAIN_MENU);
        EXPECT_EQ(m_game->getSelectedClass(), heroClass); // the selection is kept
    }
}

TEST_F(GameState, ARunStartsOnAFreshFloorWithoutTheOldShotsAndKills)
{
    // Shots fired in the menu (the classless hero has no cooldown) are never moved; the run
    // discards them, and so it does with the kills and the floors of an earlier run.
    hold(sf::Keyboard::Left);
    step();
    step();
    release(sf::Keyboard::Left);
    EXPECT_EQ(m_game->getProjectiles().size(), 2u);
    sf::Vector2f resting = m_game->getProjectiles()[0]->getPosition();
    step();
    EXPECT_EQ(m_game->getProjectiles()[0]->getPosition(), resting);

    startRun(WARRIOR);
    EXPECT_TRUE(m_game->getProjectiles().empty());
    enemy(0).setHP(0);
    enemy(1).setHP(0);
    step();
    EXPECT_EQ(m_game->getEnemiesKilled(), 2);
    for (std::size_t i = 0; i < enemyCount(); ++i)
        enemy(i).setHP(0);
    step();
    step(); // the descent
    EXPECT_EQ(level().getRoomNumber(), 2);

    hero().setHP(0);
    step();
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    hold(sf::Keyboard::R);
    step();
    release(sf::Keyboard::R);
    press(sf::Keyboard::Return);
    EXPECT_EQ(m_game->getState(), PLAYING);
    EXPECT_EQ(level().getRoomNumber(), 1);
    EXPECT_EQ(m_game->getEnemiesKilled(), 0);
    EXPECT_EQ(m_game->getEnemiesLeft(), static_cast<int>(enemyCount()));
    EXPECT_GE(enemyCount(), 10u);
    EXPECT_LE(enemyCount(), 19u);
}

TEST_F(GameState, EveryRunBeginsWithFourFullPotions)
{
    // Drunk in the menu...
    for (auto key : {sf::Keyboard::Num1, sf::Keyboard::Num2, sf::Keyboard::Num3})
        hold(key);
    step();
    releaseAll();
    EXPECT_TRUE(m_game->getPotion(HEALTH).isUsed());
    EXPECT_TRUE(m_game->getPotion(DEFENSE).isUsed());
    EXPECT_FALSE(m_game->getPotion(SPEED).isUsed());
    startRun(ARCHER);
    for (int type = 0; type < PotionKindCount; ++type)
        EXPECT_FALSE(m_game->getPotion(static_cast<POTION_TYPE>(type)).isUsed()) << type;

    // ...and drunk in an earlier run.
    hold(sf::Keyboard::Num4);
    hold(sf::Keyboard::Num2);
    step();
    releaseAll();
    EXPECT_TRUE(m_game->getPotion(SPEED).isUsed());
    hero().setHP(0);
    step();
    hold(sf::Keyboard::R);
    step();
    releaseAll();
    press(sf::Keyboard::Return);
    for (int type = 0; type < PotionKindCount; ++type)
        EXPECT_FALSE(m_game->getPotion(static_cast<POTION_TYPE>(type)).isUsed()) << type;
}

TEST_F(GameState, DeathEndsTheRunAndRReturnsToTheMenu)
{
    startRun(WARRIOR);
    frame();
    // R counts only on the game-over screen.
    hold(sf::Keyboard::R);
    frame();
    EXPECT_EQ(m_game->getState(), PLAYING);
    release(sf::Keyboard::R);

    hero().setHP(0);
    frame();
    EXPECT_EQ(m_game->getState(), GAME_OVER);
    EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Playing);

    // Nothing moves on the game-over screen, and Return does nothing there.
    sf::Vector2f enemyAt = enemy(0).getPosition();
    press(sf::Keyboard::Return);
    for (int i = 0; i < 30; ++i)
        frame(0.05f);
    EXPECT_EQ(m_game->getState(), GAME_OVER);
    EXPECT_EQ(enemy(0).getPosition(), enemyAt);

    hold(sf::Keyboard::R);
    frame();
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
    // The menu is shown through the window's default view again, and the music goes on.
    EXPECT_EQ(m_window->getView().getCenter(), sf::Vector2f(250, 250));
    EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Playing);
    frame();
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
}

TEST_F(GameState, RHeldAtTheMomentOfDeathLeavesAtOnce)
{
    startRun(WARRIOR);
    frame();
    hero().setHP(0);
    hold(sf::Keyboard::R);
    step();
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
}

TEST_F(GameState, DeathComesBeforeTheDescent)
{
    startRun(WARRIOR);
    for (std::size_t i = 0; i < enemyCount(); ++i)
        enemy(i).setHP(0);
    step();
    EXPECT_EQ(m_game->getEnemiesLeft(), 0);
    hero().setHP(0);
    step();
    EXPECT_EQ(m_game->getState(), GAME_OVER);
    EXPECT_EQ(level().getRoomNumber(), 1);
    EXPECT_EQ(enemyCount(), 0u);
}

TEST_F(GameState, WithoutTheFocusNoKeyCountsInTheMenu)
{
    // Before the first run the hero has no cooldown, so a held arrow fires even in the menu.
    for (auto key : {sf::Keyboard::Down, sf::Keyboard::Num1, sf::Keyboard::Num4})
        hold(key);
    Input::setFocus(false);
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_TRUE(m_game->getProjectiles().empty());
    EXPECT_FALSE(m_game->getPotion(HEALTH).isUsed());
    EXPECT_FALSE(m_game->getPotion(SPEED).isUsed());

    // With the focus back, the held keys count (the scripted keyboard holds them anew).
    Input::setFocus(true);
    step();
    EXPECT_EQ(m_game->getProjectiles().size(), 1u);
    EXPECT_TRUE(m_game->getPotion(HEALTH).isUsed());
    EXPECT_TRUE(m_game->getPotion(SPEED).isUsed());
}
