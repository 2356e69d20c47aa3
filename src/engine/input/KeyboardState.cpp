#include "KeyboardState.h"

namespace
{
bool isOnTheKeyboard(sf::Keyboard::Key key)
{
    return key >= 0 && key < sf::Keyboard::KeyCount;
}
} // namespace

void KeyboardState::beginFrame()
{
    m_pressed.reset();
    m_tapped.reset();
    m_focusReturned = false;
}

void KeyboardState::take(const sf::Event& event, const KeyBindings& bindings)
{
    const sf::Keyboard::Key key = event.key.code;
    if (!isOnTheKeyboard(key) || !bindings.isBound(key))
        return;
    if (event.type == sf::Event::KeyPressed)
    {
        if (m_held[key])
            return;
        // A key that waits sends presses only as the display repeats it, with one exception:
        // the frame that takes the return of the focus also takes the presses made since,
        // which the keyboard already showed down when the return was taken; they count.
        if (m_waiting[key] && !m_focusReturned)
            return;
        m_waiting[key] = false;
        m_held[key] = true;
        m_pressed[key] = true;
    }
    else if (event.type == sf::Event::KeyReleased)
    {
        // The release half of a repeat: the key is still down.
        if (sf::Keyboard::isKeyPressed(key))
            return;
        m_waiting[key] = false;
        m_tapped[key] = m_tapped[key] || m_pressed[key];
        m_held[key] = false;
    }
}

void KeyboardState::focusReturned(const KeyBindings& bindings)
{
    m_waiting = keysDownOnTheKeyboard(bindings);
    m_focusReturned = true;
}

void KeyboardState::forgetHeldKeys()
{
    m_waiting |= m_held;
    m_held.reset();
    m_pressed.reset();
    m_tapped.reset();
}

void KeyboardState::clear()
{
    m_held.reset();
    m_pressed.reset();
    m_tapped.reset();
    m_waiting.reset();
    m_focusReturned = false;
}

bool KeyboardState::isDown(sf::Keyboard::Key key) const
{
    if (m_script)
        return m_script(key);
    return isOnTheKeyboard(key) && (m_held[key] || m_tapped[key]);
}

bool KeyboardState::wentDown(const std::vector<KeyChord>& keys, bool focused, bool remember)
{
    bool pressed = false;
    for (const KeyChord& chord : keys)
    {
        if (!isOnTheKeyboard(chord.key))
            continue;
        const bool isDownNow = focused && isDown(chord.key);
        pressed = pressed || (isDownNow && !m_downWhenAsked[chord.key]);
        if (remember)
            m_downWhenAsked[chord.key] = isDownNow;
    }
    return pressed;
}

KeyboardState::KeySet KeyboardState::keysDownOnTheKeyboard(const KeyBindings& bindings)
{
    KeySet down;
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
        if (bindings.isBound(static_cast<sf::Keyboard::Key>(key)))
            down[key] = sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key));
    return down;
}
