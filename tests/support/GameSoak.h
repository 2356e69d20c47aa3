#ifndef CAVERNWRIGHT_GAMESOAK_H
#define CAVERNWRIGHT_GAMESOAK_H

#include "DataFolder.h"
#include "Game.h"
#include "Input.h"
#include "KeyEvents.h"

#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// A long unattended session: a seeded game played with a fixed time step by random keys,
// with runs that descend fast (a strong hero and the odd enemy struck down from above) and
// runs that end in death, checking the game's invariants after every frame.
class GameSoak
{
public:
    // How the session has gone so far.
    struct Report
    {
        long frames = 0;
        int runs = 0;
        int deaths = 0;
        long kills = 0;
        int deepestFloor = 0;
        long heroInWallFrames = 0; // frames of play with the hero's point in a wall cell
        long enemiesInWalls = 0;   // enemies seen in a wall cell, summed over the frames
        std::string failure;       // empty while every invariant holds
    };

    // A session in window, seeded with seed; every run goes down to targetFloor.
    GameSoak(sf::RenderWindow& window, unsigned int seed, int targetFloor)
        : m_keys(seed), m_targetFloor(targetFloor)
    {
        std::srand(seed);
        Input::setFocus(true);
        Input::setScript([this](sf::Keyboard::Key key) { return isHeld(key); });
        m_game = std::make_unique<Game>(&window, DataFolder::fromEnvironment());
    }

    ~GameSoak() { Input::setScript(Input::Script()); }

    GameSoak(const GameSoak&) = delete;
    GameSoak& operator=(const GameSoak&) = delete;

    // Plays one frame of dt seconds; false once an invariant has broken.
    bool step(float dt, bool drawn)
    {
        if (!m_report.failure.empty())
            return false;
        steer();
        int killedBefore = m_game->getEnemiesKilled();
        int floorBefore = m_game->getLevel().getRoomNumber();
        GAME_STATE stateBefore = m_game->getState();

        m_game->update(dt);
        if (drawn)
            m_game->draw(dt);
        ++m_report.frames;

        if (stateBefore == PLAYING && m_game->getState() == PLAYING)
        {
            m_report.kills += m_game->getEnemiesKilled() - killedBefore;
            if (m_game->getEnemiesKilled() < killedBefore)
                fail("the kill count went down during a run");
            if (m_game->getLevel().getRoomNumber() < floorBefore)
                fail("the floor number went down during a run");
        }
        if (stateBefore == PLAYING && m_game->getState() == GAME_OVER)
            ++m_report.deaths;
        if (m_game->getLevel().getRoomNumber() > m_report.deepestFloor &&
            m_game->getState() == PLAYING)
            m_report.deepestFloor = m_game->getLevel().getRoomNumber();
        checkInvariants();
        return m_report.failure.empty();
    }

    const Report& report() const { return m_report; }
    Game& game() { return *m_game; }

private:
    bool isHeld(sf::Keyboard::Key key) const
    {
        for (sf::Keyboard::Key held : m_held)
            if (held == key)
                return true;
        return false;
    }

    int chance(int outOf) { return std::uniform_int_distribution<int>(0, outOf - 1)(m_keys); }

    // Decides what the player and the "hand from above" do before the frame.
    void steer()
    {
        static const sf::Keyboard::Key keys[] = {
            sf::Keyboard::W,    sf::Keyboard::A,     sf::Keyboard::S,    sf::Keyboard::D,
            sf::Keyboard::Up,   sf::Keyboard::Down,  sf::Keyboard::Left, sf::Keyboard::Right,
            sf::Keyboard::Num1, sf::Keyboard::Num2,  sf::Keyboard::Num3, sf::Keyboard::Num4,
            sf::Keyboard::R,    sf::Keyboard::Return};

        // The live keyboard changes every few frames, as a player's fingers do.
        if (chance(8) == 0)
        {
            m_held.clear();
            int count = chance(4);
            for (int i = 0; i < count; ++i)
                m_held.push_back(keys[chance(14)]);
        }

        Game& game = *m_game;
        switch (game.getState())
        {
        case MAIN_MENU:
            if (chance(4) == 0)
                pressKey(chance(2) == 0 ? sf::Keyboard::Left : sf::Keyboard::Right);
            if (chance(3) == 0)
                pressKey(static_cast<sf::Keyboard::Key>(chance(sf::Keyboard::KeyCount)));
            if (chance(20) == 0)
                pressKey(sf::Keyboard::Return);
            // Any of these presses may have been a Return.
            if (game.getState() == PLAYING)
                beginRun();
            break;
        case GAME_OVER:
            if (chance(30) == 0)
                m_held.push_back(sf::Keyboard::R);
            break;
        case PLAYING:
            playRun();
            break;
        }
    }

    // A key event, handled as the frame loop does: only while the menu is shown.
    void pressKey(sf::Keyboard::Key key)
    {
        if (m_game->getState() != MAIN_MENU)
            return;
        m_game->menuButtonsEvent(keyPressed(key));
    }

    // Every other run is a strong one that goes deep; the rest are mortal.
    void beginRun()
    {
        ++m_report.runs;
        m_strongRun = m_report.runs % 2 == 1;
        if (m_strongRun)
        {
            m_game->getHero().setBaseDmg(1e6);
            m_game->getHero().setBaseDef(1e9);
        }
    }

    void playRun()
    {
        Game& game = *m_game;
        Hero& hero = game.getHero();
        Level& level = game.getLevel();
        const auto& enemies = game.getEnemies();

        // Now and then the hero is carried to another floor cell, so that fights happen
        // everywhere on the floor and not only around the start cell.
        if (chance(120) == 0)
        {
            int x = 1 + chance(19);
            int y = 1 + chance(19);
            if (level.isFloor(level.getTile(x, y)))
            {
                sf::Vector2f cell = level.getActualTileLocation(x, y);
                hero.setPosition(cell.x, cell.y);
            }
        }

        if (m_strongRun && level.getRoomNumber() < m_targetFloor)
        {
            // Strike enemies down from above, a few per second, so that floors clear fast;
            // several at once now and then, also neighbours in the array.
            if (!enemies.empty() && chance(6) == 0)
            {
                std::size_t first =
                    static_cast<std::size_t>(chance(static_cast<int>(enemies.size())));
                std::size_t count = 1 + static_cast<std::size_t>(chance(4));
                for (std::size_t i = first; i < enemies.size() && i < first + count; ++i)
                    enemies[i]->takeDamage(1e9);
            }
        }
        else if (!enemies.empty() && chance(60) == 0)
        {
            // The run has gone deep enough, or is a mortal one: walk into an enemy weakened.
            hero.setBaseDef(0.001);
            if (hero.getHP() > 1)
                hero.setHP(1);
            sf::Vector2f target =
                enemies[static_cast<std::size_t>(chance(static_cast<int>(enemies.size())))]
                    ->getPosition();
            hero.setPosition(target.x, target.y);
        }
    }

    void checkInvariants()
    {
        Game& game = *m_game;
        Level& level = game.getLevel();
        if (game.getEnemiesLeft() != static_cast<int>(game.getEnemies().size()))
        {
            std::ostringstream text;
            text << "enemies left " << game.getEnemiesLeft() << " but " << game.getEnemies().size()
                 << " enemies";
            fail(text.str());
        }
        if (game.getState() != PLAYING)
            return;
        // The hero may cut the corner of a wall on a diagonal step (each axis is tested
        // alone), so its point can stand in a wall cell for a while; never off the grid.
        sf::Vector2f heroAt = game.getHero().getPosition();
        Tile* heroCell = level.getTile(heroAt);
        if (heroCell == nullptr)
        {
            std::ostringstream text;
            text << "the hero stands off the grid, at (" << heroAt.x << ", " << heroAt.y << ")";
            fail(text.str());
        }
        else if (!level.isFloor(heroCell))
            ++m_report.heroInWallFrames;
        for (const auto& enemy : game.getEnemies())
        {
            Tile* cell = level.getTile(enemy->getPosition());
            if (cell == nullptr)
                fail("an enemy stands off the grid");
            else if (!level.isFloor(cell))
                ++m_report.enemiesInWalls;
        }
        for (const auto& projectile : game.getProjectiles())
            if (!level.isFloor(level.getTile(projectile->getPosition())))
                fail("a projectile flies on after leaving the floor");
        if (game.getHero().getHP() < 0)
            fail("negative hit points");
    }

    void fail(const std::string& what)
    {
        if (!m_report.failure.empty())
            return;
        std::ostringstream text;
        text << "frame " << m_report.frames << ", floor " << m_game->getLevel().getRoomNumber()
             << ": " << what;
        m_report.failure = text.str();
    }

    std::unique_ptr<Game> m_game;
    std::mt19937 m_keys;
    int m_targetFloor;
    bool m_strongRun = false;
    std::vector<sf::Keyboard::Key> m_held;
    Report m_report;
};

#endif
