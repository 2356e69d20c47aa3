// The cost of recording a run: one frame of play with the recorder taking its step, its keys
// and, every 60 frames, its check, against the same frame's update alone. Twice: on a floor
// whose enemies keep away from the start cell, where an update is cheapest and the recording's
// share at its largest, and at the heaviest moment of floor 10, every enemy hunting the hero.
// Also the reading of a best run's recording of ten hours of play, the longest the game reads,
// which the menu does away from its frame: its time, set against a frame's, says how many
// frames it would hold up there.
// Run from the build directory under a display: the game opens the asset tree.

#include "FloorScenario.h"
#include "Game.h"
#include "Input.h"
#include "KeyEvents.h"
#include "RecordingCodec.h"
#include "RecordingWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace
{
sf::RenderWindow& recordingWindow()
{
    static sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright bench",
                                   sf::Style::Close);
    return window;
}

void playQuietRun(benchmark::State& state, bool recorded)
{
    std::srand(1);
    Input::setFocus(true);
    auto game = std::make_unique<Game>(&recordingWindow(), std::string());
    game->fixSeed(501);
    for (int i = 0; i < ARCHER; ++i)
        game->menuButtonsEvent(keyPressed(sf::Keyboard::Right));
    game->menuButtonsEvent(keyPressed(sf::Keyboard::Return));
    for (auto _ : state)
    {
        if (recorded)
            game->stepFrame(16667);
        else
            game->update(Game::frameTime(sf::Time::Zero, sf::microseconds(16667)));
    }
    if (game->getState() != PLAYING)
        state.SkipWithError("the run ended: the floor is not quiet");
    state.counters["recorded bytes"] = static_cast<double>(game->getRecorder().bytes().size());
}

void playCrowdedFloor(benchmark::State& state, bool recorded)
{
    auto game = std::make_unique<Game>(&recordingWindow(), std::string());
    FloorScenario::enterFloor(*game, 10);
    auto cells = FloorScenario::cellsNearHero(*game);
    for (auto _ : state)
    {
        state.PauseTiming();
        FloorScenario::gatherEnemies(*game, cells);
        FloorScenario::healHero(*game);
        state.ResumeTiming();
        if (recorded)
            game->stepFrame(16667);
        else
            game->update(Game::frameTime(sf::Time::Zero, sf::microseconds(16667)));
    }
    state.counters["enemies"] = static_cast<double>(game->getEnemies().size());
}

// Ten hours of a run whose hero turns every second, with its checks, as the recorder writes it.
std::string tenHoursOfPlay()
{
    std::ostringstream quiet;
    RecordingWriter writer("", quiet);
    writer.begin({RecordingCodec::gameVersion(), ARCHER, 501, 1700000000});
    const std::uint32_t frames = 10 * 60 * 60 * 60;
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        InputFrame input;
        input.actions[(i / 60) % 4] = true;
        writer.recordFrame(16667, input);
        if (writer.isCheckDue())
            writer.recordCheck(StateCheck{1, 0, 3, 0, 500, i});
    }
    writer.finish(true, 12, 300);
    return writer.bytes();
}

void BM_ReadTenHourRecording(benchmark::State& state)
{
    const std::string bytes = tenHoursOfPlay();
    for (auto _ : state)
    {
        Recording recording;
        std::string why;
        if (RecordingCodec::decode(bytes, RecordingCodec::gameVersion(), recording, why) !=
            RecordingCodec::None)
            state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(recording);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_QuietFrameAlone(benchmark::State& state)
{
    playQuietRun(state, false);
}

void BM_QuietFrameRecorded(benchmark::State& state)
{
    playQuietRun(state, true);
}

void BM_CrowdedFrameAlone(benchmark::State& state)
{
    playCrowdedFloor(state, false);
}

void BM_CrowdedFrameRecorded(benchmark::State& state)
{
    playCrowdedFloor(state, true);
}
} // namespace

BENCHMARK(BM_QuietFrameAlone);
BENCHMARK(BM_QuietFrameRecorded);
BENCHMARK(BM_CrowdedFrameAlone);
BENCHMARK(BM_CrowdedFrameRecorded);
BENCHMARK(BM_ReadTenHourRecording)->Unit(benchmark::kMillisecond);
