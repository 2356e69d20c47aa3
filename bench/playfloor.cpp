// Plays the game's frame loop on a chosen floor at its heaviest, for measuring frame rate and
// CPU use under a display: the floor holds its largest number of enemies, all gathered within
// path-search range of the hero, who stands on the start cell and is healed every frame so
// that the run goes on. The window is the game's own (same size, title and frame-rate limit).
//   playfloor <floor> [seconds]
// Without seconds it runs until its window is closed. At the end it prints the frames shown.
// Run it from the build directory, beside the asset tree.

#include "FloorScenario.h"
#include "DataFolder.h"
#include "Game.h"
#include "Input.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    int floor = argc > 1 ? std::atoi(argv[1]) : 0;
    float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 0.f;
    if (floor < 1)
    {
        std::fprintf(stderr, "usage: playfloor <floor> [seconds]\n");
        return 2;
    }

    sf::ContextSettings settings(0, 0, 0, 1, 1, sf::ContextSettings::Default, false);
    auto window = std::make_unique<sf::RenderWindow>(sf::VideoMode(500, 500, 32), "Cavernwright",
                                                     sf::Style::Close, settings);
    Game game(window.get(), DataFolder::fromEnvironment());
    FloorScenario::enterFloor(game, floor);
    FloorScenario::gatherEnemies(game, FloorScenario::cellsNearHero(game));
    std::printf("floor %d with %zu enemies\n", game.getLevel().getRoomNumber(),
                game.getEnemies().size());

    // The game's own frame loop, with the hero kept alive.
    sf::Clock clock;
    sf::Time previous;
    unsigned long frames = 0;
    while (window->isOpen())
    {
        Input::beginFrame();
        sf::Event event;
        while (window->pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window->close();
            Input::handleEvent(event);
        }
        sf::Time now = clock.getElapsedTime();
        if (seconds > 0 && now.asSeconds() >= seconds)
            window->close();
        if (!window->isOpen())
            break;
        float dt = Game::frameTime(previous, now);
        previous = now;
        game.update(dt);
        FloorScenario::healHero(game);
        game.draw(dt);
        ++frames;
    }
    std::printf("floor %d: %lu frames in %.2f s, %zu enemies left\n", floor, frames,
                clock.getElapsedTime().asSeconds(), game.getEnemies().size());
    return 0;
}
