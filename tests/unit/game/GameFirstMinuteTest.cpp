#include "GameTestFixture.h"
#include "Language.h"

#include <SFML/Graphics/Font.hpp>

#include <functional>
#include <string>

// What a player meets in the first minute: a safe start on every floor, the HUD's floor and
// enemies left, the flask keys, and a menu that names the classes.

// The game that GameTestFixture.h sets up, under this file's name.
using GameFirstMinute = GameTest;

namespace
{
// Whether two rectangles share any pixel.
bool overlap(const sf::FloatRect& a, const sf::FloatRect& b)
{
    return a.intersects(b);
}

// Plays until the hero, with an enemy standing on its cell, first loses hit points; the
// seconds of play that took, or -1 when nothing happened for 3 s.
float secondsUntilHurt(Hero& hero, Enemy& enemy, const std::function<void(float)>& step)
{
    double hp = hero.getHP();
    for (int frame = 1; frame <= 60; ++frame)
    {
        sf::Vector2f at = hero.getPosition();
        enemy.setPosition(at.x, at.y);
        enemy.setSteps({});
        step(0.05f);
        if (hero.getHP() < hp)
            return frame * 0.05f;
    }
    return -1.f;
}
} // namespace

TEST_F(GameFirstMinute, AnEnemyOnTheStartCellHurtsTheHeroOnlyAfterTheFirstMomentsOfEachFloor)
{
    startRun(WARRIOR);
    clearTheField(1);
    auto play = [this](float dt) { step(dt); };
    float first = secondsUntilHurt(hero(), enemy(0), play);
    // Protected through 1.5 s; the damage window then lets the next hit through at once.
    EXPECT_GT(first, SafeStart::Duration);
    EXPECT_LE(first, SafeStart::Duration + 0.1f);

    // The next floor protects the hero again.
    for (const auto& e : m_game->getEnemies())
        e->setHP(0);
    step();
    step();
    ASSERT_EQ(level().getRoomNumber(), 2);
    clearTheField(1);
    // The frame of the descent is the floor's first.
    float second = 1.f / 60.f + secondsUntilHurt(hero(), enemy(0), play);
    EXPECT_GT(second, SafeStart::Duration);
    EXPECT_LE(second, SafeStart::Duration + 0.1f);
}

TEST_F(GameFirstMinute, TheProtectedHeroShootsDrinksAndBlinks)
{
    startRun(ARCHER);
    clearTheField(0);
    ASSERT_TRUE(m_game->getSafeStart().protects());
    fire(sf::Keyboard::Right);
    EXPECT_EQ(m_game->getProjectiles().size(), 1u);
    hold(sf::Keyboard::Num4);
    step();
    releaseAll();
    EXPECT_TRUE(m_game->getPotion(SPEED).isUsed());

    // Drawn in the first turn of 0.1 s, not in the second: the frames differ where it stands.
    sf::Vector2f at = hero().getPosition();
    auto heroPixels = [&]()
    {
        m_game->draw(0.f);
        sf::Texture shot;
        shot.create(500, 500);
        shot.update(*m_window);
        sf::Image picture = shot.copyToImage();
        sf::Vector2i centre = m_window->mapCoordsToPixel(at);
        std::string pixels;
        for (int y = centre.y - 15; y < centre.y + 15; ++y)
            for (int x = centre.x - 10; x < centre.x + 10; ++x)
            {
                sf::Color c = picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                pixels += std::to_string(c.r) + "," + std::to_string(c.g) + ";";
            }
        return pixels;
    };
    m_game->getSafeStart().begin();
    std::string shown = heroPixels();
    m_game->getSafeStart().update(0.15f);
    std::string hidden = heroPixels();
    m_game->getSafeStart().update(SafeStart::Duration);
    std::string after = heroPixels();
    EXPECT_NE(shown, hidden);
    EXPECT_EQ(shown, after);
}

TEST_F(GameFirstMinute, TheHudTellsTheFloorAndTheEnemiesLeftBesideTheKillCount)
{
    startRun(MAGE);
    step();
    const HudStatus& hud = m_game->getHudStatus();
    EXPECT_EQ(hud.getFloorText().getString(), "Andar 1");
    EXPECT_EQ(hud.getEnemiesLeftText().getString(),
              "Restam " + std::to_string(m_game->getEnemiesLeft()));
    enemy(0).setHP(0);
    step();
    step();
    EXPECT_EQ(hud.getEnemiesLeftText().getString(),
              "Restam " + std::to_string(m_game->getEnemiesLeft()));

    // Digits at least 12 pixels tall, white over a dark outline.
    const sf::Text& floorText = hud.getFloorText();
    const sf::Font& font = *floorText.getFont();
    EXPECT_GE(font.getGlyph('0', floorText.getCharacterSize(), false).bounds.height, 12.f);
    EXPECT_EQ(floorText.getFillColor(), sf::Color::White);
    EXPECT_GT(floorText.getOutlineThickness(), 0.f);

    // Deep floors and crowded ones, beside a long kill count, all inside the window.
    sf::View view = m_window->getView();
    sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    sf::FloatRect window(corner, view.getSize());
    sf::Text kills = m_game->getKillsText();
    kills.setString("99999");
    HudStatus status(font);
    float stripTop = corner.y + view.getSize().y - Hud::StripHeight;
    for (int floor : {1, 10, 100})
        for (int left : {0, 1000})
        {
            status.update(view, stripTop, Hud::StripHeight, floor, left);
            SCOPED_TRACE("floor " + std::to_string(floor) + ", " + std::to_string(left) + " left");
            for (const sf::Text* text : {&status.getFloorText(), &status.getEnemiesLeftText()})
            {
                sf::FloatRect box = text->getGlobalBounds();
                EXPECT_FALSE(overlap(box, kills.getGlobalBounds()));
                EXPECT_FALSE(overlap(box, m_game->getHealthOutline().getGlobalBounds()));
                EXPECT_TRUE(window.contains(box.left, box.top));
                EXPECT_TRUE(window.contains(box.left + box.width, box.top + box.height));
            }
            EXPECT_FALSE(overlap(status.getFloorText().getGlobalBounds(),
                                 status.getEnemiesLeftText().getGlobalBounds()));
        }
}

TEST_F(GameFirstMinute, EachFlaskShowsItsKeyOnTheStripUnderIt)
{
    startRun(PALADIN);
    step();
    const std::vector<sf::Text>& keys = m_game->getHudStatus().getFlaskKeyTexts();
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(PotionKindCount));
    sf::FloatRect strip = m_game->getHudBar().getGlobalBounds();
    for (int type = 0; type < PotionKindCount; ++type)
    {
        const PotionKindRow& kind = PotionKinds[type];
        SCOPED_TRACE(kind.word);
        // Flask n of the strip, from the left, is drunk with the digit n.
        EXPECT_EQ(keys[type].getString(), std::to_string(type + 1));
        sf::FloatRect label = keys[type].getGlobalBounds();
        sf::FloatRect flask = m_game->getPotion(static_cast<POTION_TYPE>(type)).getSprite().getGlobalBounds();
        EXPECT_TRUE(strip.contains(label.left, label.top));
        EXPECT_TRUE(strip.contains(label.left + label.width, label.top + label.height));
        EXPECT_NEAR(label.left + label.width / 2, flask.left + flask.width / 2, 1.f);
    }
}

TEST_F(GameFirstMinute, TheMenuNamesTheSelectedClassWithTheNumbersARunOfItGets)
{
    const ClassCard& card = m_game->getClassCard();
    const char* names[HeroClassCount] = {"Guerreiro", "Maga",     "Arqueira",
                                         "Ladrão",    "Paladino", "Valquíria"};
    for (int c = 0; c < HeroClassCount; ++c)
    {
        SCOPED_TRACE(HeroClasses[c].word);
        ASSERT_EQ(m_game->getSelectedClass(), c);
        std::string name = names[c];
        EXPECT_EQ(card.getNameText().getString(), sf::String::fromUtf8(name.begin(), name.end()));

        Hero hero;
        hero.initHero(static_cast<HERO_CLASS>(c));
        std::string numbers = card.getNumbersText().getString();
        for (double value : {hero.getBaseDmg(), hero.getBaseDef(), hero.getMaxHP(),
                             static_cast<double>(hero.getBaseSpd()), 1.0 / hero.getAttackCooldown()})
            EXPECT_NE(numbers.find(" " + Language::decimal(value)), std::string::npos)
                << numbers << " lacks " << value;

        // Between the row of portraits (whose outline's drawing ends at 283; the accents of
        // "Ladrão" and "Valquíria" reach highest) and the controls picture (whose drawing starts
        // at 320), inside the window.
        for (const sf::Text* text : {&card.getNameText(), &card.getNumbersText()})
        {
            sf::FloatRect box = text->getGlobalBounds();
            EXPECT_GE(box.top, 284.f);
            EXPECT_LE(box.top + box.height, 320.f);
            EXPECT_GE(box.left, 0.f);
            EXPECT_LE(box.left + box.width, 500.f);
        }
        press(sf::Keyboard::Right);
    }
    // Left from the first class wraps round to the last, and the card follows at once.
    press(sf::Keyboard::Left);
    std::string last = names[HeroClassCount - 1];
    EXPECT_EQ(card.getNameText().getString(), sf::String::fromUtf8(last.begin(), last.end()));
}
