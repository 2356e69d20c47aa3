// The class card under the menu's portraits: the class line centred in the window with the
// best-run line centred under it, and how often a class shoots.
#include "ClassCard.h"

#include "AssetPath.h"

#include <gtest/gtest.h>

#include <cmath>

// The card is given a width of 500, so both lines must have their middle at 250, within two units
// either way.
TEST(ClassCard, TheClassLineAndTheRecordLineAreCentredOneUnderTheOther)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(AssetPath::of("font/uiFont.ttf")));
    ClassCard card(font, 500.f, 284.f);
    for (int c = 0; c < HeroClassCount; ++c)
    {
        SCOPED_TRACE(HeroClasses[c].word);
        for (const char* bestRun : {"", "Recorde: andar 7, 31 inimigos"})
        {
            card.show(static_cast<HERO_CLASS>(c), bestRun);
            EXPECT_EQ(card.getBestRunText().getString(), bestRun);
            sf::FloatRect name = card.getNameText().getGlobalBounds();
            sf::FloatRect numbers = card.getNumbersText().getGlobalBounds();
            EXPECT_LT(name.left + name.width, numbers.left) << "the name comes first";
            // The class line is two texts side by side, so its middle is the average of the name's
            // left edge and the numbers' right edge; neither text is centred by itself.
            float lineMiddle = (name.left + numbers.left + numbers.width) / 2.f;
            EXPECT_NEAR(lineMiddle, 250.f, 2.f);
            // An empty best-run line has no glyphs to measure, so only its string is checked,
            // above.
            if (*bestRun != '\0')
            {
                sf::FloatRect line = card.getBestRunText().getGlobalBounds();
                EXPECT_NEAR(line.left + line.width / 2.f, 250.f, 2.f);
                EXPECT_GT(line.top, numbers.top + numbers.height / 2.f) << "under the class line";
            }
        }
    }
}

TEST(ClassCardNumbers, SayHowOftenAClassShoots)
{
    // Only the rate is looked for, so the rest of the text may change freely.
    EXPECT_NE(ClassCard::numbersOf(WARRIOR).find("1 tiro/s"), std::string::npos);
    EXPECT_NE(ClassCard::numbersOf(ARCHER).find("2 tiros/s"), std::string::npos);
}
