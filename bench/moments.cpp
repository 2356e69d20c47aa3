// Times the game's frames around the moments where it does a lot at once, in its own window as
// the program opens it (GameWindow, at scale 1): the full screen switched on and off, the
// options opened, a run started, a descent, a death (the best run and its recording written,
// the game-over screen), and the best run's recording watched from the menu. The game's own
// frame loop is played (the window's events first to the window, then to the game), with the
// moments' keys put among the window's events and the descent and the death brought about by
// the rules' own means (every enemy killed, the hero's health gone); between moments the hero
// is healed, so that nothing else ends the run.
//
// For each moment it prints the worst frame, the longest time between two frames shown, from
// the frame that starts it to one second after, and how that frame's time divides between the
// events, the rules (update, where floors are made and files written) and the drawing with its
// showing (draw, where the driver compiles its programs and takes new pictures), in ms:
//   <moment> <worst> events <ms> rules <ms> drawing <ms> typical <ms> at <ns>
// where typical is the median frame of the second after, and ns the CLOCK_MONOTONIC time of
// the worst frame's start.
// The start times let a profile of the same run (perf record -k CLOCK_MONOTONIC) be cut to
// the worst frame. Run it from the build directory, beside the asset tree, with a data folder
// of its own (XDG_DATA_HOME, XDG_CONFIG_HOME): the death writes a best run there.
//   moments [seed]

#include "DataFolder.h"
#include "Game.h"
#include "GameWindow.h"
#include "Input.h"
#include "KeyEvents.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::uint64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

// One frame's time, from the end of the frame before it, and its parts.
struct FrameTime
{
    double total = 0;
    double events = 0;
    double rules = 0;
    double drawing = 0;
    std::uint64_t startNs = 0;
};

// The game's frame loop, one frame at a time, with events of the moments' own put after the
// window's.
class FrameDriver
{
public:
    FrameDriver(Game& game, GameWindow& window) : m_game(game), m_window(window) {}

    FrameTime frame(const std::vector<sf::Event>& injected = {})
    {
        FrameTime time;
        time.startNs = monotonicNs();
        const Clock::time_point start = Clock::now();
        Input::beginFrame();
        sf::Event event;
        while (m_window.window().pollEvent(event))
            take(event);
        for (const sf::Event& e : injected)
            take(e);
        const Clock::time_point events = Clock::now();
        const std::int64_t step = std::chrono::duration_cast<std::chrono::microseconds>(
                                      events - m_previousRules)
                                      .count();
        m_previousRules = events;
        float dt = 0.f;
        if (m_game.isWatching() && m_game.getState() == PLAYING)
            m_game.replayNextFrame();
        else
            dt = m_game.stepFrame(std::min<std::int64_t>(step, 100000));
        const Clock::time_point rules = Clock::now();
        m_game.draw(dt > 0.f ? dt : 1.f / 60.f);
        const Clock::time_point shown = Clock::now();
        time.total = msBetween(m_previousShown, shown);
        time.events = msBetween(start, events);
        time.rules = msBetween(events, rules);
        time.drawing = msBetween(rules, shown);
        m_previousShown = shown;
        return time;
    }

    // Plays frames for seconds, healing the hero; the worst of them. The times of every frame
    // go to times, if given.
    FrameTime play(double seconds, std::vector<double>* times = nullptr)
    {
        FrameTime worst;
        const Clock::time_point until =
            Clock::now() + std::chrono::microseconds(static_cast<long>(seconds * 1e6));
        while (Clock::now() < until)
        {
            FrameTime t = frame();
            heal();
            if (times)
                times->push_back(t.total);
            if (t.total > worst.total)
                worst = t;
        }
        return worst;
    }

    // The worst frame from the one given the injected events, with before() done first, to
    // one second after.
    template <typename Before>
    FrameTime moment(const char* name, Before before, std::vector<sf::Event> injected = {})
    {
        before();
        FrameTime worst = frame(injected);
        heal();
        std::vector<double> times;
        FrameTime rest = play(1.0, &times);
        if (rest.total > worst.total)
            worst = rest;
        // The median frame of the second after: a moment's own hitch, set apart from a state
        // whose every frame is slow.
        std::sort(times.begin(), times.end());
        const double typical = times.empty() ? 0.0 : times[times.size() / 2];
        std::printf("%-16s %7.1f  events %6.1f  rules %6.1f  drawing %6.1f  typical %6.1f  at "
                    "%llu\n",
                    name, worst.total, worst.events, worst.rules, worst.drawing, typical,
                    static_cast<unsigned long long>(worst.startNs));
        std::fflush(stdout);
        return worst;
    }

    FrameTime moment(const char* name, std::vector<sf::Event> injected)
    {
        return moment(name, [] {}, std::move(injected));
    }

    // Keeps the hero alive between the moments, in a run that is not played back.
    void heal()
    {
        if (m_healing && m_game.getState() == PLAYING && !m_game.isWatching())
            m_game.getHero().setHP(m_game.getHero().getMaxHP());
    }

    void setHealing(bool healing) { m_healing = healing; }

private:
    void take(const sf::Event& event)
    {
        if (!m_window.takeEvent(event))
            m_game.handleEvent(event);
    }

    Game& m_game;
    GameWindow& m_window;
    Clock::time_point m_previousShown = Clock::now();
    Clock::time_point m_previousRules = Clock::now();
    bool m_healing = true;
};

std::vector<sf::Event> keyTap(sf::Keyboard::Key key)
{
    return {keyPressed(key), keyReleased(key)};
}
} // namespace

int main(int argc, char** argv)
{
    const unsigned int seed = argc > 1 ? static_cast<unsigned int>(std::atoi(argv[1])) : 1u;
    std::srand(seed);
    const sf::VideoMode desktopMode = sf::VideoMode::getDesktopMode();
    GameWindow window({desktopMode.width, desktopMode.height}, 1, false);
    Game game(&window.window(), DataFolder::fromEnvironment(), &window);
    game.fixSeed(seed);
    FrameDriver driver(game, window);

    // The menu settles first, as a player reads it.
    driver.play(2.0);
    driver.moment("fullscreen-on", keyTap(sf::Keyboard::F11));
    driver.play(1.0);
    driver.moment("fullscreen-off", keyTap(sf::Keyboard::F11));
    driver.play(1.0);
    driver.moment("options", keyTap(sf::Keyboard::O));
    driver.frame(keyTap(sf::Keyboard::Escape));
    driver.play(1.0);
    driver.moment("run-start", keyTap(sf::Keyboard::Return));
    driver.play(2.0);
    driver.moment("descent", [&] {
        for (const auto& enemy : game.getEnemies())
            enemy->takeDamage(1e12);
    });
    driver.play(2.0);
    driver.setHealing(false);
    driver.moment("death", [&] { game.getHero().setHP(0); });
    driver.play(1.0);
    driver.setHealing(true);
    driver.frame({keyPressed(sf::Keyboard::R)});
    driver.frame({keyReleased(sf::Keyboard::R)});
    driver.play(1.0);
    if (game.getState() != MAIN_MENU)
    {
        std::fprintf(stderr, "moments: the game did not come back to the menu\n");
        return 1;
    }
    driver.moment("watch-recording", keyTap(sf::Keyboard::V));
    if (!game.isWatching())
    {
        std::fprintf(stderr, "moments: V watched no recording\n");
        return 1;
    }
    return 0;
}
