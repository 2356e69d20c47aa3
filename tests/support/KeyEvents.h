#ifndef CAVERNWRIGHT_KEYEVENTS_H
#define CAVERNWRIGHT_KEYEVENTS_H

#include <SFML/Window/Event.hpp>

// The window's events as a test sends them to the game, to its menu or to Input: keys pressed
// and let go with no modifier held, and the focus leaving and coming back.

// A press of key as the window reports it, with no modifier held: what the menu reacts to.
inline sf::Event keyPressed(sf::Keyboard::Key key)
{
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = key;
    event.key.alt = event.key.control = event.key.shift = event.key.system = false;
    return event;
}

// The release of key as the window reports it, with no modifier held.
inline sf::Event keyReleased(sf::Keyboard::Key key)
{
    sf::Event event = keyPressed(key);
    event.type = sf::Event::KeyReleased;
    return event;
}

// The window losing the focus to another one.
inline sf::Event focusLost()
{
    sf::Event event{};
    event.type = sf::Event::LostFocus;
    return event;
}

// The window getting the focus back.
inline sf::Event focusGained()
{
    sf::Event event{};
    event.type = sf::Event::GainedFocus;
    return event;
}

#endif
