#ifndef CAVERNWRIGHT_GAMEACTIONS_H
#define CAVERNWRIGHT_GAMEACTIONS_H

#include <SFML/System/Vector2.hpp>

// What the player can do. The rules ask for actions, never for keys: the keyboard (and any
// other source of input) turns its keys into actions through KeyBindings.

// The actions, numbered as the rows of GameActions. Those of a run come first, up to
// FrameActionCount: a frame of a run holds them (InputFrame), and a recording stores them by
// these numbers, so their order is part of the recording's format. The others are taken from
// the window's key events outside the rules of a run.
enum GAME_ACTION : int
{
    WALK_UP,
    WALK_DOWN,
    WALK_LEFT,
    WALK_RIGHT,
    SHOOT_UP,
    SHOOT_DOWN,
    SHOOT_RIGHT,
    SHOOT_LEFT,
    DRINK_HEALTH,
    DRINK_DAMAGE,
    DRINK_DEFENSE,
    DRINK_SPEED,
    PAUSE,
    RESTART,
    MUTE,
    MENU_PREVIOUS,
    MENU_NEXT,
    MENU_START,
    WATCH_BEST_RUN,
    FULLSCREEN,
    SCALE_UP,
    SCALE_DOWN,
    REPLAY_PAUSE,
    REPLAY_FAST,
    REPLAY_LEAVE,
    OPEN_OPTIONS,
    MENU_UP,
    MENU_DOWN,
    MENU_BACK
};

// Where an action is taken. A key may do one thing in each of the menu, a run and a watched
// recording, but an action of every screen keeps its key to itself.
enum ACTION_SCREEN : int
{
    IN_RUN,
    IN_MENU,
    IN_PLAYBACK,
    IN_EVERY_SCREEN
};

// How the rules read an action of a run: as held down, or as a new press (a press since the
// rules last asked, each key on its own).
enum ACTION_READING : int
{
    HELD,
    PRESSED
};

// One action: its names, where it is taken and whether the player may give it other keys.
struct GameActionRow
{
    // Its word in the settings file, e.g. "walk-up".
    const char* word;
    // Its name on the screen, in Portuguese: Language::tr gives it in the language spoken.
    const char* name;
    ACTION_SCREEN screen;
    ACTION_READING reading;
    // Whether the player may change its keys (the window's, the menu's and a playback's keys
    // stay as they are).
    bool rebindable;
    // Where a shot of this action flies (a unit vector); zero for the other actions.
    sf::Vector2f direction;
};

// How to add a row to this table: docs/ARCHITECTURE.md, "Tables".
// How many actions there are.
constexpr int GameActionCount = 29;

// How many actions a frame of a run holds: the first ones.
constexpr int FrameActionCount = RESTART + 1;

// The actions, indexed by GAME_ACTION. The shots are in the order the game tries them: up,
// down, right, left, the first held one winning.
extern const GameActionRow GameActions[GameActionCount];

#endif
