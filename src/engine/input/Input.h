#ifndef CAVERNWRIGHT_INPUT_H
#define CAVERNWRIGHT_INPUT_H

#include "InputFrame.h"
#include "KeyTable.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <bitset>
#include <functional>

// The one place where the game reads the keyboard. The keys the game plays with (the rows of
// the key table) are held as the game window's own key
// events say, so a key typed into another program never reaches the game, and asking costs no
// trip to the display server.
// The window repeats no held key (main turns its key repeat off), yet the display may: it then
// sends a held key as pairs of a release and a press, which the window drops when it reads
// both at once. A frame that reads the two apart is caught here: a release of a key that is
// still down on the keyboard is a repeat's, and so is a press of a key that is down but does
// not count (held across the return of the focus or across the player's pause). So a key held
// that way counts only once it is let go and pressed again. Tests may replace the keyboard
// with a script.
class Input
{
public:
    // A scripted keyboard: answers whether a key is held.
    using Script = std::function<bool(sf::Keyboard::Key)>;

    // Whether key is held down and counts for the game.
    static bool isKeyPressed(sf::Keyboard::Key key);

    // Whether any key of action is held down and counts for the game.
    static bool isHeld(KEY_ACTION action);

    // Whether a key of action went down since the game last asked about the action: the one
    // way the game sees a new press of a key it reads as held. Ask once a frame, from the one
    // place that owns the action.
    static bool wasPressed(KEY_ACTION action);

    // Starts a frame, before its events: a key pressed and let go again among the events of
    // one frame counts as held for that frame, so that a tap shorter than a slow frame is
    // not lost.
    static void beginFrame();

    // Takes one event of the game window: its key presses and releases, and its focus.
    static void handleEvent(const sf::Event& event);

    // Tells whether the game window has the focus. Losing it releases every key; a key that
    // is already down when it comes back counts only once it is pressed again, and a key
    // pressed after it came back counts at once, even among the events of the same frame.
    static void setFocus(bool focused);

    // Whether the game window has the focus, as its events last said; a new window is taken
    // to have it, as a desktop gives it to a window that opens.
    static bool hasFocus();

    // Lets go of every key, as when the focus leaves: a key still down counts only once it is
    // pressed again. For a run that goes on after the player's pause.
    static void forgetHeldKeys();

    // Replaces the keyboard with script; an empty script restores the window's key events.
    static void setScript(Script script);

    // The focus and the game's keys that count now: what the rules read in this frame, for a
    // recording of the run.
    static InputFrame frameKeys();

    // Puts a recorded frame's focus and keys in place of the window's, for a run played back:
    // the rules then read them as they read the keyboard, and the window's events must not
    // reach this class until the playback ends.
    static void replayFrame(const InputFrame& frame);

    // The game's keys that were down when wasPressed last asked about their action: a run's
    // first frame depends on them, since a key held from the menu into a run is no new press.
    static InputFrame::KeySet downWhenAsked();

    // Restores what downWhenAsked() said, for a run played back from its start.
    static void setDownWhenAsked(const InputFrame::KeySet& keys);

private:
    using KeySet = InputFrame::KeySet;

    // Whether key is one the game plays with, and so one whose state is kept.
    static bool isTracked(sf::Keyboard::Key key);

    // The game's keys that are down on the keyboard now, as the display says.
    static KeySet keysDownOnTheKeyboard();

    static KeySet m_held;          // down since their last press in the window
    static KeySet m_pressed;       // pressed among the events of this frame
    static KeySet m_tapped;        // pressed and let go again among the events of this frame
    static KeySet m_downWhenAsked; // held when wasPressed last asked about their action
    static KeySet m_waiting;       // down, but counting only once let go and pressed again
    static bool m_focusReturned;   // the focus came back among the events of this frame
    static bool m_focused;
    static Script m_script;
};

#endif
