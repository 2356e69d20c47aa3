/*
 * Joins keyboard and pad state into one answer per action, kept in static members that all callers
 * share. Key events arrive through handleEvent(), while the pads are read in beginFrame(), which
 * has to come first in each frame. isHeld() and wasPressed() then ask fromSources(), unless
 * m_replayed holds a frame, which answers in its place.
 */
#include "Input.h"

#include <utility>

KeyBindings Input::m_bindings;
KeyboardState Input::m_keyboard;
Gamepads Input::m_pads;
bool Input::m_focused = true;
bool Input::m_padLost = false;
std::optional<InputFrame> Input::m_replayed;

bool Input::isHeld(GAME_ACTION action)
{
    return m_replayed ? m_replayed->actions[action] : fromSources(action, false);
}

bool Input::wasPressed(GAME_ACTION action)
{
    // A replayed frame ignores remembering: asking twice gives the same answer until the frame is
    // replaced or its actions are reset.
    return m_replayed ? m_replayed->actions[action] : fromSources(action, true);
}

bool Input::isKeyFor(const sf::Event::KeyEvent& key, GAME_ACTION action)
{
    return m_bindings.isKeyOf(key, action);
}

void Input::beginFrame()
{
    m_keyboard.beginFrame();
    m_pads.poll();
    // The window's focus also decides whether the pads count: presses made without it are
    // nobody's.
    if (!m_focused)
        m_pads.letGo();
    // lostOne() tells only of the last poll, so the loss is latched: polls giving false, true,
    // false leave m_padLost true until a pause or forgivePadLoss() clears it.
    m_padLost = m_padLost || m_pads.lostOne();
    endPadLossOnPause();
}

void Input::startPads(std::ostream& complaints)
{
    m_pads.start(complaints);
}

const Gamepads& Input::pads()
{
    return m_pads;
}

bool Input::padPressed(GAME_ACTION action)
{
    return !m_replayed && m_focused && m_pads.wasPressed(action);
}

bool Input::isPadLost()
{
    return m_padLost;
}

void Input::forgivePadLoss()
{
    m_padLost = false;
}

void Input::letGoOfPads()
{
    m_pads.letGo();
}

void Input::handleEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        m_keyboard.take(event, m_bindings);
        endPadLossOnPause();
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
    // A repeated report of the same focus must not drop keys that are still held.
    if (focused == m_focused)
        return;
    m_focused = focused;
    // The window hears of no key while it lacks the focus, so nothing it knew still holds.
    m_keyboard.focusLost();
    m_pads.letGo();
    if (focused)
        m_keyboard.focusReturned(m_bindings);
}

bool Input::hasFocus()
{
    return m_replayed ? m_replayed->focused : m_focused && !m_padLost;
}

void Input::forgetHeldKeys()
{
    // Clears only the current recorded frame's actions; its focus stays, and the next
    // replayFrame() brings new ones.
    if (m_replayed)
        m_replayed->actions.reset();
    else
    {
        m_keyboard.forgetHeldKeys();
        m_pads.letGo();
    }
}

void Input::setScript(Script script)
{
    m_keyboard.setScript(std::move(script));
}

InputFrame Input::frameActions()
{
    if (m_replayed)
        return *m_replayed;
    InputFrame frame;
    frame.focused = m_focused && !m_padLost;
    // Passing false leaves a pause press untaken, so recording a frame does not hide it from
    // wasPressed().
    for (int action = 0; action < FrameActionCount; ++action)
        frame.actions[action] = fromSources(static_cast<GAME_ACTION>(action), false);
    return frame;
}

void Input::replayFrame(const InputFrame& frame)
{
    m_replayed = frame;
}

void Input::endReplay(bool windowFocused)
{
    m_replayed.reset();
    // Set directly, because setFocus() returns early when the focus is unchanged, and held input
    // must be dropped either way.
    m_focused = windowFocused;
    m_keyboard.clear();
    m_pads.letGo();
}

KeyBindings& Input::bindings()
{
    return m_bindings;
}

bool Input::fromSources(GAME_ACTION action, bool remember)
{
    const std::vector<KeyChord>& keys = m_bindings.keysOf(action);
    if (action == PAUSE)
    {
        // Both are asked, so that both remember.
        const bool fromKeys = m_keyboard.wentDown(keys, m_focused, remember);
        // pausePressed() stands left of && so that it runs, and remembers, even without the focus.
        const bool fromPads = m_pads.pausePressed(remember) && m_focused;
        return fromKeys || fromPads;
    }
    if (GameActions[action].reading == PRESSED)
        return m_keyboard.wentDown(keys, m_focused, remember);
    if (!m_focused)
        return false;
    if (m_pads.isHeld(action))
        return true;
    for (const KeyChord& key : keys)
        if (m_keyboard.isDown(key.key))
            return true;
    return false;
}

void Input::endPadLossOnPause()
{
    // m_padLost is tested first: with no pad lost, the pause press stays for the game's own
    // question.
    if (m_padLost && !m_replayed && fromSources(PAUSE, true))
    {
        m_padLost = false;
        // As after the player's pause: what was held during it waits for a new press.
        forgetHeldKeys();
    }
}
