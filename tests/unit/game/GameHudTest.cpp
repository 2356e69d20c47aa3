/*
 * Runs a real game through the fixture and compares its getters with exact pixels, widths and
 * strings. The HUD objects are placed in world coordinates that follow the camera, so positions
 * are first turned into window coordinates through the view the window holds at that moment.
 * Health bar and kill count are read after a frame has refreshed them, which makes the number of
 * frames between setting a value and checking it part of each test. Game-over texts are checked by
 * the centre of their glyphs, after a death on a later floor and after one on the first.
 */
#include "GameTestFixture.h"

// The HUD and the game-over screen: their texts and where they stand in the window.

// The game that GameTestFixture.h sets up, under this file's name.
using GameHud = GameTest;

namespace
{
// Where a world point shows up in the window, through the window's current view (which is
// as large as the window).
sf::Vector2f onScreen(sf::RenderWindow& window, sf::Vector2f point)
{
    // Centre minus half the size is the view's top left corner. In a window 500 wide with the
    // camera at x = 50 that corner is at -200, so a world x of 60 shows at 260.
    return point - (window.getView().getCenter() - window.getView().getSize() / 2.f);
}

// The window point at the centre of a text's glyphs.
sf::Vector2f centreOf(sf::RenderWindow& window, const sf::Text& text)
{
    // The bounds start where the glyphs do, which in SFML is usually not the text's position, so
    // left and top must go into the centre.
    sf::FloatRect bounds = text.getGlobalBounds();
    sf::Vector2f centre(bounds.left + bounds.width / 2, bounds.top + bounds.height / 2);
    sf::Vector2f corner = window.getView().getCenter() - window.getView().getSize() / 2.f;
    return centre - corner;
}
} // namespace

TEST_F(GameHud, HudStaysInPlaceWhileTheCameraFollowsTheHero)
{
    startRun(THIEF);
    clearTheField(0);
    hold(sf::Keyboard::D);
    hold(sf::Keyboard::S);
    for (int i = 0; i < 40; ++i)
    {
        frame();
        ASSERT_EQ(m_game->getView().getCenter(), hero().getPosition());
        // Rebuilt in each frame because the positions are copies; a table made before the loop
        // would keep the first frame's values.
        const struct
        {
            const char* what;
            sf::Vector2f position;
            sf::Vector2f expected;
        } cases[] = {
            {"kill icon", m_game->getKillsIcon().getPosition(), {260, 10}},
            {"kill count", m_game->getKillsText().getPosition(), {286, 6}},
            {"health outline", m_game->getHealthOutline().getPosition(), {10, 10}},
            {"health bar", m_game->getHealthBar().getPosition(), {10, 10}},
            {"black strip", m_game->getHudBar().getPosition(), {0, 465}},
            {"health potion", m_game->getPotion(HEALTH).getSprite().getPosition(), {50, 445}},
            {"damage potion", m_game->getPotion(DAMAGE).getSprite().getPosition(), {150, 445}},
            {"defence potion", m_game->getPotion(DEFENSE).getSprite().getPosition(), {350, 445}},
            {"speed potion", m_game->getPotion(SPEED).getSprite().getPosition(), {450, 445}},
        };
        for (const auto& c : cases)
        {
            sf::Vector2f at = onScreen(*m_window, c.position);
            ASSERT_NEAR(at.x, c.expected.x, 0.01) << c.what << ", frame " << i;
            ASSERT_NEAR(at.y, c.expected.y, 0.01) << c.what << ", frame " << i;
        }
    }
    // Without this, a hero stuck at the start cell would pass the loop with a camera that never
    // moved.
    EXPECT_NE(hero().getPosition(), sf::Vector2f(50, 50));
    EXPECT_EQ(m_game->getHudBar().getSize(), sf::Vector2f(500, 36));
    EXPECT_EQ(m_game->getKillsText().getCharacterSize(), 16u);
    EXPECT_EQ(m_game->getKillsText().getFillColor(), sf::Color::White);
}

TEST_F(GameHud, KillCountShowsPlainDigits)
{
    startRun(WARRIOR);
    clearTheField(0);
    frame();
    EXPECT_EQ(m_game->getKillsText().getString(), "0");
    // Needs at least twelve enemies on the floor. Twelve kills also give the count a second digit.
    for (std::size_t i = 0; i < 12; ++i)
        enemy(i).setHP(0);
    frame();
    EXPECT_EQ(m_game->getKillsText().getString(), "12");
}

TEST_F(GameHud, HealthBarShortensFromTheRight)
{
    struct Case
    {
        HERO_CLASS heroClass;
        double hp;
        int width;
    };
    // The width is hit points * 240 / maximum, cut to a whole pixel: 500 of 750 gives 160, and 4.2
    // of 1000 gives 1.008, so 1. A living hero can therefore have a bar of width 0.
    const Case cases[] = {
        {WARRIOR, 750, 240}, {WARRIOR, 500, 160},  {ARCHER, 1, 0},
        {ARCHER, 499, 239},  {PALADIN, 1000, 240}, {PALADIN, 4.2, 1},
    };
    for (const Case& c : cases)
    {
        startRun(c.heroClass);
        clearTheField(0);
        hero().setHP(c.hp);
        step();
        EXPECT_EQ(m_game->getHealthBar().getTextureRect(), sf::IntRect(0, 0, c.width, 16))
            << c.hp << " of " << hero().getMaxHP();
        // Dying and pressing R leads back to the menu, where the next case can pick its class.
        hero().setHP(0);
        step();
        hold(sf::Keyboard::R);
        step();
        releaseAll();
    }
}

TEST_F(GameHud, HealthBarTrailsTheHitPointsByOneFrame)
{
    startRun(WARRIOR);
    outlastSafeStart();
    clearTheField(1);
    // Puts the enemy on the start cell, where the hero still stands.
    enemy(0).setPosition(50, 50);
    for (int i = 0; i < 4; ++i)
        step(0.05f);
    ASSERT_LT(hero().getHP(), 750); // the fourth frame opened the damage window
    EXPECT_EQ(m_game->getHealthBar().getTextureRect().width, 240);
    step(0.05f);
    // Uses the hit points after the fifth frame, so it relies on that frame bringing no further
    // loss that changes the width.
    EXPECT_EQ(m_game->getHealthBar().getTextureRect().width,
              static_cast<int>(hero().getHP() * 240 / 750));
}

TEST_F(GameHud, GameOverScreenShowsKillsAndFloorCentredInTheWindow)
{
    startRun(MAGE);
    hero().setBaseDef(1e9);
    for (const auto& enemy : m_game->getEnemies())
        enemy->setHP(0);
    step();
    // Read after the dead are counted and before the descent; the final count must add the two
    // kills of floor 2 to it.
    int killed = m_game->getEnemiesKilled();
    step(); // floor 2
    enemy(0).setHP(0);
    enemy(1).setHP(0);
    // Die somewhere else than the start, for a camera that has moved.
    hold(sf::Keyboard::S);
    for (int i = 0; i < 15; ++i)
        frame();
    releaseAll();
    hero().setHP(0);
    frame();
    ASSERT_EQ(m_game->getState(), GAME_OVER);

    EXPECT_EQ(m_game->getGameOverText().getString(), "Fim de jogo");
    EXPECT_EQ(m_game->getRestartText().getString(), "Aperte R");
    EXPECT_EQ(m_game->getFinalKillsText().getString(),
              "Inimigos mortos: " + std::to_string(killed + 2));
    EXPECT_EQ(m_game->getFinalFloorText().getString(), "Andar final: 2");

    struct Case
    {
        // A reference, so the checks read the game's own text and not a copy.
        const sf::Text& text;
        float y;
    };
    const Case cases[] = {{m_game->getGameOverText(), 130},
                          {m_game->getRestartText(), 210},
                          {m_game->getFinalKillsText(), 290},
                          {m_game->getFinalFloorText(), 370}};
    for (const Case& c : cases)
    {
        std::string text = c.text.getString();
        sf::Vector2f centre = centreOf(*m_window, c.text);
        EXPECT_NEAR(centre.x, 250, 0.01) << text;
        EXPECT_NEAR(centre.y, c.y, 0.01) << text;
        EXPECT_EQ(c.text.getCharacterSize(), 40u) << text;
        EXPECT_EQ(c.text.getFillColor(), sf::Color::White) << text;
    }

    // Frames on the game-over screen change none of it.
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(m_game->getFinalKillsText().getString(),
              "Inimigos mortos: " + std::to_string(killed + 2));
}

TEST_F(GameHud, ADeathOnTheFirstFloorWithoutKills)
{
    startRun(VALKYRIE);
    frame();
    hero().setHP(0);
    frame();
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    EXPECT_EQ(m_game->getFinalKillsText().getString(), "Inimigos mortos: 0");
    EXPECT_EQ(m_game->getFinalFloorText().getString(), "Andar final: 1");
    // The one-digit floor must be centred by its own width too.
    EXPECT_NEAR(centreOf(*m_window, m_game->getFinalFloorText()).x, 250, 0.01);
}
