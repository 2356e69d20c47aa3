// The HUD's status: the floor and the enemies left at the top right of the view, wherever the
// camera is, and each flask's key in the middle of the strip under its flask.
#include "HudStatus.h"

#include "AssetPath.h"
#include "Hud.h"
#include "Input.h"
#include "Potion.h"

#include <gtest/gtest.h>

// Lays the status out with a real font and reads back the strings and bounds of its texts, so no
// window is needed. Positions are worked out from the view's centre and compared in the view's own
// coordinates. Each update() takes the view, the strip's top and height, the floor and the enemies
// left, and also picks up the key bindings of that moment. Those bindings are shared through
// Input, so a test that changes them has to put them back.
TEST(HudStatus, FollowsTheViewAndLabelsEachFlaskWithItsKey)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(AssetPath::of("font/uiFont.ttf")));
    HudStatus status(font);
    // Fatal, since the loops below index the texts up to PotionKindCount.
    ASSERT_EQ(status.getFlaskKeyTexts().size(), static_cast<std::size_t>(PotionKindCount));

    // The second centre catches texts pinned to the world's origin: there the view's left edge is
    // 733 - 250 = 483, so the floor text must end near 973.
    for (sf::Vector2f centre : {sf::Vector2f(250, 250), sf::Vector2f(733, 412)})
    {
        SCOPED_TRACE(std::to_string(centre.x) + "," + std::to_string(centre.y));
        sf::View view(centre, sf::Vector2f(500, 500));
        float left = centre.x - 250, top = centre.y - 250;
        float stripTop = top + 500 - Hud::StripHeight;
        status.update(view, stripTop, Hud::StripHeight, 12, 345);

        EXPECT_EQ(status.getFloorText().getString(), "Andar 12");
        EXPECT_EQ(status.getEnemiesLeftText().getString(), "Restam 345");
        for (const sf::Text* text : {&status.getFloorText(), &status.getEnemiesLeftText()})
        {
            sf::FloatRect box = text->getGlobalBounds();
            EXPECT_NEAR(box.left + box.width, left + 490, 1.f) << "ends 10 pixels from the edge";
            EXPECT_GE(box.top, top);
        }
        EXPECT_LT(status.getFloorText().getGlobalBounds().top,
                  status.getEnemiesLeftText().getGlobalBounds().top);

        const char* digits[PotionKindCount] = {"1", "2", "3", "4"};
        for (int type = 0; type < PotionKindCount; ++type)
        {
            const sf::Text& label = status.getFlaskKeyTexts()[type];
            sf::FloatRect box = label.getGlobalBounds();
            EXPECT_EQ(label.getString(), digits[type]);
            EXPECT_NEAR(box.left + box.width / 2, left + PotionKinds[type].hudX, 1.f);
            EXPECT_GE(box.top, stripTop);
            EXPECT_LE(box.top + box.height, stripTop + Hud::StripHeight);
        }
    }
}

TEST(HudStatus, EachFlaskNamesTheFirstKeyThePlayerGaveItsDrink)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(AssetPath::of("font/uiFont.ttf")));
    HudStatus status(font);
    sf::View view(sf::Vector2f(250, 250), sf::Vector2f(500, 500));
    KeyBindings& keys = Input::bindings();
    // Numpad7 is listed before Num2, so the label must follow the list's order and not the default
    // key.
    ASSERT_EQ(keys.setKeys(DRINK_DAMAGE, {sf::Keyboard::Numpad7, sf::Keyboard::Num2}), "");
    ASSERT_EQ(keys.setKeys(DRINK_SPEED, {sf::Keyboard::F}), "");
    status.update(view, 500 - Hud::StripHeight, Hud::StripHeight, 1, 5);
    std::vector<std::string> labels;
    for (const sf::Text& label : status.getFlaskKeyTexts())
        labels.push_back(label.getString());
    // The labels were copied out first, because the expectation below is about the changed keys.
    keys.reset();
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "KP7", "3", "F"}));
    status.update(view, 500 - Hud::StripHeight, Hud::StripHeight, 1, 5);
    EXPECT_EQ(status.getFlaskKeyTexts()[DRINK_SPEED - DRINK_HEALTH].getString(), "4")
        << "the defaults named again";
}
