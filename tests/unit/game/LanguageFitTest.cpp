// Every text of every screen keeps to its place in both languages, with the longest numbers a
// run can show (English words are often longer), and every letter of both languages' texts is
// one the game's font draws.
#include "AssetPath.h"
#include "BestRunBoard.h"
#include "ClassCard.h"
#include "GameOverScreen.h"
#include "Hud.h"
#include "HudStatus.h"
#include "Language.h"
#include "MessageCatalogue.h"
#include "RunPause.h"
#include "PlayerFile.h"
#include "SoundSwitch.h"
#include "SpokenLanguage.h"

#include <SFML/Graphics.hpp>
#include <SFML/System/Utf.hpp>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
const sf::View Screen(sf::FloatRect(0, 0, 500, 500));

// Whether a text lies wholly between the window's left and right edges, a margin inside.
::testing::AssertionResult withinWidth(const sf::Text& text, float margin = 0.f)
{
    const sf::FloatRect box = text.getGlobalBounds();
    if (box.width > 0 && box.left >= margin && box.left + box.width <= 500.f - margin)
        return ::testing::AssertionSuccess();
    const auto utf8 = text.getString().toUtf8();
    return ::testing::AssertionFailure()
           << "\"" << std::string(utf8.begin(), utf8.end()) << "\" spans " << box.left << " to "
           << box.left + box.width;
}

float rightOf(const sf::FloatRect& box)
{
    return box.left + box.width;
}
} // namespace

TEST(TextsOfBothLanguages, KeepToTheirPlacesOnEveryScreen)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(AssetPath::of("font/uiFont.ttf")));
    sf::Texture flask;
    ASSERT_TRUE(flask.loadFromFile(AssetPath::of("sprites/ui/spr_damage_potion.png")));
    const float flaskHalf = static_cast<float>(flask.getSize().x) / 2.f;

    for (LANGUAGE language : {PORTUGUESE, ENGLISH})
    {
        SpokenLanguage spoken(language);
        ASSERT_EQ(spoken.complaints(), "");
        SCOPED_TRACE(Languages[language].code);

        // The menu: each class's line, and under it the longest best-run line, marked as not
        // saved, and how to watch it.
        ClassCard card(font, 500.f, 284.f);
        const std::string longest = Language::tr(
            "%s (não salvo)", {Language::tr("Recorde: andar %s, %s inimigos", {"999", "99999"})});
        for (int c = 0; c < HeroClassCount; ++c)
        {
            card.show(static_cast<HERO_CLASS>(c), longest, Watchable::OtherVersion);
            for (const sf::Text* text : {&card.getNameText(), &card.getNumbersText(),
                                         &card.getBestRunText(), &card.getWatchText()})
                EXPECT_TRUE(withinWidth(*text, 4.f)) << HeroClasses[c].word;
            EXPECT_LT(rightOf(card.getNameText().getGlobalBounds()),
                      card.getNumbersText().getGlobalBounds().left);
        }

        // The HUD: the floor and the enemies left grow leftwards from the right edge, and keep
        // clear of the kill count, which starts right of its icon at 286, on the deepest floor
        // with the most enemies.
        HudStatus status(font);
        status.update(Screen, 500.f - Hud::StripHeight, Hud::StripHeight, 999, 9999);
        sf::Text kills("99999", font, 16);
        kills.setPosition(286.f, 6.f);
        for (const sf::Text* text : {&status.getFloorText(), &status.getEnemiesLeftText()})
        {
            EXPECT_TRUE(withinWidth(*text));
            EXPECT_GT(text->getGlobalBounds().left, rightOf(kills.getGlobalBounds()) + 8.f);
        }

        // The pause's word and how to go on.
        RunPause pause(font, sf::Vector2u(500, 500));
        EXPECT_TRUE(withinWidth(pause.getText(), 10.f));
        EXPECT_TRUE(withinWidth(pause.getHint(), 10.f));

        // The muted notice sits on the strip between the flasks at 150 and 350.
        SoundSwitch sound(font, sf::Vector2u(500, 500));
        const sf::FloatRect notice = sound.getNotice().getGlobalBounds();
        EXPECT_GT(notice.left, 150.f + flaskHalf);
        EXPECT_LT(rightOf(notice), 350.f - flaskHalf);

        // The game over: its four lines with the largest numbers, the news of a best run saved
        // or not, and the largest seed.
        GameOverScreen gameOver(font);
        gameOver.update(Screen, 99999, 999);
        for (const sf::Text* text : {&gameOver.getTitle(), &gameOver.getRestartHint(),
                                     &gameOver.getKills(), &gameOver.getFloor()})
            EXPECT_TRUE(withinWidth(*text, 10.f));
        BestRunBoard saved("");
        saved.load(font);
        saved.showWatchedRun(4294967295u, Screen);
        EXPECT_TRUE(withinWidth(saved.getNewBestRunText(), 10.f));
        EXPECT_TRUE(withinWidth(saved.getSeedText(), 10.f));
        BestRunBoard unsaved("");
        unsaved.load(font);
        unsaved.finishRun(PALADIN, 999, 99999, 4294967295u, Screen);
        ASSERT_FALSE(unsaved.isNewBestRunSaved());
        EXPECT_TRUE(withinWidth(unsaved.getNewBestRunText(), 10.f));
    }
}

namespace
{
// What the font draws for a character: its place, its advance and its pixels.
struct DrawnGlyph
{
    sf::FloatRect bounds;
    float advance = 0.f;
    std::vector<sf::Uint8> pixels;

    bool operator==(const DrawnGlyph& other) const
    {
        return bounds == other.bounds && advance == other.advance && pixels == other.pixels;
    }
};

DrawnGlyph drawn(const sf::Font& font, sf::Uint32 character)
{
    const unsigned int size = 16;
    const sf::Glyph& glyph = font.getGlyph(character, size, false);
    const sf::Image page = font.getTexture(size).copyToImage();
    DrawnGlyph result{glyph.bounds, glyph.advance, {}};
    for (int y = 0; y < glyph.textureRect.height; ++y)
        for (int x = 0; x < glyph.textureRect.width; ++x)
            result.pixels.push_back(page.getPixel(static_cast<unsigned>(glyph.textureRect.left + x),
                                                  static_cast<unsigned>(glyph.textureRect.top + y))
                                        .a);
    return result;
}
} // namespace

TEST(TextsOfBothLanguages, UseOnlyLettersTheFontDraws)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(AssetPath::of("font/uiFont.ttf")));
    // A character of the private use area, which no font of the game's kind has: the font draws
    // its stand-in for a missing letter.
    const DrawnGlyph missing = drawn(font, 0xE000);
    EXPECT_EQ(drawn(font, 0x4E2D), missing) << "a Chinese character is missing too";
    EXPECT_FALSE(drawn(font, 'a') == missing);

    // Every text of the catalogue in both languages, and the languages' own names.
    std::string bytes, why;
    ASSERT_EQ(PlayerFile::at(AssetPath::of(Language::catalogueOf(ENGLISH)),
                             MessageCatalogue::MaxSize)
                  .read(bytes),
              PlayerFile::Read);
    const std::optional<MessageCatalogue> catalogue = MessageCatalogue::read(bytes, why);
    ASSERT_TRUE(catalogue) << why;
    std::vector<std::string> texts;
    for (const auto& [id, translation] : catalogue->entries())
        texts.insert(texts.end(), {id, translation});
    for (const LanguageRow& language : Languages)
        texts.push_back(language.name);

    std::set<sf::Uint32> characters;
    for (const std::string& text : texts)
        sf::Utf8::toUtf32(text.begin(), text.end(), std::inserter(characters, characters.end()));
    EXPECT_GT(characters.count(U'ã'), 0u) << "the game's own accents are among them";
    for (sf::Uint32 character : characters)
    {
        if (character != ' ')
        {
            EXPECT_FALSE(drawn(font, character) == missing) << "U+" << std::hex << character;
        }
    }
}
