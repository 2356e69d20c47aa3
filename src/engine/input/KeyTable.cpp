#include "KeyTable.h"

// clang-format off
const KeyRow GameKeys[GameKeyCount] = {
    // key                    action         shot direction  label        with Alt
    {sf::Keyboard::W,          WALK_UP,       {0.f, 0.f},     "W",         false},
    {sf::Keyboard::S,          WALK_DOWN,     {0.f, 0.f},     "S",         false},
    {sf::Keyboard::A,          WALK_LEFT,     {0.f, 0.f},     "A",         false},
    {sf::Keyboard::D,          WALK_RIGHT,    {0.f, 0.f},     "D",         false},
    {sf::Keyboard::Up,         SHOOT,         {0.f, -1.f},    "Up",        false},
    {sf::Keyboard::Down,       SHOOT,         {0.f, 1.f},     "Down",      false},
    {sf::Keyboard::Right,      SHOOT,         {1.f, 0.f},     "Right",     false},
    {sf::Keyboard::Left,       SHOOT,         {-1.f, 0.f},    "Left",      false},
    {sf::Keyboard::Num1,       DRINK_HEALTH,  {0.f, 0.f},     "1",         false},
    {sf::Keyboard::Num2,       DRINK_DAMAGE,  {0.f, 0.f},     "2",         false},
    {sf::Keyboard::Num3,       DRINK_DEFENSE, {0.f, 0.f},     "3",         false},
    {sf::Keyboard::Num4,       DRINK_SPEED,   {0.f, 0.f},     "4",         false},
    {sf::Keyboard::Escape,     PAUSE,         {0.f, 0.f},     "Esc",       false},
    {sf::Keyboard::P,          PAUSE,         {0.f, 0.f},     "P",         false},
    {sf::Keyboard::M,          MUTE,          {0.f, 0.f},     "M",         false},
    {sf::Keyboard::R,          RESTART,       {0.f, 0.f},     "R",         false},
    // In the menu the arrows choose the class; the shooting rows above are the same keys.
    {sf::Keyboard::Left,       MENU_PREVIOUS, {0.f, 0.f},     "Left",      false},
    {sf::Keyboard::Right,      MENU_NEXT,     {0.f, 0.f},     "Right",     false},
    {sf::Keyboard::Return,     MENU_START,    {0.f, 0.f},     "Enter",     false},
    // The window's own keys, in every screen: the game never sees them.
    {sf::Keyboard::F11,        FULLSCREEN,    {0.f, 0.f},     "F11",       false},
    {sf::Keyboard::Return,     FULLSCREEN,    {0.f, 0.f},     "Alt+Enter", true},
    {sf::Keyboard::Equal,      SCALE_UP,      {0.f, 0.f},     "+",         false},
    {sf::Keyboard::Add,        SCALE_UP,      {0.f, 0.f},     "+",         false},
    {sf::Keyboard::Hyphen,     SCALE_DOWN,    {0.f, 0.f},     "-",         false},
    {sf::Keyboard::Subtract,   SCALE_DOWN,    {0.f, 0.f},     "-",         false},
    // In the menu, V plays back the selected class's best run's recording.
    {sf::Keyboard::V,          WATCH_BEST_RUN,  {0.f, 0.f},     "V",         false},
    // While a recorded run plays back, its keys are the recording's; these are the viewer's.
    {sf::Keyboard::Space,      REPLAY_PAUSE,  {0.f, 0.f},     "Espaco",    false},
    {sf::Keyboard::Right,      REPLAY_FAST,   {0.f, 0.f},     "Right",     false},
    {sf::Keyboard::Escape,     REPLAY_LEAVE,  {0.f, 0.f},     "Esc",       false},
    // In the menu, O opens the options, where Up and Down choose a row (Left and Right change
    // it, Return chooses); Esc goes back from the options, and asks whether to quit in the menu.
    {sf::Keyboard::O,          OPEN_OPTIONS,  {0.f, 0.f},     "O",         false},
    {sf::Keyboard::Up,         MENU_UP,       {0.f, 0.f},     "Up",        false},
    {sf::Keyboard::Down,       MENU_DOWN,     {0.f, 0.f},     "Down",      false},
    {sf::Keyboard::Escape,     MENU_BACK,     {0.f, 0.f},     "Esc",       false},
};
// clang-format on

bool isKeyOf(sf::Keyboard::Key key, KEY_ACTION action)
{
    for (const KeyRow& row : GameKeys)
        if (row.key == key && row.action == action)
            return true;
    return false;
}

bool isKeyOf(const sf::Event::KeyEvent& key, KEY_ACTION action)
{
    for (const KeyRow& row : GameKeys)
        if (row.key == key.code && row.action == action && (!row.alt || key.alt))
            return true;
    return false;
}

bool isGameKey(sf::Keyboard::Key key)
{
    for (const KeyRow& row : GameKeys)
        if (row.key == key)
            return true;
    return false;
}

const KeyRow& firstKeyOf(KEY_ACTION action)
{
    for (const KeyRow& row : GameKeys)
        if (row.action == action)
            return row;
    // Every action has a row: the key table test checks it.
    return GameKeys[0];
}
