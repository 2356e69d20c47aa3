// The game's font as the asset tree holds it: the game-over texts fit the window and the kill
// counter stays readable. Measuring a text needs a display.
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <gtest/gtest.h>

TEST(Font, FitsTheGameOverTexts)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("../resources/font/uiFont.ttf"));
    for (const char* line :
         {"Inimigos mortos: 9999", "Andar final: 9999", "Fim de jogo", "Aperte R"})
    {
        sf::Text text(line, font, 40);
        sf::FloatRect bounds = text.getLocalBounds();
        EXPECT_GT(bounds.width, 100.f) << line;
        EXPECT_LE(bounds.width, 500.f) << line;
        EXPECT_LE(bounds.height, 60.f) << line;
    }
    // The kill counter is drawn at size 16 right of the icon and must stay readable.
    sf::Text count("9999", font, 16);
    EXPECT_GT(count.getLocalBounds().height, 8.f);
}
