#ifndef CAVERNWRIGHT_INPUT_H
#define CAVERNWRIGHT_INPUT_H

#include <SFML/Window/Keyboard.hpp>

#include <functional>

// The one place where the game reads the live keyboard. The game reads the real keyboard,
// and only while its window has the focus, so that typing in another program does nothing;
// tests replace the keyboard with a script.
class Input
{
public:
    // A scripted keyboard: answers whether a key is held.
    using Script = std::function<bool(sf::Keyboard::Key)>;

    // Whether key is held down and counts for the game.
    static bool isKeyPressed(sf::Keyboard::Key key);

    // Tells whether the game window has the focus; without it every key counts as released.
    static void setFocus(bool focused);

    // Whether keys currently count for the game.
    static bool hasFocus();

    // Replaces the real keyboard with script; an empty script restores the real keyboard.
    static void setScript(Script script);

private:
    static bool m_focused;
    static Script m_script;
};

#endif
