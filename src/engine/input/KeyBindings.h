#ifndef CAVERNWRIGHT_KEYBINDINGS_H
#define CAVERNWRIGHT_KEYBINDINGS_H

#include "GameActions.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// A key as an action takes it: on its own, or with Alt held.
struct KeyChord
{
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    bool alt = false;

    bool operator==(const KeyChord& other) const { return key == other.key && alt == other.alt; }
    bool operator!=(const KeyChord& other) const { return !(*this == other); }
};

// Which keys do what: the keyboard's side of the actions. Every action has at least one key;
// the defaults work on QWERTY, AZERTY and QWERTZ keyboards with no setting (W or Z walk up, A
// or Q walk left, the digit row and the keypad drink). The player may give the rebindable
// actions (those of a run, and the mute) other keys; a key never does two things in one screen
// (see ACTION_SCREEN), so a change that would make it is refused with a line that says why,
// for the screen.
class KeyBindings
{
public:
    // The most keys an action may have.
    static constexpr std::size_t MostKeys = 4;

    // The default keys of every action.
    KeyBindings();

    // The name of action on the screen, in the language spoken, e.g. "Andar para cima".
    static std::string actionName(GAME_ACTION action);

    // Whether the player may give action other keys.
    static bool isRebindable(GAME_ACTION action);

    // The label of a key on the screen, e.g. "W", "KP1", "Alt+Enter".
    static std::string label(const KeyChord& key);

    // The keys of action, in order: the screens name the first.
    const std::vector<KeyChord>& keysOf(GAME_ACTION action) const;

    // The label of action's first key, e.g. "1" under the health flask.
    std::string firstLabel(GAME_ACTION action) const;

    // Whether the key of a window's key event does action, with Alt where the key asks for it.
    bool isKeyOf(const sf::Event::KeyEvent& key, GAME_ACTION action) const;

    // Whether key is one of action's keys (with Alt or not).
    bool isKeyOf(sf::Keyboard::Key key, GAME_ACTION action) const;

    // Whether key does anything at all.
    bool isBound(sf::Keyboard::Key key) const;

    // Gives action key besides the keys it has. Returns why not, for a line on the screen (the
    // key does something else in a screen of action, the action cannot change its keys or has
    // MostKeys already); empty when bound, or when key already was action's.
    std::string bind(GAME_ACTION action, sf::Keyboard::Key key);

    // Takes key off action. Returns why not (it is action's last key, or not one of its keys);
    // empty when done.
    std::string unbind(GAME_ACTION action, sf::Keyboard::Key key);

    // Gives action exactly keys, in place of the ones it has. Returns why not, as bind() does;
    // empty when done.
    std::string setKeys(GAME_ACTION action, const std::vector<sf::Keyboard::Key>& keys);

    // Gives every action its default keys back.
    void reset();

    // Whether action has its default keys, in their order.
    bool isDefault(GAME_ACTION action) const;

    // The player's keys of one action, as a settings file lists them.
    struct Choice
    {
        GAME_ACTION action;
        std::vector<sf::Keyboard::Key> keys;
    };

    // The default keys with choices in place of their actions' keys, taken as a whole, so that
    // keys swapped between two actions are kept. A choice that cannot be kept (a key that would
    // do two things in one screen: the later choice gives way) leaves its action the default
    // keys; why it was refused is at its index in refusals, empty for those kept. The choices
    // name each action at most once.
    static KeyBindings withChoices(const std::vector<Choice>& choices,
                                   std::vector<std::string>& refusals);

    bool operator==(const KeyBindings& other) const { return m_keys == other.m_keys; }
    bool operator!=(const KeyBindings& other) const { return !(*this == other); }

private:
    // For each action, the index of the choice that gave it its keys (the number of choices
    // when none did).
    using ChoiceOfAction = std::array<std::size_t, GameActionCount>;

    // Refuses the later of the first two choices that make a key do two things in one screen
    // (a choice that clashes with an action left at its defaults gives way), saying why in
    // refusals. False when no key does.
    bool refuseOneOfAClash(const ChoiceOfAction& chosenBy,
                           std::vector<std::string>& refusals) const;

    // Why keys cannot be all of action's keys on their own (none, too many, twice, unnamed, or
    // the action's keys are not the player's); empty when they can.
    static std::string refusalOfKeys(GAME_ACTION action,
                                     const std::vector<sf::Keyboard::Key>& keys);

    // Why key cannot be action's: it does another action of the same screen; empty when it can.
    std::string clashOf(GAME_ACTION action, const KeyChord& key) const;

    std::array<std::vector<KeyChord>, GameActionCount> m_keys;
};

#endif
