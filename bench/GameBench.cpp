// The cost of one frame's update and draw at the heaviest moment of floors 1, 10, 30, 60 and 100:
// the most enemies the floor can hold, all within path-search range of the hero; and of a frame
// of the options against one of the menu they are opened from.
// Run from the build directory under a display: the game opens the asset tree and draws.

#include "DataFolder.h"
#include "FloorScenario.h"
#include "Game.h"
#include "Input.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

const float FrameDt = 1.f / 60.f;

// One window for all benchmarks, like the game's; no frame-rate limit, so that a draw costs
// what it costs and never waits.
sf::RenderWindow& benchWindow()
{
    static sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright bench",
                                   sf::Style::Close);
    return window;
}

std::unique_ptr<Game> crowdedFloor(int floor)
{
    auto game = std::make_unique<Game>(&benchWindow(), DataFolder::fromEnvironment());
    benchWindow().setFramerateLimit(0);
    FloorScenario::enterFloor(*game, floor);
    return game;
}

void setCounters(benchmark::State& state, Game& game, std::size_t nearCells)
{
    state.counters["floor"] = game.getLevel().getRoomNumber();
    state.counters["enemies"] = static_cast<double>(game.getEnemies().size());
    state.counters["cells"] = static_cast<double>(nearCells);
    // Every enemy this near the hero searches its route again in each update.
    double searches = 0;
    for (const auto& enemy : game.getEnemies())
        searches += Game::calculateDistance(game.getHero().getPosition(), enemy->getPosition()) <
                    Game::HuntDistance;
    state.counters["searches"] = searches;
}

// One update with every enemy back at its place near the hero, as in the first frame of the
// crush: each enemy searches its path and takes a step, and the hero takes its hits.
void updateCrowdedFloor(benchmark::State& state, bool keyEvents)
{
    auto game = crowdedFloor(static_cast<int>(state.range(0)));
    auto cells = FloorScenario::cellsNearHero(*game);
    sf::Event press{};
    press.type = sf::Event::KeyPressed;
    press.key.code = sf::Keyboard::R;
    sf::Event release = press;
    release.type = sf::Event::KeyReleased;
    for (auto _ : state)
    {
        state.PauseTiming();
        FloorScenario::gatherEnemies(*game, cells);
        FloorScenario::healHero(*game);
        state.ResumeTiming();
        // A key that means nothing in play goes down and up, as the frame loop hands it on.
        if (keyEvents)
        {
            Input::beginFrame();
            Input::handleEvent(press);
            Input::handleEvent(release);
        }
        game->update(FrameDt);
    }
    setCounters(state, *game, cells.size());
}

// The game's own keyboard: the keys held as the window's key events say.
void GameUpdate(benchmark::State& state)
{
    updateCrowdedFloor(state, true);
}
BENCHMARK(GameUpdate)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same update with a scripted keyboard on which no key is held: the game's own work
// alone, the reference for the cost of the keyboard.
void GameUpdateScriptedKeyboard(benchmark::State& state)
{
    Input::setScript([](sf::Keyboard::Key) { return false; });
    updateCrowdedFloor(state, false);
    Input::setScript(nullptr);
}
BENCHMARK(GameUpdateScriptedKeyboard)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// One frame drawn and shown (with software rendering under a virtual display) with every
// enemy near the hero and the HUD on top; the counters tell what the actors cost the driver.
void drawCrowdedFloor(benchmark::State& state, bool trimming)
{
    auto game = crowdedFloor(static_cast<int>(state.range(0)));
    game->getActorBatch().setTrimming(trimming);
    auto cells = FloorScenario::cellsNearHero(*game);
    FloorScenario::gatherEnemies(*game, cells);
    game->update(FrameDt);
    for (auto _ : state)
        game->draw(FrameDt);
    setCounters(state, *game, cells.size());
    const ActorBatch& actors = game->getActorBatch();
    state.counters["calls"] = static_cast<double>(actors.getDrawCalls());
    state.counters["vertices"] = static_cast<double>(actors.getVertices());
    state.counters["texels"] = static_cast<double>(actors.getDrawnTexels());
    state.counters["hidden"] = static_cast<double>(actors.getHiddenActors());
}

// The game's draw as above.
void GameDraw(benchmark::State& state)
{
    drawCrowdedFloor(state, true);
}
BENCHMARK(GameDraw)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same draw with every actor's whole picture drawn, painted over or not: what leaving out
// the parts that cannot be seen saves, against what finding them costs.
void GameDrawUntrimmed(benchmark::State& state)
{
    drawCrowdedFloor(state, false);
}
BENCHMARK(GameDrawUntrimmed)->Arg(1)->Arg(30)->Arg(60)->Arg(100)->Unit(benchmark::kMicrosecond);

// One frame of the menu, updated, drawn and shown, or of the options opened from it with O:
// what the options cost against the menu they take the place of.
void menuFrame(benchmark::State& state, bool options)
{
    auto game = std::make_unique<Game>(&benchWindow(), DataFolder::fromEnvironment());
    benchWindow().setFramerateLimit(0);
    if (options)
    {
        sf::Event press{};
        press.type = sf::Event::KeyPressed;
        press.key.code = sf::Keyboard::O;
        game->handleEvent(press);
    }
    for (auto _ : state)
    {
        game->update(FrameDt);
        game->draw(FrameDt);
    }
    state.counters["options"] = game->getOptions().isOpen();
}

void MenuFrame(benchmark::State& state)
{
    menuFrame(state, false);
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

void OptionsFrame(benchmark::State& state)
{
    menuFrame(state, true);
}
BENCHMARK(OptionsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
