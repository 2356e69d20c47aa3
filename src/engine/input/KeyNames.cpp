/*
 * Translates between SFML key codes and two kinds of text through one constant table. Going from a
 * key to its text, the key's number is the index of its row, after a range check that keeps
 * foreign codes out of the array. Going back from a word, the rows are searched one by one. Words
 * are returned exactly as the table has them, while labels pass through Language::tr on each call,
 * so they follow the language spoken at that moment.
 */
#include "KeyNames.h"

#include "Language.h"

namespace
{
// One row of Names. It holds pointers to text that must outlive the table, as the string literals
// there do.
struct KeyName
{
    // Only fromWord reads this field. word and label rely on the row's position instead, so a row
    // out of order would give a key another key's texts while fromWord still answered correctly.
    sf::Keyboard::Key key;
    // Must differ from every other row's word, since fromWord returns the first match, and must
    // not be empty, since word gives an empty text for a key outside the table.
    const char* word;
    // Most labels are the same in every language; the others are translated where shown.
    const char* label;
};

// Every key SFML knows, in the order of its numbers (the names test checks it).
// clang-format off
const KeyName Names[sf::Keyboard::KeyCount] = {
    {sf::Keyboard::A, "A", "A"}, {sf::Keyboard::B, "B", "B"}, {sf::Keyboard::C, "C", "C"},
    {sf::Keyboard::D, "D", "D"}, {sf::Keyboard::E, "E", "E"}, {sf::Keyboard::F, "F", "F"},
    {sf::Keyboard::G, "G", "G"}, {sf::Keyboard::H, "H", "H"}, {sf::Keyboard::I, "I", "I"},
    {sf::Keyboard::J, "J", "J"}, {sf::Keyboard::K, "K", "K"}, {sf::Keyboard::L, "L", "L"},
    {sf::Keyboard::M, "M", "M"}, {sf::Keyboard::N, "N", "N"}, {sf::Keyboard::O, "O", "O"},
    {sf::Keyboard::P, "P", "P"}, {sf::Keyboard::Q, "Q", "Q"}, {sf::Keyboard::R, "R", "R"},
    {sf::Keyboard::S, "S", "S"}, {sf::Keyboard::T, "T", "T"}, {sf::Keyboard::U, "U", "U"},
    {sf::Keyboard::V, "V", "V"}, {sf::Keyboard::W, "W", "W"}, {sf::Keyboard::X, "X", "X"},
    {sf::Keyboard::Y, "Y", "Y"}, {sf::Keyboard::Z, "Z", "Z"},
    {sf::Keyboard::Num0, "Num0", "0"}, {sf::Keyboard::Num1, "Num1", "1"},
    {sf::Keyboard::Num2, "Num2", "2"}, {sf::Keyboard::Num3, "Num3", "3"},
    {sf::Keyboard::Num4, "Num4", "4"}, {sf::Keyboard::Num5, "Num5", "5"},
    {sf::Keyboard::Num6, "Num6", "6"}, {sf::Keyboard::Num7, "Num7", "7"},
    {sf::Keyboard::Num8, "Num8", "8"}, {sf::Keyboard::Num9, "Num9", "9"},
    {sf::Keyboard::Escape, "Escape", "Esc"},
    {sf::Keyboard::LControl, "LControl", "Ctrl"}, {sf::Keyboard::LShift, "LShift", "Shift"},
    {sf::Keyboard::LAlt, "LAlt", "Alt"}, {sf::Keyboard::LSystem, "LSystem", "Super"},
    {sf::Keyboard::RControl, "RControl", Language::trLater("Ctrl dir.")},
    {sf::Keyboard::RShift, "RShift", Language::trLater("Shift dir.")},
    {sf::Keyboard::RAlt, "RAlt", "AltGr"},
    {sf::Keyboard::RSystem, "RSystem", Language::trLater("Super dir.")},
    {sf::Keyboard::Menu, "Menu", "Menu"},
    {sf::Keyboard::LBracket, "LBracket", "["}, {sf::Keyboard::RBracket, "RBracket", "]"},
    {sf::Keyboard::Semicolon, "Semicolon", ";"}, {sf::Keyboard::Comma, "Comma", ","},
    {sf::Keyboard::Period, "Period", "."}, {sf::Keyboard::Quote, "Quote", "'"},
    {sf::Keyboard::Slash, "Slash", "/"}, {sf::Keyboard::Backslash, "Backslash", "\\"},
    {sf::Keyboard::Tilde, "Tilde", "~"}, {sf::Keyboard::Equal, "Equal", "="},
    {sf::Keyboard::Hyphen, "Hyphen", "-"},
    {sf::Keyboard::Space, "Space", Language::trLater("Espaço")},
    {sf::Keyboard::Enter, "Enter", "Enter"}, {sf::Keyboard::Backspace, "Backspace", "Backspace"},
    {sf::Keyboard::Tab, "Tab", "Tab"}, {sf::Keyboard::PageUp, "PageUp", "PgUp"},
    {sf::Keyboard::PageDown, "PageDown", "PgDn"}, {sf::Keyboard::End, "End", "End"},
    {sf::Keyboard::Home, "Home", "Home"}, {sf::Keyboard::Insert, "Insert", "Ins"},
    {sf::Keyboard::Delete, "Delete", "Del"},
    {sf::Keyboard::Add, "Add", "KP+"}, {sf::Keyboard::Subtract, "Subtract", "KP-"},
    {sf::Keyboard::Multiply, "Multiply", "KP*"}, {sf::Keyboard::Divide, "Divide", "KP/"},
    {sf::Keyboard::Left, "Left", "Left"}, {sf::Keyboard::Right, "Right", "Right"},
    {sf::Keyboard::Up, "Up", "Up"}, {sf::Keyboard::Down, "Down", "Down"},
    {sf::Keyboard::Numpad0, "Numpad0", "KP0"}, {sf::Keyboard::Numpad1, "Numpad1", "KP1"},
    {sf::Keyboard::Numpad2, "Numpad2", "KP2"}, {sf::Keyboard::Numpad3, "Numpad3", "KP3"},
    {sf::Keyboard::Numpad4, "Numpad4", "KP4"}, {sf::Keyboard::Numpad5, "Numpad5", "KP5"},
    {sf::Keyboard::Numpad6, "Numpad6", "KP6"}, {sf::Keyboard::Numpad7, "Numpad7", "KP7"},
    {sf::Keyboard::Numpad8, "Numpad8", "KP8"}, {sf::Keyboard::Numpad9, "Numpad9", "KP9"},
    {sf::Keyboard::F1, "F1", "F1"}, {sf::Keyboard::F2, "F2", "F2"}, {sf::Keyboard::F3, "F3", "F3"},
    {sf::Keyboard::F4, "F4", "F4"}, {sf::Keyboard::F5, "F5", "F5"}, {sf::Keyboard::F6, "F6", "F6"},
    {sf::Keyboard::F7, "F7", "F7"}, {sf::Keyboard::F8, "F8", "F8"}, {sf::Keyboard::F9, "F9", "F9"},
    {sf::Keyboard::F10, "F10", "F10"}, {sf::Keyboard::F11, "F11", "F11"},
    {sf::Keyboard::F12, "F12", "F12"}, {sf::Keyboard::F13, "F13", "F13"},
    {sf::Keyboard::F14, "F14", "F14"}, {sf::Keyboard::F15, "F15", "F15"},
    {sf::Keyboard::Pause, "Pause", "Pause"},
};
// clang-format on

bool isNamed(sf::Keyboard::Key key)
{
    // sf::Keyboard::Unknown is -1, so the lower bound keeps it from reading before the table.
    // KeyCount is one past the last key, hence the strict upper bound.
    return key >= 0 && key < sf::Keyboard::KeyCount;
}
} // namespace

std::string KeyNames::word(sf::Keyboard::Key key)
{
    // A key in the table survives the round trip: Num1 gives "Num1", and fromWord turns that back
    // into Num1.
    return isNamed(key) ? Names[key].word : "";
}

std::string KeyNames::label(sf::Keyboard::Key key)
{
    // Every label goes through tr, not only those marked with trLater. One the catalogue does not
    // carry, such as "Esc" if it has no entry, comes back as it stands in the table.
    return isNamed(key) ? Language::tr(Names[key].label) : "?";
}

sf::Keyboard::Key KeyNames::fromWord(const std::string& word)
{
    // A linear search over the whole table; the comparison is exact, so "num1" does not match
    // "Num1".
    for (const KeyName& name : Names)
        if (word == name.word)
            return name.key;
    // An empty word also ends here, as no row has one.
    return sf::Keyboard::Unknown;
}
