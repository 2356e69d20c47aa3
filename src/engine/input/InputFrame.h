#ifndef CAVERNWRIGHT_INPUTFRAME_H
#define CAVERNWRIGHT_INPUTFRAME_H

#include <SFML/Window/Keyboard.hpp>

#include <bitset>

// The keyboard of one frame as the game's rules read it: whether the window had the focus,
// and which of the game's keys counted as held. Together with the frame's time step it is all
// a frame of a run depends on, so a run is recorded and played back as a sequence of them.
struct InputFrame
{
    using KeySet = std::bitset<sf::Keyboard::KeyCount>;

    bool focused = true;
    KeySet keys;

    bool operator==(const InputFrame& other) const
    {
        return focused == other.focused && keys == other.keys;
    }
    bool operator!=(const InputFrame& other) const { return !(*this == other); }
};

#endif
