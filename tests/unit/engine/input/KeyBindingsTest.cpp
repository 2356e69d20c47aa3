// Which keys do what: the defaults, for the keyboards of three countries; the player's changes,
// kept or refused with a reason; the keys of a settings file taken as a whole; and the names of
// the keys and actions, in the language spoken.
#include "KeyBindings.h"

#include "KeyNames.h"
#include "Potion.h"
#include "SpokenLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using K = sf::Keyboard;

namespace
{
// Builds chords that ask for no Alt, in the order given. The order matters: the tests compare
// whole vectors, so {W, Z} and {Z, W} would count as different bindings.
std::vector<KeyChord> plain(std::initializer_list<sf::Keyboard::Key> keys)
{
    std::vector<KeyChord> chords;
    for (sf::Keyboard::Key key : keys)
        chords.push_back({key, false});
    return chords;
}

// Whether two actions may share a key: only in different screens, neither of them in all.
bool mayShare(GAME_ACTION a, GAME_ACTION b)
{
    // Symmetric in its two actions, so a caller needs to ask only once for each pair. Left may
    // serve both SHOOT_LEFT and MENU_PREVIOUS because their screens differ; an action in
    // IN_EVERY_SCREEN shares with nothing, not even with another such action.
    ACTION_SCREEN first = GameActions[a].screen, second = GameActions[b].screen;
    return first != second && first != IN_EVERY_SCREEN && second != IN_EVERY_SCREEN;
}
} // namespace

// Compares the default chords of every pair of actions. The inner loop starts at a + 1, which
// skips an action's comparison with itself and takes each pair once. A chord found in both actions
// passes only if mayShare allows it.
TEST(KeyBindings, EveryActionHasAKeyAndEveryKeyOneMeaningInEachScreen)
{
    const KeyBindings keys;
    for (int a = 0; a < GameActionCount; ++a)
    {
        EXPECT_FALSE(keys.keysOf(GAME_ACTION(a)).empty()) << GameActions[a].word;
        EXPECT_TRUE(keys.isDefault(GAME_ACTION(a)));
        for (int b = a + 1; b < GameActionCount; ++b)
            for (const KeyChord& key : keys.keysOf(GAME_ACTION(a)))
                for (const KeyChord& other : keys.keysOf(GAME_ACTION(b)))
                    EXPECT_TRUE(key != other || mayShare(GAME_ACTION(a), GAME_ACTION(b)))
                        << KeyBindings::label(key) << ": " << GameActions[a].word << " and "
                        << GameActions[b].word;
    }
    // A key alone does not tell the action: the question names the action too, so Left answers yes
    // for a shot and for a menu step at once. The caller must ask about the actions of the screen
    // it is in.
    EXPECT_TRUE(keys.isKeyOf(K::Left, SHOOT_LEFT));
    EXPECT_TRUE(keys.isKeyOf(K::Left, MENU_PREVIOUS));
    EXPECT_FALSE(keys.isKeyOf(K::Left, MENU_NEXT));
    // K has no default action, which is why the tests below use it as a free key. Unknown must
    // stay unbound, or keys that SFML cannot name would all play the same action.
    EXPECT_FALSE(keys.isBound(K::K));
    EXPECT_FALSE(keys.isBound(K::Unknown));
}

// Pins the full default list of each action, order included. The first key matters most, since
// firstLabel shows that one.
TEST(KeyBindings, TheDefaultsWorkOnQwertyAzertyAndQwertz)
{
    const KeyBindings keys;
    struct Row
    {
        GAME_ACTION action;
        std::vector<KeyChord> keys;
    };
    // SFML names a key by what it types: an AZERTY keyboard's Z and Q stand where QWERTY's W
    // and A do, and its digit row's 4 types an apostrophe.
    const Row rows[] = {
        {WALK_UP, plain({K::W, K::Z})},
        {WALK_DOWN, plain({K::S})},
        {WALK_LEFT, plain({K::A, K::Q})},
        {WALK_RIGHT, plain({K::D})},
        {SHOOT_UP, plain({K::Up})},
        {SHOOT_DOWN, plain({K::Down})},
        {SHOOT_RIGHT, plain({K::Right})},
        {SHOOT_LEFT, plain({K::Left})},
        {DRINK_HEALTH, plain({K::Num1, K::Numpad1})},
        {DRINK_DAMAGE, plain({K::Num2, K::Numpad2})},
        {DRINK_DEFENSE, plain({K::Num3, K::Numpad3})},
        {DRINK_SPEED, plain({K::Num4, K::Numpad4, K::Quote})},
        {PAUSE, plain({K::Escape, K::P})},
        {RESTART, plain({K::R})},
        {MUTE, plain({K::M})},
        {MENU_PREVIOUS, plain({K::Left})},
        {MENU_NEXT, plain({K::Right})},
        {MENU_START, plain({K::Enter})},
        {WATCH_BEST_RUN, plain({K::V})},
        {FULLSCREEN, {{K::F11, false}, {K::Enter, true}}},
        {SCALE_UP, plain({K::Equal, K::Add})},
        {SCALE_DOWN, plain({K::Hyphen, K::Subtract})},
        {REPLAY_PAUSE, plain({K::Space})},
        {REPLAY_FAST, plain({K::Right})},
        {REPLAY_LEAVE, plain({K::Escape})},
        {OPEN_OPTIONS, plain({K::O})},
        {MENU_UP, plain({K::Up})},
        {MENU_DOWN, plain({K::Down})},
        {MENU_BACK, plain({K::Escape})},
    };
    // The loop below checks only the actions that have a row, so this count is what makes a new
    // action without a row fail. It is an ASSERT, so the rows are not compared once the count is
    // wrong.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(GameActionCount));
    for (const Row& row : rows)
        EXPECT_EQ(keys.keysOf(row.action), row.keys) << GameActions[row.action].word;
}

TEST(KeyBindings, EachShotFliesItsOwnWay)
{
    const GAME_ACTION shots[] = {SHOOT_UP, SHOOT_DOWN, SHOOT_RIGHT, SHOOT_LEFT};
    // Matched with shots by index. The y axis grows downwards, as on SFML's screen, so up is {0,
    // -1} and down is {0, 1}.
    const sf::Vector2f expected[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    for (std::size_t i = 0; i < std::size(shots); ++i)
        EXPECT_EQ(GameActions[shots[i]].direction, expected[i]) << GameActions[shots[i]].word;
    for (int action = 0; action < GameActionCount; ++action)
    {
        // Relies on the shots standing together in the enum, with SHOOT_UP first and SHOOT_LEFT
        // last. Another action placed between them would escape this check, and a shot moved
        // outside the range would fail it for having a direction.
        if (action < SHOOT_UP || action > SHOOT_LEFT)
        {
            EXPECT_EQ(GameActions[action].direction, sf::Vector2f()) << GameActions[action].word;
        }
    }
}

TEST(KeyBindings, EachFlaskIsDrunkWithItsDigitFirst)
{
    const KeyBindings keys;
    // Indexed by potion type, so there must be at least PotionKindCount digits: a fifth potion
    // kind needs a fifth entry here.
    const sf::Keyboard::Key digits[] = {K::Num1, K::Num2, K::Num3, K::Num4};
    std::set<GAME_ACTION> drinks;
    for (int type = 0; type < PotionKindCount; ++type)
    {
        const GAME_ACTION drink = PotionKinds[type].drink;
        // The digit must be the first key and not merely one of them, because firstLabel takes its
        // text from the front. Type 0 gives Num1 and the label "1", type 3 gives Num4 and "4".
        EXPECT_EQ(keys.keysOf(drink).front(), (KeyChord{digits[type], false}))
            << PotionKinds[type].word;
        EXPECT_EQ(keys.firstLabel(drink), std::to_string(type + 1));
        // SFML numbers the numpad digits one after the other, so adding the type gives the key:
        // type 2 gives Numpad3.
        EXPECT_TRUE(keys.isKeyOf(static_cast<sf::Keyboard::Key>(K::Numpad1 + type), drink));
        EXPECT_LT(drink, FrameActionCount) << "a frame of a run holds it";
        drinks.insert(drink);
    }
    // The set drops duplicates, so two potions that shared one drink action would leave it smaller
    // than PotionKindCount.
    EXPECT_EQ(drinks.size(), static_cast<std::size_t>(PotionKindCount)) << "one action a flask";
}

TEST(KeyBindings, TheWindowsKeysAskForAltWhereTheirKeySays)
{
    const KeyBindings keys;
    // Builds the event that isKeyOf takes in its other form, where Alt counts as well as the key.
    // The braces zero the remaining modifiers, so only the code and Alt differ between the checks.
    auto event = [](sf::Keyboard::Key code, bool alt)
    {
        sf::Event::KeyEvent key{};
        key.code = code;
        key.alt = alt;
        return key;
    };
    // Return is SFML's other name for Enter, with the same value. Alt decides between the two
    // meanings: with it the key is FULLSCREEN's, and without it MENU_START's.
    EXPECT_TRUE(keys.isKeyOf(event(K::Return, true), FULLSCREEN));
    EXPECT_FALSE(keys.isKeyOf(event(K::Return, false), FULLSCREEN));
    EXPECT_TRUE(keys.isKeyOf(event(K::F11, false), FULLSCREEN));
    EXPECT_TRUE(keys.isKeyOf(event(K::Return, false), MENU_START));
    EXPECT_TRUE(keys.isKeyOf(event(K::Add, false), SCALE_UP));
    EXPECT_TRUE(keys.isKeyOf(event(K::Hyphen, false), SCALE_DOWN));
    EXPECT_FALSE(keys.isKeyOf(event(K::Hyphen, false), SCALE_UP));
    EXPECT_EQ(keys.firstLabel(FULLSCREEN), "F11");
    EXPECT_EQ(KeyBindings::label(keys.keysOf(FULLSCREEN).back()), "Alt+Enter");
}

// Each case makes one change to default bindings and compares the reason returned, where an empty
// string means the change was made. The reasons are written in Portuguese, so that language must
// be the one spoken when this test runs.
TEST(KeyBindings, AChangeIsMadeOrRefusedWithTheReasonAndNothingChanged)
{
    struct Case
    {
        const char* what;
        std::function<std::string(KeyBindings&)> change;
        const char* refusal; // empty: made
    };
    const Case cases[] = {
        {"a free key to a walk", [](KeyBindings& k) { return k.bind(WALK_UP, K::K); }, ""},
        {"a key the action has", [](KeyBindings& k) { return k.bind(WALK_UP, K::W); }, ""},
        {"a key of another action of a run", [](KeyBindings& k) { return k.bind(WALK_UP, K::D); },
         "D já serve para \"Andar para a direita\""},
        {"the pause's Esc to a walk", [](KeyBindings& k) { return k.bind(WALK_DOWN, K::Escape); },
         "Esc já serve para \"Pausar\""},
        {"the mute's M, heard in every screen",
         [](KeyBindings& k) { return k.bind(SHOOT_UP, K::M); },
         "M já serve para \"Ligar e desligar o som\""},
        {"a window's key", [](KeyBindings& k) { return k.bind(DRINK_HEALTH, K::F11); },
         "F11 já serve para \"Tela cheia\""},
        {"the menu's V to a run's action: another screen",
         [](KeyBindings& k) { return k.bind(DRINK_HEALTH, K::V); }, ""},
        {"the playback's Space to a shot",
         [](KeyBindings& k) { return k.bind(SHOOT_UP, K::Space); }, ""},
        {"the menu's V to the mute, heard in every screen",
         [](KeyBindings& k) { return k.bind(MUTE, K::V); }, "V já serve para \"Ver o recorde\""},
        {"another key for a key of the window",
         [](KeyBindings& k) { return k.bind(FULLSCREEN, K::F12); },
         "\"Tela cheia\" não muda de tecla"},
        {"a key of the menu let go", [](KeyBindings& k) { return k.unbind(MENU_START, K::Enter); },
         "\"Começar\" não muda de tecla"},
        {"a key without a name", [](KeyBindings& k) { return k.bind(WALK_UP, K::Unknown); },
         "tecla sem nome"},
        {"an action's last key let go", [](KeyBindings& k) { return k.unbind(WALK_RIGHT, K::D); },
         "\"Andar para a direita\" precisa de uma tecla"},
        {"a key the action does not have let go",
         [](KeyBindings& k) { return k.unbind(WALK_RIGHT, K::W); },
         "W não é tecla de \"Andar para a direita\""},
        {"one key twice",
         [](KeyBindings& k) {
             // K alone would be accepted, as the first case shows, so only its repetition can
             // cause this refusal.
             return k.setKeys(WALK_UP, {K::K, K::K});
         },
         "K repetida"},
        {"no key", [](KeyBindings& k) { return k.setKeys(WALK_UP, {}); },
         "\"Andar para cima\" precisa de uma tecla"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // New bindings for each case, so that an accepted change, such as K given to WALK_UP,
        // cannot make a later case clash.
        KeyBindings keys;
        KeyBindings before = keys;
        const std::string why = c.change(keys);
        EXPECT_EQ(why, c.refusal);
        // Only refused changes are compared with the copy. An accepted one may still leave the
        // bindings as they were, as when WALK_UP is given W, which it already has.
        if (!why.empty())
        {
            EXPECT_TRUE(keys == before) << "a refused change changes nothing";
        }
    }

    KeyBindings keys;
    // Fills WALK_UP to the limit of four keys. J is free, so the refusal of a fifth key below can
    // come only from the limit.
    ASSERT_EQ(keys.setKeys(WALK_UP, {K::W, K::Z, K::K, K::L}), "");
    const KeyBindings four = keys;
    EXPECT_EQ(keys.bind(WALK_UP, K::J), "\"Andar para cima\" teria mais de 4 teclas");
    EXPECT_TRUE(keys == four);
}

TEST(KeyBindings, AKeyMovedToAnotherActionDoesThatActionAndNoLongerItsOld)
{
    KeyBindings keys;
    // The order of the steps matters: bind does not take a key away from its owner, so W must be
    // let go before SHOOT_UP can have it. The unbind is accepted because WALK_UP still has Z.
    ASSERT_EQ(keys.bind(SHOOT_UP, K::W), "W já serve para \"Andar para cima\"");
    ASSERT_EQ(keys.unbind(WALK_UP, K::W), "");
    ASSERT_EQ(keys.bind(SHOOT_UP, K::W), "");
    EXPECT_TRUE(keys.isKeyOf(K::W, SHOOT_UP));
    EXPECT_FALSE(keys.isKeyOf(K::W, WALK_UP));
    EXPECT_EQ(keys.keysOf(WALK_UP), plain({K::Z}));
    // bind adds the new key at the end, so Up stays first and remains the key that firstLabel
    // shows.
    EXPECT_EQ(keys.keysOf(SHOOT_UP), plain({K::Up, K::W}));
    EXPECT_EQ(keys.firstLabel(WALK_UP), "Z");
    EXPECT_FALSE(keys.isDefault(WALK_UP));
    // SHOOT_UP still has its default Up, but one added key is enough for it to be no longer at its
    // defaults.
    EXPECT_FALSE(keys.isDefault(SHOOT_UP));
    EXPECT_TRUE(keys.isDefault(WALK_DOWN));
    EXPECT_TRUE(keys != KeyBindings());

    keys.reset();
    EXPECT_TRUE(keys == KeyBindings()) << "reset gives every action its defaults back";
    EXPECT_TRUE(keys.isKeyOf(K::W, WALK_UP));
    EXPECT_FALSE(keys.isKeyOf(K::W, SHOOT_UP));
}

TEST(KeyBindings, ChoicesAreTakenAsAWholeAndTheLaterOfTwoThatClashGivesWay)
{
    using Choices = std::vector<KeyBindings::Choice>;
    struct Case
    {
        const char* what;
        Choices choices;
        // One entry for each choice, in the order of the choices, and empty where the choice was
        // taken.
        std::vector<std::string> refusals;
        // The keys of the actions chosen, as they end.
        std::vector<std::pair<GAME_ACTION, std::vector<KeyChord>>> keys;
    };
    // The swap works only because the choices are judged together: made one at a time, each would
    // meet a key the other action still holds. In the fourth case WALK_UP asks for Escape, which
    // PAUSE holds, so it goes back to W and Z. That takes W from SHOOT_UP, which goes back to Up
    // although its choice came first.
    const Case cases[] = {
        {"W and Up swapped",
         {{WALK_UP, {K::Up}}, {SHOOT_UP, {K::W}}},
         {"", ""},
         {{WALK_UP, plain({K::Up})}, {SHOOT_UP, plain({K::W})}}},
        {"a key of an action left at its defaults",
         {{WALK_UP, {K::D}}},
         {"D já serve para \"Andar para a direita\""},
         {{WALK_UP, plain({K::W, K::Z})}}},
        {"one key for two actions: the later gives way",
         {{WALK_UP, {K::K}}, {SHOOT_UP, {K::K}}},
         {"", "K já serve para \"Andar para cima\""},
         {{WALK_UP, plain({K::K})}, {SHOOT_UP, plain({K::Up})}}},
        {"a refused choice's defaults push out a choice that took their key",
         {{SHOOT_UP, {K::W}}, {WALK_UP, {K::Escape}}},
         {"W já serve para \"Andar para cima\"", "Esc já serve para \"Pausar\""},
         {{SHOOT_UP, plain({K::Up})}, {WALK_UP, plain({K::W, K::Z})}}},
        {"an action the player cannot change",
         {{FULLSCREEN, {K::F12}}},
         {"\"Tela cheia\" não muda de tecla"},
         {{FULLSCREEN, {{K::F11, false}, {K::Enter, true}}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> refusals;
        const KeyBindings keys = KeyBindings::withChoices(c.choices, refusals);
        EXPECT_EQ(refusals, c.refusals);
        for (const auto& [action, expected] : c.keys)
            EXPECT_EQ(keys.keysOf(action), expected) << GameActions[action].word;
        // Choices must not touch other actions: each action that no choice names has to be at its
        // defaults, even when a choice clashed with its keys.
        for (int action = 0; action < GameActionCount; ++action)
        {
            bool chosen = false;
            for (const KeyBindings::Choice& choice : c.choices)
                chosen = chosen || choice.action == action;
            if (!chosen)
            {
                EXPECT_TRUE(keys.isDefault(GAME_ACTION(action))) << GameActions[action].word;
            }
        }
    }
}

TEST(KeyNames, EveryKeyHasAWordThatNamesItAloneAndALabel)
{
    std::set<std::string> words;
    // Runs over SFML's named keys, from 0 to KeyCount - 1. Unknown is -1 and so lies outside the
    // loop; it is checked at the end.
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code)
    {
        const sf::Keyboard::Key key = static_cast<sf::Keyboard::Key>(code);
        const std::string word = KeyNames::word(key);
        EXPECT_FALSE(word.empty()) << code;
        EXPECT_EQ(word.find(' '), std::string::npos) << word;
        // The way back from word to key must give the same key. If two keys had one word, fromWord
        // could return only one of them and the other would fail here.
        EXPECT_EQ(KeyNames::fromWord(word), key) << word;
        // "?" is the label of Unknown, so a real key that shows it has no label of its own.
        EXPECT_NE(KeyNames::label(key), "?") << word;
        words.insert(word);
    }
    EXPECT_EQ(words.size(), static_cast<std::size_t>(sf::Keyboard::KeyCount));
    const std::pair<sf::Keyboard::Key, const char*> known[] = {
        {K::W, "W"},         {K::Num1, "Num1"},   {K::Numpad1, "Numpad1"}, {K::Escape, "Escape"},
        {K::Enter, "Enter"}, {K::Equal, "Equal"}, {K::Add, "Add"},         {K::Quote, "Quote"}};
    for (const auto& [key, word] : known)
        EXPECT_EQ(KeyNames::word(key), word);
    EXPECT_EQ(KeyNames::label(K::Num1), "1");
    EXPECT_EQ(KeyNames::label(K::Numpad1), "KP1");
    EXPECT_EQ(KeyNames::label(K::Space), "Espaço");
    // Words are matched exactly: case counts, spaces are not trimmed, and Return is refused even
    // though SFML accepts it as a name for Enter.
    for (const char* other : {"", "w", "Num 1", "Return", "Foo", "W "})
        EXPECT_EQ(KeyNames::fromWord(other), K::Unknown) << other;
    EXPECT_EQ(KeyNames::word(K::Unknown), "");
    EXPECT_EQ(KeyNames::label(K::Unknown), "?");
}

// The screen's words of the bindings follow the language spoken: the names of the actions and of
// the keys that have a word, and every refusal.
TEST(KeyBindings, SpeakTheLanguageSpoken)
{
    struct Case
    {
        const char* what;
        // A function and not a ready string, so that the text is made inside the loop, once the
        // language of that pass is spoken.
        std::function<std::string()> said;
        const char* portuguese;
        const char* english;
    };
    const Case cases[] = {
        {"an action", [] { return KeyBindings::actionName(DRINK_SPEED); },
         "Beber a poção de velocidade", "Drink the speed potion"},
        {"a key with a word", [] { return KeyNames::label(K::Space); }, "Espaço", "Space"},
        {"a key with a letter", [] { return KeyNames::label(K::W); }, "W", "W"},
        {"a key taken", [] { return KeyBindings().bind(MUTE, K::V); },
         "V já serve para \"Ver o recorde\"", "V is taken by \"Watch the best run\""},
        {"a window's key", [] { return KeyBindings().unbind(FULLSCREEN, K::F11); },
         "\"Tela cheia\" não muda de tecla", "\"Full screen\" keeps its keys"},
        {"a key of another action", [] { return KeyBindings().unbind(WALK_RIGHT, K::W); },
         "W não é tecla de \"Andar para a direita\"", "W is not a key of \"Walk right\""},
        {"too many keys",
         [] {
             // Five keys, one more than an action may have.
             return KeyBindings().setKeys(PAUSE, {K::I, K::J, K::K, K::L, K::O});
         },
         "\"Pausar\" teria mais de 4 teclas", "\"Pause\" would have more than 4 keys"},
    };
    for (LANGUAGE language : {PORTUGUESE, ENGLISH})
    {
        // Made anew for each language and kept alive while that pass's cases run. Its complaints
        // are checked first, so a language that did not load well stops the test before its texts
        // are compared.
        SpokenLanguage spoken(language);
        ASSERT_EQ(spoken.complaints(), "");
        for (const Case& c : cases)
            EXPECT_EQ(c.said(), language == PORTUGUESE ? c.portuguese : c.english)
                << Languages[language].code << ": " << c.what;
    }
}
