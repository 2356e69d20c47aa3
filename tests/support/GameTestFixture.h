#ifndef CAVERNWRIGHT_GAMETESTFIXTURE_H
#define CAVERNWRIGHT_GAMETESTFIXTURE_H

#include "Game.h"
#include "Input.h"
#include "KeyEvents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

// A game in a real 500 by 500 window on a seeded floor, with a scripted keyboard and
// synthetic menu key events.
class GameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Input::setFocus(true);
        Input::setScript([this](sf::Keyboard::Key key) { return m_held.count(key) > 0; });
        std::srand(seed());
        m_window = std::make_unique<sf::RenderWindow>(sf::VideoMode(500, 500, 32), "Cavernwright",
                                                      sf::Style::Close);
        m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
    }

    void TearDown() override
    {
        m_game.reset();
        m_track.stop();
        Input::setScript(Input::Script());
        // A playback the test left in the middle gives the keyboard back.
        Input::endReplay(true);
        Input::setFocus(true);
        Input::bindings().reset();
    }

    // The folder the game keeps its best runs in: one of the test's own, as the program would
    // make it under its data home.
    std::string bestRunsFolder() const { return m_dataHome / "cavernwright"; }

    // The seed of the floors; a test may choose another one.
    virtual unsigned int seed() const { return 1234u; }

    // Sends one key press to the menu.
    void press(sf::Keyboard::Key key) { m_game->menuButtonsEvent(keyPressed(key)); }

    // Presses V in the menu, waits until the recording it asked for has been read (away from
    // the frame, as the menu reads it) and plays the menu's next frame, which watches it.
    void watchBestRun()
    {
        press(sf::Keyboard::V);
        m_game->getRecorder().waitForBestRun();
        m_game->stepFrame(16667);
    }

    // Selects a class in the menu and starts a run with it.
    void startRun(HERO_CLASS heroClass)
    {
        while (m_game->getSelectedClass() != heroClass)
            press(sf::Keyboard::Right);
        press(sf::Keyboard::Return);
    }

    void hold(sf::Keyboard::Key key) { m_held.insert(key); }
    void release(sf::Keyboard::Key key) { m_held.erase(key); }
    void releaseAll() { m_held.clear(); }

    // One frame of the loop, without drawing.
    void step(float dt = 1.f / 60.f) { m_game->update(dt); }

    // One whole frame of the loop.
    void frame(float dt = 1.f / 60.f)
    {
        m_game->update(dt);
        m_game->draw(dt);
    }

    Level& level() { return m_game->getLevel(); }
    Hero& hero() { return m_game->getHero(); }
    Enemy& enemy(std::size_t i) { return *m_game->getEnemies().at(i); }
    std::size_t enemyCount() { return m_game->getEnemies().size(); }

    // The centre of a floor cell at least minDistance pixels from point.
    sf::Vector2f floorCellAwayFrom(sf::Vector2f point, double minDistance)
    {
        for (int x = 19; x > 0; --x)
            for (int y = 19; y > 0; --y)
            {
                sf::Vector2f centre = level().getActualTileLocation(x, y);
                if (level().isFloor(level().getTile(x, y)) &&
                    Game::calculateDistance(centre, point) >= minDistance)
                    return centre;
            }
        ADD_FAILURE() << "no floor cell far enough";
        return sf::Vector2f();
    }

    // Sends every enemy but the first keep ones far from the hero, standing still, so that
    // a test decides who is near.
    void clearTheField(std::size_t keep)
    {
        sf::Vector2f far = floorCellAwayFrom(hero().getPosition(), 400);
        for (std::size_t i = keep; i < enemyCount(); ++i)
        {
            enemy(i).setPosition(far.x, far.y);
            enemy(i).setSteps({});
        }
    }

    // Lets the first moments of the floor pass, in which no enemy can hurt the hero, without
    // playing them.
    void outlastSafeStart() { m_game->getSafeStart().update(SafeStart::Duration); }

    // Lets the hero's attack cooldown run out without moving it.
    void chargeAttack() { hero().update(level(), 10.f); }

    // Fires one shot with an arrow key from where the hero stands.
    void fire(sf::Keyboard::Key arrow)
    {
        chargeAttack();
        hold(arrow);
        m_game->keyboardUpdate();
        release(arrow);
    }

    // The best runs of the runs a test plays go to a folder of the test's own, never to the
    // player's; it outlives the game.
    TempFolder m_dataHome{"cw-records"};
    std::unique_ptr<sf::RenderWindow> m_window;
    std::unique_ptr<Game> m_game;
    std::set<sf::Keyboard::Key> m_held;
};

#endif
