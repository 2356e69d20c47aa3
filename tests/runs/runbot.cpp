// The catalogue's player: plays one run of the real game in a window, as a player at the
// keyboard would (it decides on actions and presses and releases their keys, the focus leaves
// and comes back, it pauses), and writes the run as the game recorded it. It hunts the nearest
// enemy along the shortest route and shoots along the row or column it shares with it, drinks
// health when low and the other potions as it goes, pauses once with the pause's key and once
// by losing the focus, and stops fighting once the run has reached its floor or after five
// minutes, so that every run of the catalogue ends in a death. With "pad" it plays with a pad
// instead (SDL's virtual one): the left stick walks, the right stick shoots, the face buttons
// drink, Start pauses, and in place of the focus the pad is unplugged, a second one taken up.
// Usage: runbot <class word> <seed> <floor to reach> <pause frame> <recording to write> [pad]
// Run it from a build directory's bin/, beside the asset tree, under a display.
#include "Game.h"
#include "Input.h"
#include "KeyEvents.h"
#include "PathSearch.h"
#include "VirtualPad.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

namespace
{
using Actions = std::set<GAME_ACTION>;

// Sends the window events of the keys that differ between what is held and the first keys of
// the actions wanted.
void sendKeys(std::set<sf::Keyboard::Key>& held, const Actions& actions)
{
    std::set<sf::Keyboard::Key> wanted;
    for (GAME_ACTION action : actions)
        wanted.insert(Input::bindings().keysOf(action).front().key);
    for (sf::Keyboard::Key key : held)
        if (!wanted.count(key))
            Input::handleEvent(keyReleased(key));
    for (sf::Keyboard::Key key : wanted)
        if (!held.count(key))
            Input::handleEvent(keyPressed(key));
    held = wanted;
}

// Sets the pad's controls to give the actions wanted: the walk on the left stick (a diagonal
// pushed between its two sides), the shot on the right stick, the flasks on the face buttons
// of their colours, the pause on Start.
void sendPad(VirtualPad& pad, const Actions& actions)
{
    auto along = [&](GAME_ACTION less, GAME_ACTION more) {
        return actions.count(more) ? 30000 : actions.count(less) ? -30000 : 0;
    };
    pad.stick(true, along(WALK_LEFT, WALK_RIGHT), along(WALK_UP, WALK_DOWN));
    pad.stick(false, along(SHOOT_LEFT, SHOOT_RIGHT), along(SHOOT_UP, SHOOT_DOWN));
    pad.button(SDL_CONTROLLER_BUTTON_B, actions.count(DRINK_HEALTH) > 0);
    pad.button(SDL_CONTROLLER_BUTTON_Y, actions.count(DRINK_DAMAGE) > 0);
    pad.button(SDL_CONTROLLER_BUTTON_X, actions.count(DRINK_DEFENSE) > 0);
    pad.button(SDL_CONTROLLER_BUTTON_A, actions.count(DRINK_SPEED) > 0);
    pad.button(SDL_CONTROLLER_BUTTON_START, actions.count(PAUSE) > 0);
}

// The shot from the hero's cell at the enemy's, when they share a row or a column with only
// floor between them.
bool shotTowards(Level& level, Tile* from, Tile* to, GAME_ACTION& shot)
{
    int dx = to->m_columnIndex - from->m_columnIndex, dy = to->m_rowIndex - from->m_rowIndex;
    if ((dx != 0 && dy != 0) || (dx == 0 && dy == 0) || std::abs(dx) + std::abs(dy) > 8)
        return false;
    int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    for (int x = from->m_columnIndex + sx, y = from->m_rowIndex + sy;
         x != to->m_columnIndex || y != to->m_rowIndex; x += sx, y += sy)
        if (!level.isFloor(level.getTile(x, y)))
            return false;
    shot = sx > 0 ? SHOOT_RIGHT : sx < 0 ? SHOOT_LEFT : sy > 0 ? SHOOT_DOWN : SHOOT_UP;
    return true;
}

// The one walk that takes the hero from its cell into the neighbouring cell (dx, dy): first
// back to the middle of its cell across the way, as the hero fits a corridor only there, then
// along it.
void walkToNeighbour(Level& level, sf::Vector2f hero, Tile* cell, int dx, int dy, Actions& actions)
{
    if (dx == 0 && dy == 0)
        return;
    sf::Vector2f middle = level.getActualTileLocation(cell->m_columnIndex, cell->m_rowIndex);
    if (dx != 0 && std::abs(hero.y - middle.y) > 3.f)
        actions.insert(hero.y > middle.y ? WALK_UP : WALK_DOWN);
    else if (dy != 0 && std::abs(hero.x - middle.x) > 3.f)
        actions.insert(hero.x > middle.x ? WALK_LEFT : WALK_RIGHT);
    else if (dx != 0)
        actions.insert(dx > 0 ? WALK_RIGHT : WALK_LEFT);
    else
        actions.insert(dy > 0 ? WALK_DOWN : WALK_UP);
}

// The neighbouring cell on the way to point along route (empty: stay).
void followRoute(Level& level, sf::Vector2f hero, const std::vector<sf::Vector2f>& route,
                 Actions& actions)
{
    if (route.empty())
        return;
    Tile* cell = level.getTile(hero);
    Tile* next = level.getTile(route.front());
    walkToNeighbour(level, hero, cell, next->m_columnIndex - cell->m_columnIndex,
                    next->m_rowIndex - cell->m_rowIndex, actions);
}

// Keeps away from the enemies that hunt it, as it is faster than they are, and shoots the
// nearest along the row or column it shares with it; walks towards it along the shortest route
// while it is out of reach.
void fight(Game& game, Actions& wanted, std::vector<sf::Vector2f>& route)
{
    Hero& hero = game.getHero();
    Level& level = game.getLevel();
    const Enemy* nearest = nullptr;
    double best = 1e9;
    for (const auto& enemy : game.getEnemies())
    {
        double d = Game::calculateDistance(hero.getPosition(), enemy->getPosition());
        if (d < best)
            best = d, nearest = enemy.get();
    }
    Tile* heroCell = level.getTile(hero.getPosition());
    Tile* enemyCell = level.getTile(nearest->getPosition());
    GAME_ACTION shot;
    if (shotTowards(level, heroCell, enemyCell, shot))
        wanted.insert(shot);

    // The cell to be in: of this one and its four neighbours, the floor cell furthest from
    // the enemies, up to a safe distance, lined up with the nearest if it can be, and closer
    // along the route while the nearest is far.
    PathSearch::findRoute(level, hero.getPosition(), nearest->getPosition(), route);
    const int moves[][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    double bestScore = -1e9;
    int bestMove = 0;
    for (const auto& move : moves)
    {
        int x = heroCell->m_columnIndex + move[0], y = heroCell->m_rowIndex + move[1];
        Tile* cell = level.getTile(x, y);
        if (!level.isFloor(cell))
            continue;
        sf::Vector2f centre = level.getActualTileLocation(x, y);
        double nearestEnemy = 1e9;
        for (const auto& enemy : game.getEnemies())
            nearestEnemy =
                std::min(nearestEnemy, Game::calculateDistance(centre, enemy->getPosition()));
        double score = 3.0 * std::min(nearestEnemy, 100.0);
        GAME_ACTION unused;
        if (nearestEnemy > 60.0 && shotTowards(level, cell, enemyCell, unused))
            score += 200.0;
        if (best > 150.0 && !route.empty())
            score -= 2.0 * Game::calculateDistance(centre, route.front());
        if (move[0] == 0 && move[1] == 0)
            score += 5.0; // no walk without a reason
        if (score > bestScore)
            bestScore = score, bestMove = static_cast<int>(&move - moves);
    }
    walkToNeighbour(level, hero.getPosition(), heroCell, moves[bestMove][0], moves[bestMove][1],
                    wanted);
}
} // namespace

int main(int argc, char** argv)
{
    const bool withPad = argc == 7 && std::strcmp(argv[6], "pad") == 0;
    if (argc != 6 && !withPad)
    {
        std::cerr
            << "usage: runbot <class word> <seed> <floor to reach> <pause frame> <out> [pad]\n";
        return 2;
    }
    int heroClass = -1;
    for (int i = 0; i < HeroClassCount; ++i)
        if (std::strcmp(HeroClasses[i].word, argv[1]) == 0)
            heroClass = i;
    const unsigned int seed = static_cast<unsigned int>(std::strtoul(argv[2], nullptr, 10));
    const int floorToReach = std::atoi(argv[3]);
    const int pauseAt = std::atoi(argv[4]);
    if (heroClass < 0 || floorToReach < 1 || pauseAt < 1)
    {
        std::cerr << "runbot: no such class, floor or frame\n";
        return 2;
    }

    std::srand(seed);
    sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright", sf::Style::Close);
    window.setVisible(false);
    {
        Game game(&window, std::string());
        game.setMuted(true);
        game.fixSeed(seed);
        Input::setFocus(true);
        std::unique_ptr<VirtualPad> pad;
        if (withPad)
        {
            if (!VirtualPad::startPads())
                return 1;
            pad = std::make_unique<VirtualPad>("Runbot's pad");
        }
        Input::beginFrame();
        if (pad)
        {
            // The menu with the pad: the d-pad to the class, A to start.
            for (int i = 0; i <= 2 * heroClass; ++i)
            {
                pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, i % 2 == 0 && i < 2 * heroClass);
                pad->button(SDL_CONTROLLER_BUTTON_A, i == 2 * heroClass);
                Input::beginFrame();
                game.followPads();
            }
        }
        else
        {
            for (int i = 0; i < heroClass; ++i)
                game.handleEvent(keyPressed(Input::bindings().keysOf(MENU_NEXT).front().key));
            game.handleEvent(keyPressed(Input::bindings().keysOf(MENU_START).front().key));
        }

        std::set<sf::Keyboard::Key> held;
        bool wasPaused = false;
        const int focusAt = pauseAt + 400;
        std::vector<sf::Vector2f> route;
        sf::Vector2f lastPosition;
        int stuckFrames = 0;
        for (long frame = 0; game.getState() == PLAYING && frame < 60L * 60 * 15; ++frame)
        {
            Input::beginFrame();
            Hero& hero = game.getHero();
            Level& level = game.getLevel();
            Actions wanted;
            // Five minutes of fighting at most: then the enemies have the hero.
            const bool fighting = level.getRoomNumber() < floorToReach && frame < 60L * 60 * 5;
            if (fighting && !game.getEnemies().empty())
                fight(game, wanted, route);
            else if (!game.getEnemies().empty())
            {
                // Done fighting: it walks up to the first enemy it can reach and lets it strike.
                for (const auto& enemy : game.getEnemies())
                {
                    PathSearch::findRoute(level, hero.getPosition(), enemy->getPosition(), route);
                    if (route.empty())
                        continue;
                    followRoute(level, hero.getPosition(), route, wanted);
                    break;
                }
            }
            // Caught on a wall's corner: a few steps one way, as a player would wriggle free.
            if (hero.getPosition() == lastPosition && !game.isPaused() && !wanted.empty())
                ++stuckFrames;
            else if (hero.getPosition() != lastPosition)
                stuckFrames = 0;
            lastPosition = hero.getPosition();
            if (stuckFrames > 20)
            {
                const GAME_ACTION ways[] = {WALK_UP, WALK_RIGHT, WALK_DOWN, WALK_LEFT};
                for (GAME_ACTION way : ways)
                    wanted.erase(way);
                wanted.insert(ways[(frame / 20) % 4]);
                if (stuckFrames > 40)
                    stuckFrames = 0;
            }
            // The potions: health when low, the others at their moments of the run.
            if (hero.getHP() < 0.35 * hero.getMaxHP())
                wanted.insert(DRINK_HEALTH);
            if (frame % 1500 == 200)
                wanted.insert(DRINK_DAMAGE);
            if (frame % 1500 == 600)
                wanted.insert(DRINK_DEFENSE);
            if (frame % 1500 == 900)
                wanted.insert(DRINK_SPEED);
            // The player's pause, held for a few frames, and over two seconds later.
            if ((frame >= pauseAt && frame < pauseAt + 4) ||
                (frame >= pauseAt + 120 && frame < pauseAt + 124))
                wanted.insert(PAUSE);

            if (pad)
            {
                // In place of the focus, the pad is pulled out with a second one lying by,
                // whose Start goes on a while later.
                if (frame == focusAt)
                    pad = std::make_unique<VirtualPad>("Runbot's second pad");
                if (frame >= focusAt && frame < focusAt + 90)
                    wanted.clear();
                if (frame == focusAt + 90)
                    wanted.insert(PAUSE);
                sendPad(*pad, wanted);
                Input::beginFrame();
            }
            else
            {
                if (frame == focusAt)
                {
                    Input::handleEvent(focusLost());
                    held.clear();
                }
                if (frame == focusAt + 90)
                    Input::handleEvent(focusGained());
                if (frame < focusAt || frame >= focusAt + 90)
                    sendKeys(held, wanted);
            }

            // The steps of a real window at 60 frames a second: never quite the same.
            game.stepFrame(16667 + (frame * 7919) % 1201 - 600);

            // A pause lets go of every key: what is still wanted is pressed again.
            if (wasPaused && !game.isPaused())
                held.clear();
            if (pad && wasPaused && !game.isPaused())
                sendPad(*pad, wanted.count(PAUSE) ? Actions{PAUSE} : Actions());
            wasPaused = game.isPaused();
        }
        // A run still on is kept as a game killed there would leave it: cut after a frame.
        if (game.getState() != GAME_OVER)
            std::cerr << "runbot: the run did not end within 15 minutes of play\n";
        std::ofstream(argv[5], std::ios::binary) << game.getRecorder().bytes();
        std::cout << argv[1] << " seed " << seed << ": floor " << game.getLevel().getRoomNumber()
                  << ", " << game.getEnemiesKilled() << " kills, " << game.getRecorder().frames()
                  << " frames" << std::endl;
    }
    m_track.stop();
    return 0;
}
