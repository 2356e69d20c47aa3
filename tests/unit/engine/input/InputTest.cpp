#include "Input.h"

#include "HeldActions.h"
#include "KeyEvents.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Window.hpp>
#include <gtest/gtest.h>

#include <set>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

// The actions held as the game window's own key events say, through the key bindings:
// presses, releases, the focus leaving and coming back while keys are down, and the keyboard
// repeating a held key as new presses.

namespace
{
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A window that has just got the focus with no key down: nothing held.
        Input::setScript(nullptr);
        Input::beginFrame();
        Input::setFocus(false);
        Input::setFocus(true);
    }

    void TearDown() override
    {
        Input::bindings().reset();
        Input::endReplay(true);
        Input::setFocus(false);
        Input::setFocus(true);
    }

    static void press(sf::Keyboard::Key key)
    {
        Input::handleEvent(keyPressed(key));
    }

    static void release(sf::Keyboard::Key key)
    {
        Input::handleEvent(keyReleased(key));
    }


    // Every default key of a run's actions read as held, as the keyboards of three countries
    // want them.
    struct KeyAction
    {
        sf::Keyboard::Key key;
        GAME_ACTION action;
    };
    static constexpr KeyAction RunKeys[] = {
        {sf::Keyboard::W, WALK_UP},          {sf::Keyboard::Z, WALK_UP},
        {sf::Keyboard::S, WALK_DOWN},        {sf::Keyboard::A, WALK_LEFT},
        {sf::Keyboard::Q, WALK_LEFT},        {sf::Keyboard::D, WALK_RIGHT},
        {sf::Keyboard::Up, SHOOT_UP},        {sf::Keyboard::Down, SHOOT_DOWN},
        {sf::Keyboard::Right, SHOOT_RIGHT},  {sf::Keyboard::Left, SHOOT_LEFT},
        {sf::Keyboard::Num1, DRINK_HEALTH},  {sf::Keyboard::Numpad1, DRINK_HEALTH},
        {sf::Keyboard::Num2, DRINK_DAMAGE},  {sf::Keyboard::Numpad2, DRINK_DAMAGE},
        {sf::Keyboard::Num3, DRINK_DEFENSE}, {sf::Keyboard::Numpad3, DRINK_DEFENSE},
        {sf::Keyboard::Num4, DRINK_SPEED},   {sf::Keyboard::Numpad4, DRINK_SPEED},
        {sf::Keyboard::Quote, DRINK_SPEED},  {sf::Keyboard::R, RESTART},
    };
};

using Actions = std::set<GAME_ACTION>;
} // namespace

TEST_F(InputTest, EveryDefaultKeyHoldsItsActionFromItsPressToItsRelease)
{
    for (const KeyAction& row : RunKeys)
    {
        SCOPED_TRACE(KeyBindings::label({row.key, false}));
        press(row.key);
        EXPECT_EQ(heldActions(), Actions{row.action});
        Input::beginFrame();
        press(row.key); // the keyboard's repeat
        EXPECT_EQ(heldActions(), Actions{row.action});
        Input::beginFrame();
        release(row.key);
        EXPECT_EQ(heldActions(), Actions{});
    }
}

TEST_F(InputTest, KeysAreHeldTogetherAndLetGoOneByOne)
{
    press(sf::Keyboard::W);
    press(sf::Keyboard::D);
    press(sf::Keyboard::Up);
    press(sf::Keyboard::Num3);
    EXPECT_EQ(heldActions(), (Actions{WALK_UP, WALK_RIGHT, SHOOT_UP, DRINK_DEFENSE}));
    Input::beginFrame();
    release(sf::Keyboard::D);
    release(sf::Keyboard::Num3);
    EXPECT_EQ(heldActions(), (Actions{WALK_UP, SHOOT_UP}));
    // A release of a key never pressed, other events and keys that do nothing change nothing.
    release(sf::Keyboard::S);
    press(sf::Keyboard::K);
    press(sf::Keyboard::Unknown);
    sf::Event resized{};
    resized.type = sf::Event::Resized;
    Input::handleEvent(resized);
    EXPECT_EQ(heldActions(), (Actions{WALK_UP, SHOOT_UP}));
    EXPECT_EQ(Input::frameActions().actions.count(), 2u) << "K and the unknown key do nothing";
    // Two keys of one action: the action is held while either is.
    press(sf::Keyboard::Z);
    release(sf::Keyboard::W);
    EXPECT_EQ(heldActions(), (Actions{WALK_UP, SHOOT_UP}));
    Input::beginFrame();
    release(sf::Keyboard::Z);
    EXPECT_EQ(heldActions(), Actions{SHOOT_UP});
}

TEST_F(InputTest, ATapWithinOneFrameCountsForThatFrame)
{
    // Pressed and let go among the events of one slow frame: held for that frame only.
    Input::beginFrame();
    press(sf::Keyboard::Num2);
    release(sf::Keyboard::Num2);
    press(sf::Keyboard::R);
    release(sf::Keyboard::R);
    press(sf::Keyboard::R); // and pressed once more: held on
    EXPECT_EQ(heldActions(), (Actions{DRINK_DAMAGE, RESTART}));
    Input::beginFrame();
    EXPECT_EQ(heldActions(), Actions{RESTART});

    // A key held through earlier frames and let go now does not count any more.
    press(sf::Keyboard::W);
    Input::beginFrame();
    release(sf::Keyboard::W);
    EXPECT_EQ(heldActions(), Actions{RESTART});

    // Nor does a tap when the focus leaves in the same frame.
    Input::beginFrame();
    press(sf::Keyboard::Num3);
    release(sf::Keyboard::Num3);
    Input::handleEvent(focusLost());
    Input::handleEvent(focusGained());
    EXPECT_EQ(heldActions(), Actions{});
}

TEST_F(InputTest, LosingTheFocusReleasesEveryKey)
{
    press(sf::Keyboard::D);
    press(sf::Keyboard::Right);
    press(sf::Keyboard::R);
    Input::handleEvent(focusLost());
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_EQ(heldActions(), Actions{});
    // The releases happen in the other window, unheard; the focus comes back with no key down.
    Input::handleEvent(focusGained());
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_EQ(heldActions(), Actions{});
    press(sf::Keyboard::A);
    EXPECT_EQ(heldActions(), Actions{WALK_LEFT});
}

TEST_F(InputTest, AKeyHeldAcrossTheReturnOfTheFocusCountsOnlyOncePressedAgain)
{
    press(sf::Keyboard::D);
    Input::handleEvent(focusLost());
    // D stays down while the focus is away and as it comes back; the window, which repeats
    // no key, says nothing more of it until it is let go.
    Input::beginFrame();
    Input::handleEvent(focusGained());
    EXPECT_EQ(heldActions(), Actions{});
    Input::beginFrame();
    EXPECT_EQ(heldActions(), Actions{});
    release(sf::Keyboard::D);
    press(sf::Keyboard::D);
    EXPECT_EQ(heldActions(), Actions{WALK_RIGHT});
}

TEST_F(InputTest, AKeyPressedAsTheFocusComesBackCountsInThatSameFrame)
{
    // The frame that takes the return of the focus also takes the presses that followed it
    // before the frame began: they count at once, held or tapped.
    press(sf::Keyboard::D);
    Input::handleEvent(focusLost());
    Input::beginFrame();
    Input::handleEvent(focusGained());
    press(sf::Keyboard::W);
    press(sf::Keyboard::Num1);
    release(sf::Keyboard::Num1);
    EXPECT_EQ(heldActions(), (Actions{WALK_UP, DRINK_HEALTH}));
    Input::beginFrame();
    EXPECT_EQ(heldActions(), Actions{WALK_UP});
}

TEST_F(InputTest, AFocusEventThatChangesNothingKeepsTheKeys)
{
    press(sf::Keyboard::S);
    Input::handleEvent(focusGained()); // already focused
    EXPECT_EQ(heldActions(), Actions{WALK_DOWN});
}

TEST_F(InputTest, AScriptedKeyboardTakesThePlaceOfTheEventsButNotOfTheFocus)
{
    press(sf::Keyboard::W);
    Input::setScript([](sf::Keyboard::Key key) { return key == sf::Keyboard::Left; });
    EXPECT_EQ(heldActions(), Actions{SHOOT_LEFT});
    Input::handleEvent(focusLost());
    EXPECT_EQ(heldActions(), Actions{});
    Input::handleEvent(focusGained());
    EXPECT_EQ(heldActions(), Actions{SHOOT_LEFT});
    Input::setScript(nullptr);
    EXPECT_EQ(heldActions(), Actions{});
}

TEST_F(InputTest, APauseKeyIsAPressOnceAndEachKeyOfThePauseCountsOnItsOwn)
{
    struct Step
    {
        const char* what;
        std::vector<sf::Event> events;
        bool pressed;
    };
    const Step steps[] = {
        {"Esc pressed", {keyPressed(sf::Keyboard::Escape)}, true},
        {"Esc still held", {}, false},
        {"P pressed while Esc is held", {keyPressed(sf::Keyboard::P)}, true},
        {"both let go",
         {keyReleased(sf::Keyboard::Escape),
          keyReleased(sf::Keyboard::P)},
         false},
        {"a tap of P within one frame",
         {keyPressed(sf::Keyboard::P),
          keyReleased(sf::Keyboard::P)},
         true},
        {"a key of another action", {keyPressed(sf::Keyboard::W)}, false},
    };
    Input::wasPressed(PAUSE);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        Input::beginFrame();
        for (const sf::Event& event : step.events)
            Input::handleEvent(event);
        // The frame of a recording says what the question will answer, and asks nothing.
        EXPECT_EQ(Input::frameActions().actions[PAUSE], step.pressed);
        EXPECT_EQ(Input::wasPressed(PAUSE), step.pressed);
    }
}

TEST_F(InputTest, AKeyMovedToAnotherActionPlaysThatActionAndNoLongerItsOld)
{
    KeyBindings& keys = Input::bindings();
    ASSERT_EQ(keys.unbind(WALK_UP, sf::Keyboard::W), "");
    ASSERT_EQ(keys.bind(SHOOT_UP, sf::Keyboard::W), "");
    ASSERT_EQ(keys.setKeys(DRINK_HEALTH, {sf::Keyboard::K}), "");
    press(sf::Keyboard::W);
    press(sf::Keyboard::Num1);
    press(sf::Keyboard::K);
    const Actions moved = heldActions();
    release(sf::Keyboard::W);
    release(sf::Keyboard::Num1);
    release(sf::Keyboard::K);
    keys.reset();
    EXPECT_EQ(moved, (Actions{SHOOT_UP, DRINK_HEALTH})) << "W shoots, K drinks, 1 does nothing";
    press(sf::Keyboard::W);
    press(sf::Keyboard::K);
    EXPECT_EQ(heldActions(), Actions{WALK_UP}) << "the defaults again";
}

TEST_F(InputTest, AFramePlayedBackTakesThePlaceOfTheKeyboardUntilItIsGivenBack)
{
    press(sf::Keyboard::D);
    InputFrame recorded;
    recorded.focused = false;
    recorded.actions.set(SHOOT_LEFT);
    recorded.actions.set(PAUSE);
    Input::replayFrame(recorded);
    EXPECT_EQ(heldActions(), Actions{SHOOT_LEFT});
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_TRUE(Input::wasPressed(PAUSE));
    EXPECT_EQ(Input::frameActions(), recorded);
    Input::forgetHeldKeys();
    EXPECT_EQ(heldActions(), Actions{}) << "the player's pause lets go of the frame's actions too";

    // Given back: the focus as the window has it, and D, held through the playback, waits.
    Input::endReplay(true);
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_EQ(heldActions(), Actions{});
    release(sf::Keyboard::D);
    press(sf::Keyboard::D);
    EXPECT_EQ(heldActions(), Actions{WALK_RIGHT});
}

// The same rules through a real window set up as the game's (no key repeat), fed with the X
// events a keyboard sends it, with its auto-repeat on and off: a repeating keyboard sends a
// held key as pairs of a release and a press at the same instant. The events are sent to the
// window directly, so the test presses no key of the display it shares with other tests. The
// windows of those tests may still take the real focus from this one now and then: a try that
// hears of a focus change it did not send is played again.
namespace
{
class InputFromTheWindow : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
        m_window.create(sf::VideoMode(64, 64), "Input from the window", sf::Style::Close);
        m_window.setKeyRepeatEnabled(false);
        m_window.setPosition(sf::Vector2i(0, 0));
        Input::setScript(nullptr);
    }

    void TearDown() override
    {
        m_window.close();
        if (m_display)
            XCloseDisplay(m_display);
        Input::setFocus(false);
        Input::setFocus(true);
    }

    bool repeating() const { return GetParam(); }

    // Starts a try: the window's earlier events are dropped, Input has the focus and no key.
    void startTry()
    {
        frame({});
        Input::setFocus(false);
        Input::setFocus(true);
        m_spoiled = false;
    }

    XEvent keyEvent(int type, KeySym key)
    {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = m_display;
        event.xkey.root = DefaultRootWindow(m_display);
        event.xkey.time = m_time;
        event.xkey.same_screen = True;
        event.xkey.keycode = XKeysymToKeycode(m_display, key);
        return event;
    }

    static XEvent focusEvent(int type)
    {
        XEvent event{};
        event.xfocus.type = type;
        event.xfocus.mode = NotifyNormal;
        event.xfocus.detail = NotifyNonlinear;
        return event;
    }

    XEvent press(KeySym key) { return keyEvent(KeyPress, key); }
    XEvent release(KeySym key) { return keyEvent(KeyRelease, key); }

    // What a repeating keyboard sends for a key held down through one tick of its repeat.
    std::vector<XEvent> repeatTick(KeySym key)
    {
        if (!repeating())
            return {};
        m_time += 30;
        return {release(key), press(key)};
    }

    // One frame of the game: the events arrive, then the window's events go to Input. A last
    // key no game rule uses marks the end of the frame's events.
    void frame(std::vector<XEvent> events)
    {
        m_time += 100;
        events.push_back(press(XK_F12));
        int focusChanges = 0;
        for (XEvent& event : events)
        {
            focusChanges += event.type == FocusIn || event.type == FocusOut;
            event.xany.window = m_window.getSystemHandle();
            XSendEvent(m_display, m_window.getSystemHandle(), False, NoEventMask, &event);
        }
        XSync(m_display, False);
        Input::beginFrame();
        sf::Clock waited;
        for (;;)
        {
            sf::Event event;
            if (!m_window.pollEvent(event))
            {
                ASSERT_LT(waited.getElapsedTime(), sf::seconds(60)) << "the window got no events";
                sf::sleep(sf::milliseconds(5));
                continue;
            }
            if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::F12)
                break;
            focusChanges -=
                event.type == sf::Event::GainedFocus || event.type == sf::Event::LostFocus;
            Input::handleEvent(event);
        }
        m_spoiled = m_spoiled || focusChanges != 0;
    }

    static Actions heldActions()
    {
        Actions actions;
        for (GAME_ACTION action : {WALK_UP, WALK_RIGHT})
            if (Input::isHeld(action))
                actions.insert(action);
        return actions;
    }

    // D pressed, held while the focus leaves and comes back, W pressed right after the return
    // and taken in the same frame, then D let go and pressed again: the keys that count after
    // each frame.
    std::vector<Actions> playTheReturn()
    {
        std::vector<Actions> counted;
        frame({press(XK_d)});
        counted.push_back(heldActions());
        frame(repeatTick(XK_d));
        counted.push_back(heldActions());
        frame({focusEvent(FocusOut)});
        counted.push_back(heldActions());
        std::vector<XEvent> returning = {focusEvent(FocusIn)};
        for (const XEvent& event : repeatTick(XK_d))
            returning.push_back(event);
        returning.push_back(press(XK_w));
        for (const XEvent& event : repeatTick(XK_d))
            returning.push_back(event);
        frame(returning);
        counted.push_back(heldActions());
        frame(repeatTick(XK_d));
        counted.push_back(heldActions());
        frame({release(XK_d)});
        m_time += 200;
        frame({press(XK_d)});
        counted.push_back(heldActions());
        return counted;
    }

    Display* m_display = nullptr;
    sf::Window m_window;
    Time m_time = 1000;
    bool m_spoiled = false; // a focus change that the test did not send reached the window
};
} // namespace

TEST_P(InputFromTheWindow, AKeyHeldAcrossTheReturnWaitsAndAKeyPressedAfterItCounts)
{
    const Actions d{WALK_RIGHT}, w{WALK_UP}, both{WALK_RIGHT, WALK_UP};
    std::vector<Actions> counted;
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        startTry();
        counted = playTheReturn();
        if (!m_spoiled)
            break;
    }
    ASSERT_FALSE(m_spoiled) << "other windows took the focus during every try";
    EXPECT_EQ(counted, (std::vector<Actions>{d, d, {}, w, w, both}));
}

INSTANTIATE_TEST_SUITE_P(KeyboardAutoRepeat, InputFromTheWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "On" : "Off"; });
