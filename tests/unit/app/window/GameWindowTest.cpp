// The window's own scale keys: the named keys step the scale once, and a key SFML cannot name
// (a German keyboard's main +) steps it by the + or - it types, never a key twice.
#include "GameWindow.h"

#include "KeyEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
sf::Event typed(char32_t character)
{
    sf::Event event{};
    event.type = sf::Event::TextEntered;
    event.text.unicode = static_cast<sf::Uint32>(character);
    return event;
}
} // namespace

TEST(GameWindow, TheScaleKeysStepOnceAndAKeyWithoutANameByTheSignItTypes)
{
    // A desktop on which scales up to 5 fit; the window starts at 1 (500 x 500).
    GameWindow window(sf::Vector2u(3000, 3000), 1, false);
    struct Case
    {
        const char* what;
        std::vector<sf::Event> events;
        std::vector<bool> taken;
        unsigned int scale;
    };
    const Case cases[] = {
        {"a German keyboard's main +: a press without a name, then +",
         {keyPressed(sf::Keyboard::Unknown), typed('+')}, {false, true}, 2},
        {"Shift and = type + too: one step", {keyPressed(sf::Keyboard::Equal), typed('+')},
         {true, false}, 3},
        {"the main - typed: one step", {keyPressed(sf::Keyboard::Hyphen), typed('-')},
         {true, false}, 2},
        {"a key without a name that types -", {keyPressed(sf::Keyboard::Unknown), typed('-')},
         {false, true}, 1},
        {"a key without a name that types something else",
         {keyPressed(sf::Keyboard::Unknown), typed('x')}, {false, false}, 1},
        {"a + typed after a named key that does nothing",
         {keyPressed(sf::Keyboard::Unknown), keyPressed(sf::Keyboard::K), typed('+')},
         {false, false, false}, 1},
        {"a + with no key before it", {typed('+')}, {false}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<bool> taken;
        for (const sf::Event& event : c.events)
            taken.push_back(window.takeEvent(event));
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(window.scale(), c.scale);
        EXPECT_EQ(window.window().getSize(), sf::Vector2u(500 * c.scale, 500 * c.scale));
    }
}
