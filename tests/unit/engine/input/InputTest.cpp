#include "Input.h"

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

// The keys held as the game window's own events say: presses, releases, the focus leaving and
// coming back while keys are down, and the keyboard repeating a held key as new presses.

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

    // The game's keys that count now.
    static std::set<sf::Keyboard::Key> held()
    {
        std::set<sf::Keyboard::Key> keys;
        for (sf::Keyboard::Key key : GameKeys)
            if (Input::isKeyPressed(key))
                keys.insert(key);
        return keys;
    }

    static constexpr sf::Keyboard::Key GameKeys[] = {
        sf::Keyboard::W,    sf::Keyboard::A,    sf::Keyboard::S,    sf::Keyboard::D,
        sf::Keyboard::Up,   sf::Keyboard::Down, sf::Keyboard::Left, sf::Keyboard::Right,
        sf::Keyboard::Num1, sf::Keyboard::Num2, sf::Keyboard::Num3, sf::Keyboard::Num4,
        sf::Keyboard::R,
    };
};

using Keys = std::set<sf::Keyboard::Key>;
} // namespace

TEST_F(InputTest, EveryGameKeyIsHeldFromItsPressToItsRelease)
{
    for (sf::Keyboard::Key key : GameKeys)
    {
        press(key);
        EXPECT_EQ(held(), Keys{key}) << key;
        Input::beginFrame();
        press(key); // the keyboard's repeat
        EXPECT_EQ(held(), Keys{key}) << key;
        Input::beginFrame();
        release(key);
        EXPECT_EQ(held(), Keys{}) << key;
    }
}

TEST_F(InputTest, KeysAreHeldTogetherAndLetGoOneByOne)
{
    press(sf::Keyboard::W);
    press(sf::Keyboard::D);
    press(sf::Keyboard::Up);
    press(sf::Keyboard::Num3);
    EXPECT_EQ(held(),
              (Keys{sf::Keyboard::W, sf::Keyboard::D, sf::Keyboard::Up, sf::Keyboard::Num3}));
    Input::beginFrame();
    release(sf::Keyboard::D);
    release(sf::Keyboard::Num3);
    EXPECT_EQ(held(), (Keys{sf::Keyboard::W, sf::Keyboard::Up}));
    // A release of a key never pressed, other events and other keys change nothing.
    release(sf::Keyboard::S);
    press(sf::Keyboard::Q);
    press(sf::Keyboard::Unknown);
    sf::Event resized{};
    resized.type = sf::Event::Resized;
    Input::handleEvent(resized);
    EXPECT_EQ(held(), (Keys{sf::Keyboard::W, sf::Keyboard::Up}));
    EXPECT_FALSE(Input::isKeyPressed(sf::Keyboard::Q));
    EXPECT_FALSE(Input::isKeyPressed(sf::Keyboard::Unknown));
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
    EXPECT_EQ(held(), (Keys{sf::Keyboard::Num2, sf::Keyboard::R}));
    Input::beginFrame();
    EXPECT_EQ(held(), Keys{sf::Keyboard::R});

    // A key held through earlier frames and let go now does not count any more.
    press(sf::Keyboard::W);
    Input::beginFrame();
    release(sf::Keyboard::W);
    EXPECT_EQ(held(), Keys{sf::Keyboard::R});

    // Nor does a tap when the focus leaves in the same frame.
    Input::beginFrame();
    press(sf::Keyboard::Num3);
    release(sf::Keyboard::Num3);
    Input::handleEvent(focusLost());
    Input::handleEvent(focusGained());
    EXPECT_EQ(held(), Keys{});
}

TEST_F(InputTest, LosingTheFocusReleasesEveryKey)
{
    press(sf::Keyboard::D);
    press(sf::Keyboard::Right);
    press(sf::Keyboard::R);
    Input::handleEvent(focusLost());
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_EQ(held(), Keys{});
    // The releases happen in the other window, unheard; the focus comes back with no key down.
    Input::handleEvent(focusGained());
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_EQ(held(), Keys{});
    press(sf::Keyboard::A);
    EXPECT_EQ(held(), Keys{sf::Keyboard::A});
}

TEST_F(InputTest, AKeyHeldAcrossTheReturnOfTheFocusCountsOnlyOncePressedAgain)
{
    press(sf::Keyboard::D);
    Input::handleEvent(focusLost());
    // D stays down while the focus is away and as it comes back; the window, which repeats
    // no key, says nothing more of it until it is let go.
    Input::beginFrame();
    Input::handleEvent(focusGained());
    EXPECT_EQ(held(), Keys{});
    Input::beginFrame();
    EXPECT_EQ(held(), Keys{});
    release(sf::Keyboard::D);
    press(sf::Keyboard::D);
    EXPECT_EQ(held(), Keys{sf::Keyboard::D});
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
    EXPECT_EQ(held(), (Keys{sf::Keyboard::W, sf::Keyboard::Num1}));
    Input::beginFrame();
    EXPECT_EQ(held(), Keys{sf::Keyboard::W});
}

TEST_F(InputTest, AFocusEventThatChangesNothingKeepsTheKeys)
{
    press(sf::Keyboard::S);
    Input::handleEvent(focusGained()); // already focused
    EXPECT_EQ(held(), Keys{sf::Keyboard::S});
}

TEST_F(InputTest, AScriptedKeyboardTakesThePlaceOfTheEventsButNotOfTheFocus)
{
    press(sf::Keyboard::W);
    Input::setScript([](sf::Keyboard::Key key) { return key == sf::Keyboard::Left; });
    EXPECT_EQ(held(), Keys{sf::Keyboard::Left});
    Input::handleEvent(focusLost());
    EXPECT_EQ(held(), Keys{});
    Input::handleEvent(focusGained());
    EXPECT_EQ(held(), Keys{sf::Keyboard::Left});
    Input::setScript(nullptr);
    EXPECT_EQ(held(), Keys{});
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

    static Keys held()
    {
        Keys keys;
        for (sf::Keyboard::Key key : {sf::Keyboard::W, sf::Keyboard::D})
            if (Input::isKeyPressed(key))
                keys.insert(key);
        return keys;
    }

    // D pressed, held while the focus leaves and comes back, W pressed right after the return
    // and taken in the same frame, then D let go and pressed again: the keys that count after
    // each frame.
    std::vector<Keys> playTheReturn()
    {
        std::vector<Keys> counted;
        frame({press(XK_d)});
        counted.push_back(held());
        frame(repeatTick(XK_d));
        counted.push_back(held());
        frame({focusEvent(FocusOut)});
        counted.push_back(held());
        std::vector<XEvent> returning = {focusEvent(FocusIn)};
        for (const XEvent& event : repeatTick(XK_d))
            returning.push_back(event);
        returning.push_back(press(XK_w));
        for (const XEvent& event : repeatTick(XK_d))
            returning.push_back(event);
        frame(returning);
        counted.push_back(held());
        frame(repeatTick(XK_d));
        counted.push_back(held());
        frame({release(XK_d)});
        m_time += 200;
        frame({press(XK_d)});
        counted.push_back(held());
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
    const Keys d{sf::Keyboard::D}, w{sf::Keyboard::W}, both{sf::Keyboard::D, sf::Keyboard::W};
    std::vector<Keys> counted;
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        startTry();
        counted = playTheReturn();
        if (!m_spoiled)
            break;
    }
    ASSERT_FALSE(m_spoiled) << "other windows took the focus during every try";
    EXPECT_EQ(counted, (std::vector<Keys>{d, d, {}, w, w, both}));
}

INSTANTIATE_TEST_SUITE_P(KeyboardAutoRepeat, InputFromTheWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "On" : "Off"; });
