// What the sound effects cost a frame: one update and one draw at the heaviest moment of floors
// 1, 30 and 60 (FloorScenario), in a game whose sounds play, against the same in a game whose
// sounds are off, measured side by side in the same run: each iteration times one frame of
// each, in turn first, so that a busy machine weighs on both alike. The ratio is the counter
// "on/off".
//
// "Off" is a game made beside an asset tree without sounds/: its board loaded nothing, so it
// starts no voice and OpenAL mixes nothing for it. A muted game is not off: its voices are
// started and mixed, only at no volume.
//
// The hero holds the down arrow, shooting whenever its cooldown allows, so that shots, hits
// and the hero's hurt are asked for as in a fight; the enemies are healed before every frame,
// so that the crowd stays whole. Run from bin/ of the build, beside its asset tree, under a
// display.

#include "FloorScenario.h"
#include "DataFolder.h"
#include "Game.h"
#include "Input.h"
#include "SoundBoard.h"

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

const float FrameDt = 1.f / 60.f;

sf::RenderWindow& benchWindow()
{
    static sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright sound bench",
                                   sf::Style::Close);
    return window;
}

// A folder of its own holding bin/ and a resources/ that links everything of the build's asset
// tree but sounds/; removed when the benchmarks end.
class SoundlessTree
{
public:
    SoundlessTree()
    {
        std::string pattern = (fs::temp_directory_path() / "cw-soundless.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        m_root = pattern;
        fs::create_directories(m_root / "bin");
        fs::create_directories(m_root / "resources");
        for (const auto& entry : fs::directory_iterator(fs::absolute("../resources")))
            if (entry.path().filename() != "sounds")
                fs::create_symlink(entry.path(), m_root / "resources" / entry.path().filename());
    }

    ~SoundlessTree()
    {
        std::error_code ignored;
        if (!m_root.empty())
            fs::remove_all(m_root, ignored);
    }

    SoundlessTree(const SoundlessTree&) = delete;
    SoundlessTree& operator=(const SoundlessTree&) = delete;

    // Where a game finds the tree as ../resources.
    fs::path bin() const { return m_root / "bin"; }
    bool made() const { return !m_root.empty(); }

private:
    fs::path m_root;
};

SoundlessTree& soundlessTree()
{
    static SoundlessTree tree;
    return tree;
}

std::unique_ptr<Game> crowdedFloor(int floor)
{
    auto game = std::make_unique<Game>(&benchWindow(), DataFolder::fromEnvironment());
    benchWindow().setFramerateLimit(0);
    FloorScenario::enterFloor(*game, floor);
    return game;
}

// The same floor in a game made beside the tree without sounds.
std::unique_ptr<Game> crowdedFloorWithoutSounds(int floor)
{
    fs::path here = fs::current_path();
    fs::current_path(soundlessTree().bin());
    auto game = std::make_unique<Game>(&benchWindow(), DataFolder::fromEnvironment());
    fs::current_path(here);
    benchWindow().setFramerateLimit(0);
    FloorScenario::enterFloor(*game, floor);
    return game;
}

int soundsLoaded(const Game& game)
{
    int loaded = 0;
    for (int sound = 0; sound < SOUND_COUNT; ++sound)
        loaded += game.getSounds().isLoaded(static_cast<SOUND>(sound));
    return loaded;
}

// Both games on the floor, or an error saying why the comparison would not be honest.
bool makePair(benchmark::State& state, std::unique_ptr<Game>& on, std::unique_ptr<Game>& off)
{
    if (!soundlessTree().made())
    {
        state.SkipWithError("cannot make the asset tree without sounds");
        return false;
    }
    int floor = static_cast<int>(state.range(0));
    on = crowdedFloor(floor);
    off = crowdedFloorWithoutSounds(floor);
    if (soundsLoaded(*on) != SOUND_COUNT || soundsLoaded(*off) != 0)
    {
        state.SkipWithError("the sounds of the game with sounds did not all load, or the other "
                            "game found some");
        return false;
    }
    return true;
}

void prepareFrame(Game& game, const std::vector<sf::Vector2f>& cells)
{
    FloorScenario::gatherEnemies(game, cells);
    FloorScenario::healHero(game);
    for (const auto& enemy : game.getEnemies())
        enemy->setHP(enemy->getMaxHP());
}

template <typename Frame>
double secondsOf(Frame frame)
{
    auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times the frame of both games, each prepared untimed just before, alternating which goes
// first; the benchmark's own time is the game with sounds.
template <typename Prepare, typename Frame>
void compare(benchmark::State& state, Game& on, Game& off, Prepare prepare, Frame frame)
{
    double onSeconds = 0.0, offSeconds = 0.0;
    bool onFirst = true;
    for (auto _ : state)
    {
        double onTime = 0.0, offTime = 0.0;
        if (onFirst)
        {
            prepare(on);
            onTime = secondsOf([&] { frame(on); });
            prepare(off);
            offTime = secondsOf([&] { frame(off); });
        }
        else
        {
            prepare(off);
            offTime = secondsOf([&] { frame(off); });
            prepare(on);
            onTime = secondsOf([&] { frame(on); });
        }
        onFirst = !onFirst;
        onSeconds += onTime;
        offSeconds += offTime;
        state.SetIterationTime(onTime);
    }
    double iterations = static_cast<double>(state.iterations());
    state.counters["on_us"] = onSeconds / iterations * 1e6;
    state.counters["off_us"] = offSeconds / iterations * 1e6;
    state.counters["on/off"] = onSeconds / offSeconds;
    state.counters["floor"] = on.getLevel().getRoomNumber();
    state.counters["enemies"] = static_cast<double>(on.getEnemies().size());
}

void SoundsOnVsOffUpdate(benchmark::State& state)
{
    std::unique_ptr<Game> on, off;
    Input::setScript([](sf::Keyboard::Key key) { return key == sf::Keyboard::Down; });
    if (makePair(state, on, off))
    {
        auto onCells = FloorScenario::cellsNearHero(*on);
        auto offCells = FloorScenario::cellsNearHero(*off);
        compare(
            state, *on, *off,
            [&](Game& game) { prepareFrame(game, &game == on.get() ? onCells : offCells); },
            [](Game& game) { game.update(FrameDt); });
        state.counters["voices"] = on->getSounds().voicesPlaying();
    }
    Input::setScript(nullptr);
}
BENCHMARK(SoundsOnVsOffUpdate)->Arg(1)->Arg(30)->Arg(60)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

void SoundsOnVsOffDraw(benchmark::State& state)
{
    std::unique_ptr<Game> on, off;
    if (makePair(state, on, off))
    {
        for (Game* game : {on.get(), off.get()})
        {
            FloorScenario::gatherEnemies(*game, FloorScenario::cellsNearHero(*game));
            game->update(FrameDt);
        }
        compare(
            state, *on, *off, [](Game&) {}, [](Game& game) { game.draw(FrameDt); });
    }
}
BENCHMARK(SoundsOnVsOffDraw)->Arg(1)->Arg(30)->Arg(60)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

} // namespace
