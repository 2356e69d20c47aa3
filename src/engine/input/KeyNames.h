#ifndef CAVERNWRIGHT_KEYNAMES_H
#define CAVERNWRIGHT_KEYNAMES_H

#include <SFML/Window/Keyboard.hpp>

#include <string>

// The names of the keyboard's keys: a word for the settings file (SFML's own name of the key,
// e.g. "Num1", "Numpad1", "Equal"), which never changes, and a short label for the screen
// (e.g. "1", "KP1", "="). Every key SFML knows has both; a key it does not know has none.
class KeyNames
{
public:
    // The word of key in the settings file; empty for a key without one.
    static std::string word(sf::Keyboard::Key key);

    // The label of key on the screen, in the language spoken ("Espaço", "Space"); "?" for a
    // key without one.
    static std::string label(sf::Keyboard::Key key);

    // The key of a word of the settings file; sf::Keyboard::Unknown for any other text.
    static sf::Keyboard::Key fromWord(const std::string& word);
};

#endif
