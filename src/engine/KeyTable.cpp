/*
 * Ties each key in the table to an action, a shot direction and a label, and answers lookups by
 * scanning the rows from the top. A key may stand in several rows and an action may have several
 * keys, so neither alone identifies a row. Input walks the same rows to turn keys that are down
 * into actions.
 */
#include "KeyTable.h"


// clang-format off
const KeyRow GameKeys[GameKeyCount] = {
    // key                    action         shot direction         label
    {sf::Keyboard::W,         WALK_UP,       {0.f, 0.f},            "W"},
    {sf::Keyboard::S,         WALK_DOWN,     {0.f, 0.f},            "S"},
    {sf::Keyboard::A,         WALK_LEFT,     {0.f, 0.f},            "A"},
    {sf::Keyboard::D,         WALK_RIGHT,    {0.f, 0.f},            "D"},
    {sf::Keyboard::Up,        SHOOT,         {0.f, -1.f},           "Up"},
    {sf::Keyboard::Down,      SHOOT,         {0.f, 1.f},            "Down"},
    {sf::Keyboard::Right,     SHOOT,         {1.f, 0.f},            "Right"},
    {sf::Keyboard::Left,      SHOOT,         {-1.f, 0.f},           "Left"},
    {sf::Keyboard::Num1,      DRINK_HEALTH,  {0.f, 0.f},            "1"},
    {sf::Keyboard::Num2,      DRINK_DAMAGE,  {0.f, 0.f},            "2"},
    {sf::Keyboard::Num3,      DRINK_DEFENSE, {0.f, 0.f},            "3"},
    {sf::Keyboard::Num4,      DRINK_SPEED,   {0.f, 0.f},            "4"},
    {sf::Keyboard::Escape,    PAUSE,         {0.f, 0.f},            "Esc"},
    {sf::Keyboard::P,         PAUSE,         {0.f, 0.f},            "P"},
    {sf::Keyboard::M,         MUTE,          {0.f, 0.f},            "M"},
    {sf::Keyboard::R,         RESTART,       {0.f, 0.f},            "R"},
    // In the menu the arrows choose the class; the shooting rows above are the same keys.
    {sf::Keyboard::Left,      MENU_PREVIOUS, {0.f, 0.f},            "Left"},
    {sf::Keyboard::Right,     MENU_NEXT,     {0.f, 0.f},            "Right"},
    {sf::Keyboard::Return,    MENU_START,    {0.f, 0.f},            "Enter"},
};
// clang-format on

bool isKeyOf(sf::Keyboard::Key key, KEY_ACTION action)
{
    // Key and action must match in the same row: Left has a SHOOT row and a MENU_PREVIOUS row, so
    // it answers true for both.
    for (const KeyRow& row : GameKeys)
        if (row.key == key && row.action == action)
            return true;
    return false;
}

bool isGameKey(sf::Keyboard::Key key)
{
    // Input records presses and releases only for keys found here; sf::Keyboard::Unknown, which is
    // negative, has no row and so never indexes its key sets.
    for (const KeyRow& row : GameKeys)
        if (row.key == key)
            return true;
    return false;
}

const KeyRow& firstKeyOf(KEY_ACTION action)
{
    // Row order decides: PAUSE gives the Esc row, not P, and SHOOT gives Up.
    for (const KeyRow& row : GameKeys)
        if (row.action == action)
            return row;
    // Every action has a row: the key table test checks it.
    return GameKeys[0];
}
