#include "Input.h"

#include "KeyTable.h"

#include <utility>

Input::KeySet Input::m_held;
Input::KeySet Input::m_pressed;
Input::KeySet Input::m_tapped;
Input::KeySet Input::m_downWhenAsked;
bool Input::m_focused = true;
Input::Script Input::m_script;

bool Input::isKeyPressed(sf::Keyboard::Key key)
{
    if (!m_focused)
        return false;
    if (m_script)
        return m_script(key);
    return key >= 0 && key < sf::Keyboard::KeyCount && (m_held[key] || m_tapped[key]);
}

void Input::beginFrame()
{
    m_pressed.reset();
    m_tapped.reset();
}

void Input::handleEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
        // A real press, the window repeating nothing: even one that comes right after the
        // focus returned, when the key is already down on the keyboard.
        if (isTracked(event.key.code))
        {
            m_held[event.key.code] = true;
            m_pressed[event.key.code] = true;
        }
        break;
    case sf::Event::KeyReleased:
        if (isTracked(event.key.code))
        {
            m_tapped[event.key.code] = m_tapped[event.key.code] || m_pressed[event.key.code];
            m_held[event.key.code] = false;
        }
        break;
    case sf::Event::LostFocus:
        setFocus(false);
        break;
    case sf::Event::GainedFocus:
        setFocus(true);
        break;
    default:
        break;
    }
}

void Input::setFocus(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    // The window hears of no key while it lacks the focus, so nothing it knew still holds. A
    // key still down when the focus comes back was pressed unheard: it waits for its next
    // press. The keyboard is not asked which keys are down, since by the time this event is
    // taken it also shows the keys pressed after the return, whose presses follow and count.
    forgetHeldKeys();
}

void Input::forgetHeldKeys()
{
    // The window repeats no key, so a key still down sends no press until it is let go and
    // pressed again.
    m_held.reset();
    m_pressed.reset();
    m_tapped.reset();
}

bool Input::hasFocus()
{
    return m_focused;
}

void Input::setScript(Script script)
{
    m_script = std::move(script);
}

bool Input::isTracked(sf::Keyboard::Key key)
{
    return isGameKey(key);
}

bool Input::isHeld(KEY_ACTION action)
{
    for (const KeyRow& row : GameKeys)
        if (row.action == action && isKeyPressed(row.key))
            return true;
    return false;
}

bool Input::wasPressed(KEY_ACTION action)
{
    // Each key on its own: Esc let go and P pressed between two questions is a new press.
    bool pressed = false;
    for (const KeyRow& row : GameKeys)
    {
        if (row.action != action)
            continue;
        bool down = isKeyPressed(row.key);
        pressed = pressed || (down && !m_downWhenAsked[row.key]);
        m_downWhenAsked[row.key] = down;
    }
    return pressed;
}
