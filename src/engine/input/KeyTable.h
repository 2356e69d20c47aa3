#ifndef CAVERNWRIGHT_KEYTABLE_H
#define CAVERNWRIGHT_KEYTABLE_H

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

// What the player can do with the keyboard. A key the table does not name means nothing to
// the game: Input keeps no state for it.
enum KEY_ACTION : int
{
    WALK_UP,
    WALK_DOWN,
    WALK_LEFT,
    WALK_RIGHT,
    SHOOT,
    DRINK_HEALTH,
    DRINK_DAMAGE,
    DRINK_DEFENSE,
    DRINK_SPEED,
    PAUSE,
    MUTE,
    RESTART,
    MENU_PREVIOUS,
    MENU_NEXT,
    MENU_START,
    FULLSCREEN,
    SCALE_UP,
    SCALE_DOWN,
    WATCH_BEST_RUN,
    REPLAY_PAUSE,
    REPLAY_FAST,
    REPLAY_LEAVE,
    OPEN_OPTIONS,
    MENU_UP,
    MENU_DOWN,
    MENU_BACK,
    KEY_ACTION_COUNT
};

// One key and what it does. Adding a key is one row; an action may have several keys.
struct KeyRow
{
    sf::Keyboard::Key key;
    KEY_ACTION action;
    // Where a shot of this key flies (a unit vector); zero for the other actions.
    sf::Vector2f direction;
    // The key's name as the HUD and the manual write it.
    const char* label;
    // Whether the key counts only with Alt held.
    bool alt;
};

// Adding a key is a row in GameKeys (KeyTable.cpp), GameKeyCount one higher, and a new action
// here if it does something new; Input follows every key of the table. The README's and the
// manual page's key tables name it.
// How many keys the game plays with.
constexpr int GameKeyCount = 33;

// Every key of the game. Rows of one kind are kept in the order the game tries them: the
// arrows shoot up, down, right, left, the first held one winning.
extern const KeyRow GameKeys[GameKeyCount];

// Whether key does action (a key may do one thing in the menu and another in a run).
bool isKeyOf(sf::Keyboard::Key key, KEY_ACTION action);

// Whether the key of a window's key event does action, with Alt where its row asks for it.
bool isKeyOf(const sf::Event::KeyEvent& key, KEY_ACTION action);

// Whether the game plays with key at all.
bool isGameKey(sf::Keyboard::Key key);

// The first key of an action, e.g. the one the HUD names under a flask.
const KeyRow& firstKeyOf(KEY_ACTION action);

#endif
