#ifndef CAVERNWRIGHT_INPUT_H
#define CAVERNWRIGHT_INPUT_H

#include "GameActions.h"
#include "Gamepads.h"
#include "InputFrame.h"
#include "KeyBindings.h"
#include "KeyboardState.h"

#include <SFML/Window/Event.hpp>

#include <iosfwd>
#include <optional>

// The one place where the game reads its input. The rules ask for actions, never for keys:
// each source of input turns what the player does into actions (the keyboard, through the key
// bindings, and the pads, through their one layout; their answers are joined here), and while
// a recorded run plays back its frames take the place of every source. The sources count only
// while the game window has the focus, and a pad unplugged during a run takes the focus away
// until the pause is pressed, so that a run stands still as it does without the window's.
class Input
{
public:
    // A scripted keyboard: answers whether a key is held.
    using Script = KeyboardState::Script;

    // Whether action, one of a run read as held, is held in this frame.
    static bool isHeld(GAME_ACTION action);

    // Whether action, one of a run read as a press, was pressed anew since the game last asked
    // about it: the one way the game sees a new press of something it reads as held. Ask once
    // a frame, from the one place that owns the action.
    static bool wasPressed(GAME_ACTION action);

    // Whether a key event of the window is one of action's keys: for the actions taken as
    // events (the menu's, the window's, the mute and a playback's).
    static bool isKeyFor(const sf::Event::KeyEvent& key, GAME_ACTION action);

    // Starts a frame, before its events: a key pressed and let go again among the events of
    // one frame counts as held for that frame, and the pads are read.
    static void beginFrame();

    // Starts reading the pads (SDL's game-controller layer); when it cannot, one line on
    // complaints and the keyboard alone.
    static void startPads(std::ostream& complaints);

    // The pads.
    static const Gamepads& pads();

    // Whether a pad pressed action in this frame, while the window has the focus and no
    // recording plays: the menu's actions and the mute, which the keyboard gives as events.
    static bool padPressed(GAME_ACTION action);

    // Whether a pad was unplugged during the run, which stands still until the pause is
    // pressed (on the keyboard or another pad).
    static bool isPadLost();

    // Forgets a pad unplugged outside a run: no run is to stand still for it.
    static void forgivePadLoss();

    // Lets go of everything held on the pads: what is still held counts once pressed again
    // (a run started with A does not drink with it).
    static void letGoOfPads();

    // Takes one event of the game window: its key presses and releases, and its focus.
    static void handleEvent(const sf::Event& event);

    // Tells whether the game window has the focus. Losing it lets go of everything held; a key
    // that is already down when it comes back counts only once it is pressed again, and a key
    // pressed after it came back counts at once, even among the events of the same frame.
    static void setFocus(bool focused);

    // Whether the game window has the focus, as its events last said, and no pad was lost
    // during the run (or as the frame played back says); a new window is taken to have it, as
    // a desktop gives it to a window that opens.
    static bool hasFocus();

    // Lets go of everything held, as when the focus leaves: a key still down counts only once
    // it is pressed again. For a run that goes on after the player's pause.
    static void forgetHeldKeys();

    // Replaces the keyboard with script (still through the bindings); an empty script restores
    // the window's key events.
    static void setScript(Script script);

    // The focus and the actions of a run as they stand now: what the rules read in this frame,
    // for a recording of the run. Asks nothing: wasPressed answers the same in this frame.
    static InputFrame frameActions();

    // Puts a recorded frame's focus and actions in place of the sources, for a run played
    // back: the rules then read them as they read the player, and the window's events must not
    // reach this class until endReplay().
    static void replayFrame(const InputFrame& frame);

    // Gives the sources back after a playback: the window has the focus or not, and a key the
    // viewer holds counts once pressed again.
    static void endReplay(bool windowFocused);

    // Which keys do what: the settings put the player's keys here, and the options change them
    // here.
    static KeyBindings& bindings();

private:
    // What the sources say of action now: held, or for an action read as a press, pressed
    // anew; remember keeps the answer for the next question.
    static bool fromSources(GAME_ACTION action, bool remember);

    // Ends the stand-still of a lost pad at a press of the pause, which it takes.
    static void endPadLossOnPause();

    static KeyBindings m_bindings;
    static KeyboardState m_keyboard;
    static Gamepads m_pads;
    static bool m_focused;
    static bool m_padLost;
    // The frame played back, while a recording takes the place of the sources.
    static std::optional<InputFrame> m_replayed;
};

#endif
