#include "KeyBindings.h"

#include "KeyNames.h"
#include "Language.h"

#include <algorithm>

namespace
{
struct DefaultKey
{
    GAME_ACTION action;
    sf::Keyboard::Key key;
    bool alt;
};

// The default keys, each action's in the order the screens name them. SFML 2.5 names a key by
// the symbol it types: on an AZERTY keyboard the keys of W and A type Z and Q, hence both
// pairs, its digit row types &, e acute, " and ' (SFML finds the digits for the first three,
// but names the fourth by its apostrophe: Quote) and a German keyboard's main + key has no
// name at all (GameWindow takes the + it types).
// clang-format off
const DefaultKey DefaultKeys[] = {
    {WALK_UP,        sf::Keyboard::W,        false},
    {WALK_UP,        sf::Keyboard::Z,        false},
    {WALK_DOWN,      sf::Keyboard::S,        false},
    {WALK_LEFT,      sf::Keyboard::A,        false},
    {WALK_LEFT,      sf::Keyboard::Q,        false},
    {WALK_RIGHT,     sf::Keyboard::D,        false},
    {SHOOT_UP,       sf::Keyboard::Up,       false},
    {SHOOT_DOWN,     sf::Keyboard::Down,     false},
    {SHOOT_RIGHT,    sf::Keyboard::Right,    false},
    {SHOOT_LEFT,     sf::Keyboard::Left,     false},
    {DRINK_HEALTH,   sf::Keyboard::Num1,     false},
    {DRINK_HEALTH,   sf::Keyboard::Numpad1,  false},
    {DRINK_DAMAGE,   sf::Keyboard::Num2,     false},
    {DRINK_DAMAGE,   sf::Keyboard::Numpad2,  false},
    {DRINK_DEFENSE,  sf::Keyboard::Num3,     false},
    {DRINK_DEFENSE,  sf::Keyboard::Numpad3,  false},
    {DRINK_SPEED,    sf::Keyboard::Num4,     false},
    {DRINK_SPEED,    sf::Keyboard::Numpad4,  false},
    {DRINK_SPEED,    sf::Keyboard::Quote,    false},
    {PAUSE,          sf::Keyboard::Escape,   false},
    {PAUSE,          sf::Keyboard::P,        false},
    {RESTART,        sf::Keyboard::R,        false},
    {MUTE,           sf::Keyboard::M,        false},
    // In the menu the arrows choose the class; in a run they shoot.
    {MENU_PREVIOUS,  sf::Keyboard::Left,     false},
    {MENU_NEXT,      sf::Keyboard::Right,    false},
    {MENU_START,     sf::Keyboard::Enter,    false},
    {WATCH_BEST_RUN, sf::Keyboard::V,        false},
    // O opens the options, where Up and Down choose a row (Left and Right change it, Return
    // chooses); Esc goes back from the options, and asks whether to quit in the menu.
    {OPEN_OPTIONS,   sf::Keyboard::O,        false},
    {MENU_UP,        sf::Keyboard::Up,       false},
    {MENU_DOWN,      sf::Keyboard::Down,     false},
    {MENU_BACK,      sf::Keyboard::Escape,   false},
    // The window's own keys, in every screen: the game never sees them.
    {FULLSCREEN,     sf::Keyboard::F11,      false},
    {FULLSCREEN,     sf::Keyboard::Enter,    true},
    {SCALE_UP,       sf::Keyboard::Equal,    false},
    {SCALE_UP,       sf::Keyboard::Add,      false},
    {SCALE_DOWN,     sf::Keyboard::Hyphen,   false},
    {SCALE_DOWN,     sf::Keyboard::Subtract, false},
    // While a recorded run plays back, its actions are the recording's; these are the viewer's.
    {REPLAY_PAUSE,   sf::Keyboard::Space,    false},
    {REPLAY_FAST,    sf::Keyboard::Right,    false},
    {REPLAY_LEAVE,   sf::Keyboard::Escape,   false},
};
// clang-format on

// Whether two different actions may not share a key: in one screen, or one of them in all.
bool shareAScreen(GAME_ACTION a, GAME_ACTION b)
{
    ACTION_SCREEN first = GameActions[a].screen, second = GameActions[b].screen;
    return first == second || first == IN_EVERY_SCREEN || second == IN_EVERY_SCREEN;
}

std::string quoted(GAME_ACTION action)
{
    return "\"" + KeyBindings::actionName(action) + "\"";
}

std::vector<KeyChord> plainChords(const std::vector<sf::Keyboard::Key>& keys)
{
    std::vector<KeyChord> chords;
    for (sf::Keyboard::Key key : keys)
        chords.push_back({key, false});
    return chords;
}
} // namespace

KeyBindings::KeyBindings()
{
    reset();
}

std::string KeyBindings::actionName(GAME_ACTION action)
{
    return Language::tr(GameActions[action].name);
}

bool KeyBindings::isRebindable(GAME_ACTION action)
{
    return GameActions[action].rebindable;
}

std::string KeyBindings::label(const KeyChord& key)
{
    return (key.alt ? "Alt+" : "") + KeyNames::label(key.key);
}

const std::vector<KeyChord>& KeyBindings::keysOf(GAME_ACTION action) const
{
    return m_keys[action];
}

std::string KeyBindings::firstLabel(GAME_ACTION action) const
{
    // Every action keeps a key: bind, unbind and setKeys refuse to leave one without.
    return m_keys[action].empty() ? std::string() : label(m_keys[action].front());
}

bool KeyBindings::isKeyOf(const sf::Event::KeyEvent& key, GAME_ACTION action) const
{
    for (const KeyChord& chord : m_keys[action])
        if (chord.key == key.code && (!chord.alt || key.alt))
            return true;
    return false;
}

bool KeyBindings::isKeyOf(sf::Keyboard::Key key, GAME_ACTION action) const
{
    for (const KeyChord& chord : m_keys[action])
        if (chord.key == key)
            return true;
    return false;
}

bool KeyBindings::isBound(sf::Keyboard::Key key) const
{
    for (int action = 0; action < GameActionCount; ++action)
        if (isKeyOf(key, static_cast<GAME_ACTION>(action)))
            return true;
    return false;
}

std::string KeyBindings::bind(GAME_ACTION action, sf::Keyboard::Key key)
{
    if (isKeyOf(key, action) && isRebindable(action))
        return "";
    std::vector<sf::Keyboard::Key> keys;
    for (const KeyChord& chord : m_keys[action])
        keys.push_back(chord.key);
    keys.push_back(key);
    return setKeys(action, keys);
}

std::string KeyBindings::unbind(GAME_ACTION action, sf::Keyboard::Key key)
{
    if (!isRebindable(action))
        return Language::tr("%s não muda de tecla", {quoted(action)});
    if (!isKeyOf(key, action))
        return Language::tr("%s não é tecla de %s", {KeyNames::label(key), quoted(action)});
    if (m_keys[action].size() == 1)
        return Language::tr("%s precisa de uma tecla", {quoted(action)});
    std::vector<KeyChord>& keys = m_keys[action];
    keys.erase(std::find(keys.begin(), keys.end(), KeyChord{key, false}));
    return "";
}

std::string KeyBindings::setKeys(GAME_ACTION action, const std::vector<sf::Keyboard::Key>& keys)
{
    std::string why = refusalOfKeys(action, keys);
    for (std::size_t i = 0; i < keys.size() && why.empty(); ++i)
        why = clashOf(action, {keys[i], false});
    if (why.empty())
        m_keys[action] = plainChords(keys);
    return why;
}

void KeyBindings::reset()
{
    for (std::vector<KeyChord>& keys : m_keys)
        keys.clear();
    for (const DefaultKey& row : DefaultKeys)
        m_keys[row.action].push_back({row.key, row.alt});
}

bool KeyBindings::isDefault(GAME_ACTION action) const
{
    static const KeyBindings defaults;
    return m_keys[action] == defaults.m_keys[action];
}

KeyBindings KeyBindings::withChoices(const std::vector<Choice>& choices,
                                     std::vector<std::string>& refusals)
{
    refusals.assign(choices.size(), std::string());
    for (std::size_t i = 0; i < choices.size(); ++i)
        refusals[i] = refusalOfKeys(choices[i].action, choices[i].keys);
    // Each round takes the choices not refused yet, all at once, and refuses one of a clash,
    // until there is none: the defaults alone never clash.
    for (;;)
    {
        KeyBindings bindings;
        ChoiceOfAction chosenBy;
        chosenBy.fill(choices.size());
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (refusals[i].empty())
            {
                bindings.m_keys[choices[i].action] = plainChords(choices[i].keys);
                chosenBy[choices[i].action] = i;
            }
        if (!bindings.refuseOneOfAClash(chosenBy, refusals))
            return bindings;
    }
}

bool KeyBindings::refuseOneOfAClash(const ChoiceOfAction& chosenBy,
                                    std::vector<std::string>& refusals) const
{
    const std::size_t none = refusals.size();
    for (int a = 0; a < GameActionCount; ++a)
    {
        if (chosenBy[a] == none)
            continue;
        for (const KeyChord& key : m_keys[a])
            for (int b = 0; b < GameActionCount; ++b)
            {
                const std::vector<KeyChord>& others = m_keys[b];
                if (b == a || !shareAScreen(GAME_ACTION(a), GAME_ACTION(b)) ||
                    std::find(others.begin(), others.end(), key) == others.end())
                    continue;
                // The later choice gives way; an action left at its defaults never does.
                const bool aGivesWay = chosenBy[b] == none || chosenBy[b] < chosenBy[a];
                const GAME_ACTION keeper = GAME_ACTION(aGivesWay ? b : a);
                refusals[aGivesWay ? chosenBy[a] : chosenBy[b]] =
                    Language::tr("%s já serve para %s", {label(key), quoted(keeper)});
                return true;
            }
    }
    return false;
}

std::string KeyBindings::refusalOfKeys(GAME_ACTION action,
                                       const std::vector<sf::Keyboard::Key>& keys)
{
    if (!isRebindable(action))
        return Language::tr("%s não muda de tecla", {quoted(action)});
    if (keys.empty())
        return Language::tr("%s precisa de uma tecla", {quoted(action)});
    if (keys.size() > MostKeys)
        return Language::tr("%s teria mais de %s teclas",
                            {quoted(action), std::to_string(MostKeys)});
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        if (KeyNames::word(keys[i]).empty())
            return Language::tr("tecla sem nome");
        if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i), keys[i]) !=
            keys.begin() + static_cast<std::ptrdiff_t>(i))
            return Language::tr("%s repetida", {KeyNames::label(keys[i])});
    }
    return "";
}

std::string KeyBindings::clashOf(GAME_ACTION action, const KeyChord& key) const
{
    for (int other = 0; other < GameActionCount; ++other)
    {
        GAME_ACTION otherAction = static_cast<GAME_ACTION>(other);
        if (otherAction == action || !shareAScreen(action, otherAction))
            continue;
        for (const KeyChord& taken : m_keys[other])
            if (taken == key)
                return Language::tr("%s já serve para %s", {label(key), quoted(otherAction)});
    }
    return "";
}
