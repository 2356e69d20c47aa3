#include "Input.h"

#include <utility>

namespace
{
// The keys the game plays with: walking, shooting, the potions, R on the game-over screen and
// the pause keys.
const sf::Keyboard::Key TrackedKeys[] = {
    sf::Keyboard::W,    sf::Keyboard::A,    sf::Keyboard::S,    sf::Keyboard::D,
    sf::Keyboard::Up,   sf::Keyboard::Down, sf::Keyboard::Left, sf::Keyboard::Right,
    sf::Keyboard::Num1, sf::Keyboard::Num2, sf::Keyboard::Num3, sf::Keyboard::Num4,
    sf::Keyboard::R,    sf::Keyboard::Escape, sf::Keyboard::P,
};
} // namespace

Input::KeySet Input::m_held;
Input::KeySet Input::m_pressed;
Input::KeySet Input::m_tapped;
Input::KeySet Input::m_stale;
bool Input::m_focused = true;
Input::Script Input::m_script;
Input::Script Input::m_keyboardOnReturn;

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
        // The keyboard repeats a held key as new presses; one held since before the focus
        // came back must first be let go.
        if (isTracked(event.key.code) && !m_stale[event.key.code])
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
            m_stale[event.key.code] = false;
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
    // The window hears of no key while it lacks the focus, so nothing it knew still holds.
    m_held.reset();
    m_pressed.reset();
    m_tapped.reset();
    m_stale.reset();
    if (!focused)
        return;
    for (sf::Keyboard::Key key : TrackedKeys)
    {
        bool down = m_keyboardOnReturn ? m_keyboardOnReturn(key) : sf::Keyboard::isKeyPressed(key);
        m_stale[key] = down;
    }
}

void Input::forgetHeldKeys()
{
    m_stale |= m_held;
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

void Input::setKeyboardOnReturn(Script keyboard)
{
    m_keyboardOnReturn = std::move(keyboard);
}

bool Input::isTracked(sf::Keyboard::Key key)
{
    for (sf::Keyboard::Key tracked : TrackedKeys)
        if (key == tracked)
            return true;
    return false;
}
