#ifndef CAVERNWRIGHT_KEYEVENTS_H
#define CAVERNWRIGHT_KEYEVENTS_H

#include <SFML/Window/Event.hpp>

// A press of key as the window reports it, with no modifier held: what the menu reacts to.
inline sf::Event keyPressed(sf::Keyboard::Key key)
{
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = key;
    event.key.alt = event.key.control = event.key.shift = event.key.system = false;
    return event;
}

#endif
