#ifndef CAVERNWRIGHT_KEYBOARDSTATE_H
#define CAVERNWRIGHT_KEYBOARDSTATE_H

#include "KeyBindings.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <bitset>
#include <functional>
#include <vector>

// The keyboard as a source of actions: which keys are held, as the game window's own key
// events say, so that a key typed into another program never reaches the game and asking
// costs no trip to the display server. Only the keys that do something are followed.
// The window repeats no held key (main turns its key repeat off), yet the display may: it then
// sends a held key as pairs of a release and a press, which the window drops when it reads
// both at once. A frame that reads the two apart is caught here: a release of a key that is
// still down on the keyboard is a repeat's, and so is a press of a key that is down but does
// not count (held across the return of the focus or across the player's pause). So a key held
// that way counts only once it is let go and pressed again. Tests may replace the keyboard
// with a script. The focus is Input's: this class only hears when it leaves and comes back.
class KeyboardState
{
public:
    // A scripted keyboard: answers whether a key is held.
    using Script = std::function<bool(sf::Keyboard::Key)>;

    // Starts a frame, before its events: a key pressed and let go again among the events of
    // one frame counts as held for that frame, so that a tap shorter than a slow frame is
    // not lost.
    void beginFrame();

    // Takes one key press or release of the game window; keys that bindings do not name are
    // ignored.
    void take(const sf::Event& event, const KeyBindings& bindings);

    // The focus left: every key is let go, and counts again only once pressed again.
    void focusLost() { forgetHeldKeys(); }

    // The focus came back: a key down on the keyboard now was pressed unheard and waits for
    // its next press; the presses that follow among this frame's events count.
    void focusReturned(const KeyBindings& bindings);

    // Lets go of every key: a key still down counts only once it is pressed again.
    void forgetHeldKeys();

    // Forgets everything the keys did, the waiting ones too: after a playback, whose frames
    // took the keyboard's place, the viewer's keys count once pressed again.
    void clear();

    // Replaces the keyboard with script; an empty script restores the window's key events.
    void setScript(Script script) { m_script = std::move(script); }

    // Whether key counts as held in this frame.
    bool isDown(sf::Keyboard::Key key) const;

    // Whether one of keys went down since a question about them last remembered the answer
    // (each key on its own: Esc let go and P pressed between two questions is a new press).
    // Without the focus no key counts as down.
    bool wentDown(const std::vector<KeyChord>& keys, bool focused, bool remember);

private:
    using KeySet = std::bitset<sf::Keyboard::KeyCount>;

    // The keys bindings name that are down on the keyboard now, as the display says.
    static KeySet keysDownOnTheKeyboard(const KeyBindings& bindings);

    KeySet m_held;                // down since their last press in the window
    KeySet m_pressed;             // pressed among the events of this frame
    KeySet m_tapped;              // pressed and let go again among the events of this frame
    KeySet m_downWhenAsked;       // held when wentDown last remembered them
    KeySet m_waiting;             // down, but counting only once let go and pressed again
    bool m_focusReturned = false; // the focus came back among the events of this frame
    Script m_script;
};

#endif
