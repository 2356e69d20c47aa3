#ifndef CAVERNWRIGHT_FLOOR_SCENARIO_H
#define CAVERNWRIGHT_FLOOR_SCENARIO_H

// The heaviest moment of a floor, for measuring the game: a run on floor F with the most
// enemies that floor can hold (10F + 9), every one of them within path-search range of the
// hero, so that each frame searches a path for every enemy. Used by the benchmarks and by
// bench/playfloor.

#include "Game.h"
#include "KeyEvents.h"
#include "Level.h"

#include <cstdlib>
#include <vector>

namespace FloorScenario
{

// Distance under which an enemy searches a path to the hero.
constexpr float SearchRange = 200.f;

// Starts a run with the class selected in the menu, as the Return key does.
inline void startRun(Game& game)
{
    game.menuButtonsEvent(keyPressed(sf::Keyboard::Return));
}

inline void healHero(Game& game)
{
    Hero& hero = game.getHero();
    hero.setHP(hero.getMaxHP());
}

// A seed after which the next floor generated draws the largest enemy count. The draws of a
// new floor come in this order: the music track (on a descent, not at the start of a run),
// the maze and rooms, then the count; a spare floor replays the draws before the count.
inline unsigned int seedForCrowdedFloor(int floor, bool drawsMusic)
{
    const int base = 5 * floor + 5;
    Level spare;
    for (unsigned int seed = 1;; ++seed)
    {
        std::srand(seed);
        if (drawsMusic)
            std::rand();
        spare.generate();
        if (std::rand() % base == base - 1)
            return seed;
    }
}

// Starts a run and descends floor by floor, killing every enemy, until the run stands on the
// given floor, which holds its largest number of enemies (10F + 9).
inline void enterFloor(Game& game, int floor)
{
    const float dt = 1.f / 60.f;
    if (floor == 1)
        std::srand(seedForCrowdedFloor(1, false));
    startRun(game);
    while (game.getLevel().getRoomNumber() < floor)
    {
        for (const auto& enemy : game.getEnemies())
            enemy->takeDamage(1e12);
        game.update(dt);
        healHero(game);
        if (game.getLevel().getRoomNumber() + 1 == floor)
            std::srand(seedForCrowdedFloor(floor, true));
        game.update(dt);
        healHero(game);
    }
}

// The floor cells in search range of the hero, not counting the hero's own.
inline std::vector<sf::Vector2f> cellsNearHero(Game& game)
{
    Level& level = game.getLevel();
    sf::Vector2f hero = game.getHero().getPosition();
    Tile* heroCell = level.getTile(hero);
    std::vector<sf::Vector2f> cells;
    for (int x = 0; x < 21; ++x)
        for (int y = 0; y < 21; ++y)
        {
            Tile* tile = level.getTile(x, y);
            sf::Vector2f centre = level.getActualTileLocation(x, y);
            sf::Vector2f d = centre - hero;
            if (tile != heroCell && level.isFloor(tile) &&
                d.x * d.x + d.y * d.y < SearchRange * SearchRange)
                cells.push_back(centre);
        }
    return cells;
}

// Spreads the enemies over the floor cells in search range of the hero.
inline void gatherEnemies(Game& game, const std::vector<sf::Vector2f>& cells)
{
    std::size_t next = 0;
    for (const auto& enemy : game.getEnemies())
    {
        const sf::Vector2f& cell = cells[next++ % cells.size()];
        enemy->setPosition(cell.x, cell.y);
    }
}

} // namespace FloorScenario

#endif
