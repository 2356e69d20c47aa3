// The table of keys: every action has a key, no key means two things at once, the arrows
// shoot in their own directions, and each flask is drunk with its digit.
#include "KeyTable.h"

#include "Potion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

TEST(KeyTable, EveryActionHasAKeyAndEveryKeyOneMeaningInEachScreen)
{
    for (int action = 0; action < KEY_ACTION_COUNT; ++action)
    {
        int keys = 0;
        for (const KeyRow& row : GameKeys)
            keys += row.action == action;
        // An action may have several keys: full screen, for one, answers both to F11 and to Return
        // with Alt.
        EXPECT_GE(keys, 1) << "action " << action;
        EXPECT_EQ(firstKeyOf(static_cast<KEY_ACTION>(action)).action, action);
    }
    // A key may do one thing in the menu, another in a run and a third while a recorded run
    // plays back, never two in the same screen.
    enum Screen
    {
        Menu,
        Run,
        Playback
    };
    // Sorts an action into the screen where its key is read. Whatever is not listed falls through
    // to Run, so a new menu or playback action must be added to its list here, or the test checks
    // it against the wrong keys.
    auto screenOf = [](KEY_ACTION action)
    {
        if (action == MENU_PREVIOUS || action == MENU_NEXT || action == MENU_START ||
            action == WATCH_BEST_RUN || action == OPEN_OPTIONS || action == MENU_UP ||
            action == MENU_DOWN || action == MENU_BACK)
            return Menu;
        if (action == REPLAY_PAUSE || action == REPLAY_FAST || action == REPLAY_LEAVE)
            return Playback;
        return Run;
    };
    // Each pair of rows is compared once. Alt is left out of the comparison: Return may start from
    // the menu and also switch to full screen only because the two actions fall under different
    // screens.
    for (int i = 0; i < GameKeyCount; ++i)
        for (int j = i + 1; j < GameKeyCount; ++j)
        {
            if (GameKeys[i].key != GameKeys[j].key)
                continue;
            EXPECT_NE(screenOf(GameKeys[i].action), screenOf(GameKeys[j].action))
                << GameKeys[i].label;
        }
    // Left and Escape each serve two screens, which the pairs above allow.
    EXPECT_TRUE(isKeyOf(sf::Keyboard::Left, SHOOT));
    EXPECT_TRUE(isKeyOf(sf::Keyboard::Left, MENU_PREVIOUS));
    EXPECT_TRUE(isKeyOf(sf::Keyboard::Escape, MENU_BACK));
    EXPECT_TRUE(isKeyOf(sf::Keyboard::Escape, PAUSE));
    EXPECT_FALSE(isKeyOf(sf::Keyboard::Left, MENU_NEXT));
    EXPECT_FALSE(isGameKey(sf::Keyboard::Q));
}

TEST(KeyTable, TheArrowsShootUpDownRightLeftInThatOrder)
{
    // In window coordinates y grows downwards, so {0, -1} is up.
    const sf::Vector2f expected[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    std::size_t shots = 0;
    for (const KeyRow& row : GameKeys)
    {
        // A row that does not shoot must leave its direction at zero.
        if (row.action != SHOOT)
        {
            EXPECT_EQ(row.direction, sf::Vector2f()) << row.label;
            continue;
        }
        // Stops the test before a fifth shooting row would index past the array; the count after
        // the loop catches a row too few.
        ASSERT_LT(shots, std::size(expected));
        EXPECT_EQ(row.direction, expected[shots]) << row.label;
        ++shots;
    }
    EXPECT_EQ(shots, std::size(expected));
}

TEST(KeyTable, EachFlaskIsDrunkWithItsDigit)
{
    // Indexed by flask kind, in the order of PotionKinds: a new kind needs its digit here too.
    const sf::Keyboard::Key digits[] = {sf::Keyboard::Num1, sf::Keyboard::Num2, sf::Keyboard::Num3,
                                        sf::Keyboard::Num4};
    std::set<KEY_ACTION> drinks;
    for (int type = 0; type < PotionKindCount; ++type)
    {
        const KeyRow& row = firstKeyOf(PotionKinds[type].drink);
        EXPECT_EQ(row.key, digits[type]) << PotionKinds[type].word;
        EXPECT_EQ(row.label, std::to_string(type + 1));
        drinks.insert(PotionKinds[type].drink);
    }
    // A set drops duplicates, so two flasks sharing one action would leave it smaller than the
    // number of kinds.
    EXPECT_EQ(drinks.size(), static_cast<std::size_t>(PotionKindCount)) << "one action a flask";
}

TEST(KeyTable, TheWindowsKeysAskForAltWhereTheirRowSays)
{
    auto event = [](sf::Keyboard::Key code, bool alt)
    {
        // The braces clear the other modifiers as well, so only the key and Alt decide the answer.
        sf::Event::KeyEvent key{};
        key.code = code;
        key.alt = alt;
        return key;
    };
    EXPECT_TRUE(isKeyOf(event(sf::Keyboard::Return, true), FULLSCREEN));
    EXPECT_FALSE(isKeyOf(event(sf::Keyboard::Return, false), FULLSCREEN));
    EXPECT_TRUE(isKeyOf(event(sf::Keyboard::F11, false), FULLSCREEN));
    EXPECT_TRUE(isKeyOf(event(sf::Keyboard::Return, false), MENU_START));
    EXPECT_TRUE(isKeyOf(event(sf::Keyboard::Add, false), SCALE_UP));
    EXPECT_TRUE(isKeyOf(event(sf::Keyboard::Hyphen, false), SCALE_DOWN));
    EXPECT_FALSE(isKeyOf(event(sf::Keyboard::Hyphen, false), SCALE_UP));
}
