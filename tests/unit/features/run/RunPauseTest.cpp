// The pause's causes, without a window: a new press of a pause key toggles the player's pause
// while a run is on, the focus pauses on its own, and the two are kept apart.
#include "RunPause.h"

#include "Input.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Input is shared static state, so each test drives it through a script and a focus flag, then
// reads the pause that update() works out from them.
class RunPauseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Input::setFocus(true);
        // The script looks at m_held at each query, so frame() changes the keys down just by
        // replacing that set.
        Input::setScript([this](sf::Keyboard::Key key) { return m_held.count(key) > 0; });
    }

    void TearDown() override
    {
        // The script captured this fixture, so it must not stay in Input once the fixture is
        // destroyed.
        Input::setScript(Input::Script());
        Input::setFocus(true);
    }

    // One frame of the pause with the given keys held and focus.
    bool frame(std::set<sf::Keyboard::Key> held, bool focused = true, bool running = true)
    {
        // Keys and focus are set before update(), so that it sees this frame's input and not the
        // last one's.
        m_held = std::move(held);
        Input::setFocus(focused);
        return m_pause.update(running);
    }

    std::set<sf::Keyboard::Key> m_held;
    // Declared before m_pause, whose constructor takes it: members are built in this order.
    sf::Font m_font;
    RunPause m_pause{m_font, sf::Vector2u(500, 500)};
};
} // namespace

TEST_F(RunPauseTest, CausesOfThePause)
{
    using K = sf::Keyboard;
    struct Step
    {
        const char* what;
        // The whole set of keys down in that frame, not the changes: a key left out has been let
        // go.
        std::set<sf::Keyboard::Key> held;
        bool focused;
        bool running;
        bool paused;
        bool byPlayer;
    };
    // The rows share one RunPause and depend on their order. In the seventh, Escape was down the
    // frame before and only P is down now, so P is a new press and paused goes from true to false.
    const Step steps[] = {
        {"playing", {}, true, true, false, false},
        {"Esc pressed", {K::Escape}, true, true, true, true},
        {"Esc still held: no new press", {K::Escape}, true, true, true, true},
        {"Esc let go", {}, true, true, true, true},
        {"P pressed: the run goes on", {K::P}, true, true, false, false},
        {"P let go, Esc pressed", {K::Escape}, true, true, true, true},
        {"Esc let go and P pressed at once: a new press", {K::P}, true, true, false, false},
        {"the focus leaves", {}, false, true, true, false},
        {"a pause key without the focus counts for nothing", {K::Escape}, false, true, true, false},
        {"the focus comes back: the run goes on", {}, true, true, false, false},
        {"paused by the player", {K::P}, true, true, true, true},
        {"the focus leaves the paused run", {}, false, true, true, true},
        {"and comes back: still the player's pause", {}, true, true, true, true},
        {"the run ends: no pause outside a run", {}, true, false, false, false},
        {"a key pressed in the menu", {K::Escape}, true, false, false, false},
        {"held into a new run: not a new press", {K::Escape}, true, true, false, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(frame(step.held, step.focused, step.running), step.paused);
        EXPECT_EQ(m_pause.isPaused(), step.paused);
        EXPECT_EQ(m_pause.isPausedByPlayer(), step.byPlayer);
    }
}

TEST_F(RunPauseTest, TheWordsOfThePause)
{
    // No frame has run yet: the words are there from construction.
    EXPECT_EQ(m_pause.getText().getString(), "Pausado");
    EXPECT_EQ(m_pause.getHint().getString(), "Esc para continuar");
}
