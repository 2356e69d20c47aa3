#include "Input.h"

#include <utility>

bool Input::m_focused = true;
Input::Script Input::m_script;

bool Input::isKeyPressed(sf::Keyboard::Key key)
{
    if (!m_focused)
        return false;
    if (m_script)
        return m_script(key);
    return sf::Keyboard::isKeyPressed(key);
}

void Input::setFocus(bool focused)
{
    m_focused = focused;
}

bool Input::hasFocus()
{
    return m_focused;
}

void Input::setScript(Script script)
{
    m_script = std::move(script);
}
