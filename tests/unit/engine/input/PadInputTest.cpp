/*
 * Each test sets the state of a virtual pad, lets Input::beginFrame() sample it, and compares the
 * actions read as held, or the presses of that one frame, with those expected. What a pad does
 * shows only from the next frame on, so the order is push, frame, check. Input is one static
 * object shared by all the tests, so the fixture clears the keyboard, the focus and any lost pad
 * around each of them. Its own pad is made at the first use, which lets the tests of plugging in
 * start with none.
 */
#include "Input.h"

#include "HeldActions.h"
#include "KeyEvents.h"
#include "VirtualPad.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

// The pads as a source of actions beside the keyboard, driven through SDL's virtual pads: the
// sticks and the d-pad walk, the right stick shoots, the face buttons drink, Start pauses, Back
// mutes, the menu's presses, pads plugged in and out, and two at once. No display and no sound:
// SDL's controller layer needs neither.

namespace
{
class PadInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test's body, so no test runs against a
        // controller layer that did not start.
        ASSERT_TRUE(VirtualPad::startPads());
        // No keyboard: only the pads answer.
        Input::setScript([](sf::Keyboard::Key) { return false; });
        // The focus has to be given back here: one test ends with it taken away, and without it
        // the pads would not be read.
        Input::setFocus(true);
        Input::beginFrame();
        Input::forgivePadLoss();
    }

    void TearDown() override
    {
        // The order matters: destroying the pad unplugs it, the frame is what notices the loss,
        // and only then is there a loss to forgive. Otherwise the next test would begin with the
        // focus taken.
        m_pad.reset();
        Input::beginFrame();
        Input::forgivePadLoss();
        Input::setScript(Input::Script());
        Input::endReplay(true);
    }

    // The actions of a run read as held that count after a new frame.
    static std::set<GAME_ACTION> heldAfterFrame()
    {
        Input::beginFrame();
        return heldActions();
    }


    // The fixture's pad, plugged in at the first call, or at the first after a reset. It has
    // already had a frame when it is returned, so what a test then pushes is a change on a known
    // pad.
    VirtualPad& pad()
    {
        if (!m_pad)
        {
            m_pad = std::make_unique<VirtualPad>();
            // An EXPECT, as gtest's fatal assertions return void and do not compile in a function
            // that returns a reference.
            EXPECT_TRUE(m_pad->isPlugged());
            Input::beginFrame();
        }
        return *m_pad;
    }

    // Null until pad() is called and after a test resets it; TearDown's reset does no harm to a
    // null one.
    std::unique_ptr<VirtualPad> m_pad;
};

// One position of a stick and the actions it must give. Both sticks use it, so for the right one
// walk holds the shot. The axes run from -32768 to 32767, with y growing downwards.
struct StickCase
{
    int x, y;
    std::set<GAME_ACTION> walk;
};

TEST_F(PadInputTest, LeftStickWalksInEightSectorsPastItsDeadZone)
{
    // A sector is 45 degrees wide, centred on an axis or a diagonal. (30000, -12000) lies about
    // 21.8 degrees off the axis and is still a plain walk to the right, while (30000, -13000) lies
    // about 23.4 degrees off and adds up. In the dead zone, (-5600, 5600) is a push of about 7920,
    // just short of 8000.
    const StickCase cases[] = {
        {0, 0, {}},
        // Inside the dead zone, in every direction.
        {7999, 0, {}},
        {0, -7999, {}},
        {-5600, 5600, {}},
        // Just past it.
        {8100, 0, {WALK_RIGHT}},
        // The eight sectors, each with a push off its middle that stays in it.
        {0, -32768, {WALK_UP}},
        {6000, -30000, {WALK_UP}},
        {23000, -23000, {WALK_UP, WALK_RIGHT}},
        {32767, 0, {WALK_RIGHT}},
        {30000, 6000, {WALK_RIGHT}},
        {20000, 26000, {WALK_DOWN, WALK_RIGHT}},
        {0, 32767, {WALK_DOWN}},
        {-23000, 23000, {WALK_DOWN, WALK_LEFT}},
        {-32768, -6000, {WALK_LEFT}},
        {-26000, -20000, {WALK_UP, WALK_LEFT}},
        // Either side of the edge between two sectors, at 22.5 degrees off the axis.
        {30000, -12000, {WALK_RIGHT}},
        {30000, -13000, {WALK_UP, WALK_RIGHT}},
    };
    for (const StickCase& c : cases)
    {
        // Each case overwrites both axes, so the stick need not be centred between two cases.
        pad().stick(true, c.x, c.y);
        EXPECT_EQ(heldAfterFrame(), c.walk) << "stick at " << c.x << ", " << c.y;
    }
}

TEST_F(PadInputTest, DPadWalksInFourDirectionsAndTwoMakeADiagonal)
{
    struct DPadCase
    {
        std::vector<SDL_GameControllerButton> buttons;
        std::set<GAME_ACTION> walk;
    };
    const DPadCase cases[] = {
        {{SDL_CONTROLLER_BUTTON_DPAD_UP}, {WALK_UP}},
        {{SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {WALK_DOWN}},
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {WALK_LEFT}},
        {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {WALK_RIGHT}},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {WALK_UP, WALK_LEFT}},
    };
    for (const DPadCase& c : cases)
    {
        // All the buttons of a case go down before the one frame that reads them, so the diagonal
        // is seen as two directions held together.
        for (SDL_GameControllerButton button : c.buttons)
            pad().button(button, true);
        EXPECT_EQ(heldAfterFrame(), c.walk) << "d-pad button " << c.buttons.front();
        // Unlike a stick's position, a button stays down until released, and one left down would
        // add its direction to the next case.
        for (SDL_GameControllerButton button : c.buttons)
            pad().button(button, false);
        EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>()) << "let go";
    }
}

TEST_F(PadInputTest, RightStickShootsInItsDominantDirectionPastTheThreshold)
{
    // The longer axis alone decides, so there are no diagonal shots: (20000, 15000) is about 37
    // degrees off the axis, which on the left stick would walk down and right, but it shoots right
    // only. Even (-20000, 19000), almost on the diagonal, gives a single shot to the left.
    const StickCase cases[] = {
        {0, -20000, {SHOOT_UP}},
        {3000, 25000, {SHOOT_DOWN}},
        {20000, 15000, {SHOOT_RIGHT}},
        {-20000, 19000, {SHOOT_LEFT}},
        // Short of the threshold: no shot, and a walk's dead zone is not enough.
        {15000, 0, {}},
        {-11000, 11000, {}},
    };
    for (const StickCase& c : cases)
    {
        // false picks the right stick, where the walking tests pass true.
        pad().stick(false, c.x, c.y);
        EXPECT_EQ(heldAfterFrame(), c.walk) << "right stick at " << c.x << ", " << c.y;
    }
}

TEST_F(PadInputTest, EachFaceButtonDrinksTheFlaskOfItsColour)
{
    const struct
    {
        SDL_GameControllerButton button;
        GAME_ACTION drink;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, DRINK_SPEED},
        {SDL_CONTROLLER_BUTTON_B, DRINK_HEALTH},
        {SDL_CONTROLLER_BUTTON_X, DRINK_DEFENSE},
        {SDL_CONTROLLER_BUTTON_Y, DRINK_DAMAGE},
    };
    for (const auto& c : cases)
    {
        pad().button(c.button, true);
        // A, like Start, also leaves the game-over screen, in the frame of its press only.
        std::set<GAME_ACTION> expected = {c.drink};
        if (c.button == SDL_CONTROLLER_BUTTON_A)
            expected.insert(RESTART);
        EXPECT_EQ(heldAfterFrame(), expected) << "button " << c.button;
        // A second frame with nothing changed on the pad tells the two kinds of action apart: the
        // drink follows the button's state and stays, while RESTART follows the change and must be
        // gone for A.
        EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>({c.drink})) << "held on";
        pad().button(c.button, false);
        EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>()) << "let go";
    }
}

TEST_F(PadInputTest, StartPausesOncePerPressAndBackMutesOnce)
{
    pad().button(SDL_CONTROLLER_BUTTON_START, true);
    pad().button(SDL_CONTROLLER_BUTTON_BACK, true);
    Input::beginFrame();
    // Looked at ahead of wasPressed(), which uses the press up: the second of the two calls below
    // already finds nothing.
    EXPECT_TRUE(Input::frameActions().actions[PAUSE]) << "recorded as it is read";
    EXPECT_TRUE(Input::wasPressed(PAUSE));
    EXPECT_FALSE(Input::wasPressed(PAUSE)) << "one press, one pause";
    EXPECT_TRUE(Input::padPressed(MUTE));
    EXPECT_TRUE(Input::isHeld(RESTART)) << "Start leaves the game-over screen";

    // Held on: no new press.
    Input::beginFrame();
    // The button is still down, so this frame holds a state but no change, and all three actions
    // that come from a change are off again.
    EXPECT_FALSE(Input::wasPressed(PAUSE));
    EXPECT_FALSE(Input::padPressed(MUTE));
    EXPECT_FALSE(Input::isHeld(RESTART));

    // Let go and pressed again: a new one.
    pad().button(SDL_CONTROLLER_BUTTON_START, false);
    // The release gets a frame of its own, so that Input sees the button up before it goes down
    // again.
    Input::beginFrame();
    pad().button(SDL_CONTROLLER_BUTTON_START, true);
    Input::beginFrame();
    EXPECT_TRUE(Input::wasPressed(PAUSE));
}

TEST_F(PadInputTest, TheMenuTakesANewPushOfTheStickOrDPadAndTheButtonsAsPresses)
{
    // press is a plain function pointer, so the lambdas of the cases may not capture anything; the
    // pad comes in as their argument.
    struct MenuCase
    {
        const char* what;
        void (*press)(VirtualPad&);
        GAME_ACTION action;
    };
    const MenuCase cases[] = {
        {"stick left", [](VirtualPad& p) { p.stick(true, -30000, 2000); }, MENU_PREVIOUS},
        {"stick right", [](VirtualPad& p) { p.stick(true, 30000, -2000); }, MENU_NEXT},
        {"d-pad left", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
         MENU_PREVIOUS},
        {"d-pad right", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
         MENU_NEXT},
        {"A", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_A, true); }, MENU_START},
        {"Y", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_Y, true); }, WATCH_BEST_RUN},
        {"Back", [](VirtualPad& p) { p.button(SDL_CONTROLLER_BUTTON_BACK, true); }, MUTE},
    };
    // Every case is asked about all of these, so that a press must give its own action and none of
    // the other four: A gives MENU_START, and MUTE, for one, stays off.
    const GAME_ACTION asked[] = {MENU_PREVIOUS, MENU_NEXT, MENU_START, WATCH_BEST_RUN, MUTE};
    for (const MenuCase& c : cases)
    {
        // pad() plugs in a new pad and runs a frame with everything at rest, which makes the push
        // after it a new one.
        c.press(pad());
        Input::beginFrame();
        for (GAME_ACTION action : asked)
            EXPECT_EQ(Input::padPressed(action), action == c.action) << c.what << ", " << action;
        // Held on, it presses nothing more.
        Input::beginFrame();
        for (GAME_ACTION action : asked)
            EXPECT_FALSE(Input::padPressed(action)) << c.what << " held, " << action;
        // No case lets go of what it pressed, so each gets a fresh pad. The loss must be seen by a
        // frame and forgiven before the next case, or the focus would stay taken and the next
        // press would count for nothing.
        m_pad.reset();
        Input::beginFrame();
        Input::forgivePadLoss();
    }
}

TEST_F(PadInputTest, APadCountsOnlyWhileTheWindowHasTheFocus)
{
    pad().stick(true, 0, -30000);
    pad().button(SDL_CONTROLLER_BUTTON_START, true);
    // (The focus's return asks the display's keyboard: the game's tests see it.)
    Input::setFocus(false);
    // This is the first frame to sample the stick and the button. With the focus it would give
    // WALK_UP from the stick and RESTART from Start.
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>());
    EXPECT_FALSE(Input::wasPressed(PAUSE)) << "a press made without the focus is nobody's";
    EXPECT_FALSE(Input::padPressed(MENU_START));
}

TEST_F(PadInputTest, ThePadsAndTheKeyboardAddUp)
{
    // Takes the place of the fixture's script without keys: W alone is down, and it walks up. The
    // right stick gives no walk, so each of the two expected actions can only come from its own
    // device.
    Input::setScript([](sf::Keyboard::Key key) { return key == sf::Keyboard::W; });
    pad().stick(false, 30000, 0);
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>({WALK_UP, SHOOT_RIGHT}));
    const InputFrame frame = Input::frameActions();
    EXPECT_TRUE(frame.actions[WALK_UP] && frame.actions[SHOOT_RIGHT])
        << "a recording keeps both, as actions";
}

TEST_F(PadInputTest, TwoPadsAtOnceAreJoined)
{
    // Two pads of the test's own instead of pad(), since their names are checked; the names are
    // expected in the order of plugging in.
    VirtualPad first("First pad");
    VirtualPad second("Second pad");
    Input::beginFrame();
    EXPECT_EQ(Input::pads().names(), std::vector<std::string>({"First pad", "Second pad"}));
    first.stick(true, -30000, 0);
    second.stick(false, 0, 30000);
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>({WALK_LEFT, SHOOT_DOWN, DRINK_HEALTH}));
    // Both push left: one walk, and letting go of one leaves the other's.
    second.stick(true, -30000, 0);
    // The first pad's centred stick must not cancel the second's push, so the expected set is the
    // same as before.
    first.stick(true, 0, 0);
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>({WALK_LEFT, SHOOT_DOWN, DRINK_HEALTH}));
    // Unplugged by hand, as the checks that follow need both pads gone while their objects are
    // still in scope.
    second.unplug();
    first.unplug();
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>());
    EXPECT_TRUE(Input::pads().names().empty());
}

TEST_F(PadInputTest, APadPluggedInWorksAtItsFirstFrame)
{
    EXPECT_TRUE(Input::pads().names().empty());
    // No frame runs between plugging in and pressing, unlike in pad(), so a single beginFrame()
    // has to find the pad and read its button as well.
    VirtualPad late("Late pad");
    late.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>({WALK_DOWN}));
    EXPECT_EQ(Input::pads().names(), std::vector<std::string>({"Late pad"}));
    EXPECT_FALSE(Input::isPadLost());
}

TEST_F(PadInputTest, APadUnpluggedTakesTheFocusUntilThePauseIsPressed)
{
    // Plugged in before pad() runs its frame, so Input knows both pads before one goes. It has to
    // outlive the other, as its Start ends the stand-still later.
    VirtualPad other("Other pad");
    pad().stick(true, 30000, 0);
    Input::beginFrame();
    // Fatal, because a focus already missing here would make the checks after the unplugging prove
    // nothing.
    ASSERT_TRUE(Input::hasFocus());
    m_pad->unplug();
    Input::beginFrame();
    EXPECT_TRUE(Input::isPadLost());
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_FALSE(Input::frameActions().focused) << "a recording keeps the stand-still";

    // The pause on the other pad ends it, and is taken by it: it is no toggle of the player's
    // pause.
    Input::beginFrame();
    // A second frame without any press: the loss lasts from frame to frame, even with another pad
    // still plugged in.
    EXPECT_FALSE(Input::hasFocus()) << "until then";
    other.button(SDL_CONTROLLER_BUTTON_START, true);
    Input::beginFrame();
    EXPECT_FALSE(Input::isPadLost());
    EXPECT_TRUE(Input::hasFocus());
    // With no pad lost, the same press of Start sets PAUSE in the frame and in wasPressed(). Here
    // it is spent on ending the stand-still.
    EXPECT_FALSE(Input::frameActions().actions[PAUSE]);
    EXPECT_FALSE(Input::wasPressed(PAUSE));
}

TEST_F(PadInputTest, AKeyOfThePauseEndsTheStandStillOfALostPadToo)
{
    // The key comes as an event through handleEvent() in this test, so the fixture's script is
    // taken out first.
    Input::setScript(nullptr);
    // Called for its side effect: the pad is plugged in and seen by a frame. One that came and
    // went between two frames would never have been known, and so not lost.
    pad();
    m_pad.reset();
    Input::beginFrame();
    ASSERT_FALSE(Input::hasFocus());
    Input::handleEvent(keyPressed(sf::Keyboard::P));
    // No frame runs after the event: a key ends the stand-still at once, where Start on a pad is
    // read at the next frame.
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_FALSE(Input::wasPressed(PAUSE));
}

TEST_F(PadInputTest, WhatIsHeldWhenLetGoOfWaitsForANewPress)
{
    pad().button(SDL_CONTROLLER_BUTTON_A, true);
    pad().stick(true, 0, 30000);
    Input::beginFrame();
    Input::letGoOfPads();
    // Read without a new frame, to show that letting go works at once on what the last frame had
    // sampled.
    EXPECT_EQ(heldActions(), std::set<GAME_ACTION>());
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>()) << "still held: still waiting";
    pad().button(SDL_CONTROLLER_BUTTON_A, false);
    pad().stick(true, 0, 0);
    // This frame sees the button and the stick at rest, which ends the wait. The next press of A
    // is then a new one, and so brings RESTART along with the drink.
    Input::beginFrame();
    pad().button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>({DRINK_SPEED, RESTART}));
}
} // namespace

namespace
{
TEST_F(PadInputTest, APadPluggedInAfterOneWasUnpluggedWorks)
{
    // framesBetween is the number of frames that pass between the old pad's going and the new
    // one's coming; at 0 the next frame finds both changes together.
    struct SwapCase
    {
        const char* what;
        int framesBetween;
    };
    const SwapCase cases[] = {{"in the same frame", 0}, {"a frame later", 1}, {"later", 30}};
    for (const SwapCase& c : cases)
    {
        auto first = std::make_unique<VirtualPad>("First pad");
        Input::beginFrame();
        std::unique_ptr<VirtualPad> second;
        // For 0 the second pad is plugged in while the first is still there, and no frame runs
        // until both changes are made.
        if (c.framesBetween == 0)
            second = std::make_unique<VirtualPad>("Second pad");
        first.reset();
        for (int i = 0; i < c.framesBetween; ++i)
            Input::beginFrame();
        if (!second)
            second = std::make_unique<VirtualPad>("Second pad");
        second->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
        // Neither a pause nor forgivePadLoss() comes in between: the new pad must answer at its
        // first frame, even where earlier frames had already seen the loss.
        EXPECT_EQ(heldAfterFrame(), std::set<GAME_ACTION>({WALK_UP})) << c.what;
        EXPECT_EQ(Input::pads().names(), std::vector<std::string>({"Second pad"})) << c.what;
        // The second pad's going is a loss too, so it is seen and forgiven here before the next
        // case.
        second.reset();
        Input::beginFrame();
        Input::forgivePadLoss();
    }
}
} // namespace
