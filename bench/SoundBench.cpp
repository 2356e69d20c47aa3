// The cost of the sound board in the worst frame of a fight: sixty kills of each enemy kind, a
// shot and the hero hurt, all asked for in one frame, against the bare cost of starting the
// sounds the board lets through on SFML voices of their own (the reference, measured in the
// same run: the board's share is the ratio of the two).
// Run from bin/ of the build, beside its asset tree, with any OpenAL device (the tests use
// ALSOFT_DRIVERS=null).

#include "AssetPath.h"
#include "SoundBoard.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <iterator>
#include <string>

namespace
{
const SOUND Burst[] = {SKELETON_KILLED, GOBLIN_KILLED, SHOT_ARROW, HERO_HURT};
const int AskedPerSound = 60;

void BM_SoundFrame_Board(benchmark::State& state)
{
    SoundBoard board;
    for (auto _ : state)
    {
        board.beginFrame();
        for (SOUND sound : Burst)
            for (int i = 0; i < AskedPerSound; ++i)
                board.play(sound);
    }
    state.counters["voices"] = board.voicesPlaying();
    state.counters["asked"] = static_cast<double>(std::size(Burst) * AskedPerSound);
}

// The starts the board lets through in that frame, made on bare voices bound once to their
// sounds: the same SFML and OpenAL work with no bookkeeping around it.
void BM_SoundFrame_Reference(benchmark::State& state)
{
    const int started = SoundBoard::MaxSoundsPerFrame;
    std::array<sf::SoundBuffer, std::size(Burst)> buffers;
    std::array<sf::Sound, std::size(Burst)> voices;
    for (std::size_t i = 0; i < std::size(Burst); ++i)
    {
        buffers[i].loadFromFile(
            AssetPath::of(std::string("sounds/") + SoundBoard::fileName(Burst[i]) + ".wav"));
        voices[i].setBuffer(buffers[i]);
    }
    for (auto _ : state)
    {
        for (int i = 0; i < started; ++i)
        {
            voices[i].stop();
            voices[i].play();
        }
    }
    state.counters["started"] = started;
}
} // namespace

BENCHMARK(BM_SoundFrame_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundFrame_Board)->Unit(benchmark::kMicrosecond);
