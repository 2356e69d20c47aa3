#include "Input.h"

#include "KeyTable.h"

#include <utility>

Input::KeySet Input::m_held;
Input::KeySet Input::m_pressed;
Input::KeySet Input::m_tapped;
Input::KeySet Input::m_downWhenAsked;
Input::KeySet Input::m_waiting;
bool Input::m_focusReturned = false;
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
    m_focusReturned = false;
}

void Input::handleEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
        if (!isTracked(event.key.code) || m_held[event.key.code])
            break;
        // A key that waits sends presses only as the display repeats it, with one exception:
        // the frame that takes the return of the focus also takes the presses made since,
        // which the keyboard already showed down when the return was taken; they count.
        if (m_waiting[event.key.code] && !m_focusReturned)
            break;
        m_waiting[event.key.code] = false;
        m_held[event.key.code] = true;
        m_pressed[event.key.code] = true;
        break;
    case sf::Event::KeyReleased:
        // The release half of a repeat: the key is still down.
        if (!isTracked(event.key.code) || sf::Keyboard::isKeyPressed(event.key.code))
            break;
        m_waiting[event.key.code] = false;
        m_tapped[event.key.code] = m_tapped[event.key.code] || m_pressed[event.key.code];
        m_held[event.key.code] = false;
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
    forgetHeldKeys();
    if (!focused)
        return;
    // A key down when the focus comes back was pressed unheard: it waits for its next press.
    // The keyboard also shows the keys pressed since the return, whose presses follow among
    // this frame's events and count.
    m_waiting = keysDownOnTheKeyboard();
    m_focusReturned = true;
}

void Input::forgetHeldKeys()
{
    // A key still down counts again only once it is let go and pressed again.
    m_waiting |= m_held;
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

Input::KeySet Input::keysDownOnTheKeyboard()
{
    KeySet down;
    for (const KeyRow& row : GameKeys)
        down[row.key] = sf::Keyboard::isKeyPressed(row.key);
    return down;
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

InputFrame Input::frameKeys()
{
    InputFrame frame;
    frame.focused = m_focused;
    if (!m_focused)
        return frame;
    if (!m_script)
    {
        // Only the game's keys are ever held: what isKeyPressed answers, all at once.
        frame.keys = m_held | m_tapped;
        return frame;
    }
    for (const KeyRow& row : GameKeys)
        frame.keys[row.key] = isKeyPressed(row.key);
    return frame;
}

void Input::replayFrame(const InputFrame& frame)
{
    m_focused = frame.focused;
    m_held = frame.keys;
    m_pressed.reset();
    m_tapped.reset();
    m_waiting.reset();
    m_focusReturned = false;
}

InputFrame::KeySet Input::downWhenAsked()
{
    return m_downWhenAsked;
}

void Input::setDownWhenAsked(const InputFrame::KeySet& keys)
{
    m_downWhenAsked = keys;
}
