// The cost of reading the pads: a frame of play (its input, then its step, recorded, and, drawn,
// its picture shown) with the pads polled, one of SDL's virtual pads plugged in and its stick
// moving every frame, against the same frame without. The two are played in turn on one run,
// so that both meet the same frames and the same state of the machine, and the ratio of their
// times is reported as the counter "polled/none". The floor is one whose enemies keep away from
// the start cell, where a frame is cheapest and the pads' share at its largest.
// Run from the build directory under a display: the game opens the asset tree.

#include "Game.h"
#include "Gamepads.h"
#include "Input.h"
#include "KeyEvents.h"
#include "VirtualPad.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

void playPolledAgainstNone(benchmark::State& state, bool drawn)
{
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x1209/0x0001");
    Gamepads pads;
    if (!pads.start(std::cerr))
        return state.SkipWithError("SDL's controller layer did not start");
    VirtualPad pad("Bench pad");
    pads.poll();
    if (pads.names().size() != 1)
        return state.SkipWithError("the virtual pad was not opened");

    static sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright bench",
                                   sf::Style::Close);
    std::srand(1);
    Input::setFocus(true);
    auto game = std::make_unique<Game>(&window, std::string());
    // No frame-rate limit: a frame shown costs what it costs and never waits.
    window.setFramerateLimit(0);
    game->fixSeed(501);
    for (int i = 0; i < ARCHER; ++i)
        game->menuButtonsEvent(keyPressed(sf::Keyboard::Right));
    game->menuButtonsEvent(keyPressed(sf::Keyboard::Return));

    Clock::duration none{}, polled{};
    int frame = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        Input::beginFrame();
        game->followPads();
        const float dt = game->stepFrame(16667);
        if (drawn)
            game->draw(dt);
        const Clock::time_point plain = Clock::now();
        // The pad's stick swings every frame, so that every poll has events to read.
        pad.stick(true, frame % 2 ? 20000 : -20000, 3000);
        pads.poll();
        benchmark::DoNotOptimize(pads.isHeld(WALK_LEFT));
        Input::beginFrame();
        game->followPads();
        const float polledDt = game->stepFrame(16667);
        if (drawn)
            game->draw(polledDt);
        const Clock::time_point end = Clock::now();
        none += plain - start;
        polled += end - plain;
        ++frame;
    }
    if (game->getState() != PLAYING)
        state.SkipWithError("the run ended: the floor is not quiet");
    state.counters["polled/none"] =
        static_cast<double>(polled.count()) / static_cast<double>(none.count());
    state.counters["poll ns"] = static_cast<double>((polled - none).count()) / frame;
}

// A frame's input and step.
void BM_FramePolledAgainstNone(benchmark::State& state)
{
    playPolledAgainstNone(state, false);
}

// A frame's input, step and picture.
void BM_DrawnFramePolledAgainstNone(benchmark::State& state)
{
    playPolledAgainstNone(state, true);
}

// A poll alone, with the pad's stick moving: SDL's pump and the pads' events.
void BM_PollOnePad(benchmark::State& state)
{
    Gamepads pads;
    if (!pads.start(std::cerr))
        return state.SkipWithError("SDL's controller layer did not start");
    VirtualPad pad("Bench pad");
    int frame = 0;
    for (auto _ : state)
    {
        pad.stick(true, ++frame % 2 ? 20000 : -20000, 3000);
        pads.poll();
    }
}
} // namespace

BENCHMARK(BM_FramePolledAgainstNone)->MinTime(2.0);
BENCHMARK(BM_DrawnFramePolledAgainstNone)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollOnePad);
