#include "GameTestFixture.h"

#include <array>
#include <vector>

// A run stands still while the window lacks the focus: nothing of it moves, counts or runs
// out, the music waits, and the frozen scene is drawn darkened under "Pausado".

namespace
{
class GamePause : public GameTest
{
protected:
    void loseFocus() { Input::handleEvent(focusLost()); }

    void regainFocus() { Input::handleEvent(focusGained()); }

    // Everything of a run that a frame could change.
    struct Snapshot
    {
        GAME_STATE state;
        int floor;
        sf::Vector2f hero;
        double hp;
        bool canAttack, canDamage;
        int speed;
        std::vector<sf::Vector2f> enemies;
        std::vector<double> enemyHp;
        std::vector<sf::Vector2f> projectiles;
        int left, killed;
        sf::Vector2f camera;
        std::array<bool, PotionKindCount> potionsUsed;

        bool operator==(const Snapshot& o) const
        {
            return state == o.state && floor == o.floor && hero == o.hero && hp == o.hp &&
                   canAttack == o.canAttack && canDamage == o.canDamage && speed == o.speed &&
                   enemies == o.enemies && enemyHp == o.enemyHp && projectiles == o.projectiles &&
                   left == o.left && killed == o.killed && camera == o.camera &&
                   potionsUsed == o.potionsUsed;
        }
    };

    Snapshot snapshot()
    {
        Snapshot s{m_game->getState(),
                   level().getRoomNumber(),
                   hero().getPosition(),
                   hero().getHP(),
                   hero().canAttack(),
                   hero().canDamage(),
                   hero().getMovSpd(),
                   {},
                   {},
                   {},
                   m_game->getEnemiesLeft(),
                   m_game->getEnemiesKilled(),
                   m_window->getView().getCenter(),
                   {}};
        for (const auto& enemy : m_game->getEnemies())
        {
            s.enemies.push_back(enemy->getPosition());
            s.enemyHp.push_back(enemy->getHP());
        }
        for (const auto& projectile : m_game->getProjectiles())
            s.projectiles.push_back(projectile->getPosition());
        for (int type = 0; type < PotionKindCount; ++type)
            s.potionsUsed[static_cast<std::size_t>(type)] =
                m_game->getPotion(static_cast<POTION_TYPE>(type)).isUsed();
        return s;
    }

    // The window's picture after a whole frame of dt seconds.
    sf::Image frameShot(float dt = 1.f / 60.f)
    {
        frame(dt);
        sf::Texture shot;
        shot.create(500, 500);
        shot.update(*m_window);
        return shot.copyToImage();
    }

    // A run in full swing: an enemy hunting from nearby and one on the hero's cell, a shot in
    // flight, a speed buff running, the hero just hit and just shooting, and a dead enemy
    // waiting to be counted.
    void startBusyRun()
    {
        startRun(ARCHER);
        hero().setBaseDef(1e9); // the run must outlast the buff
        clearTheField(3);
        sf::Vector2f at = hero().getPosition();
        enemy(0).setPosition(at.x, at.y);
        enemy(1).setPosition(at.x + 100, at.y);
        enemy(2).setHP(0);
        hold(sf::Keyboard::Num4);
        fire(sf::Keyboard::Down);
        release(sf::Keyboard::Num4);
        hero().takeDamage(1);
        ASSERT_FALSE(m_game->getProjectiles().empty());
        ASSERT_GT(hero().getMovSpd(), 300);
    }

    // A press and release of key between two frames, as a player taps it.
    void tap(sf::Keyboard::Key key)
    {
        hold(key);
        step();
        release(key);
    }
};
} // namespace

TEST_F(GamePause, NothingOfTheRunChangesWithoutTheFocus)
{
    startBusyRun();
    loseFocus();
    // Keys still held on a scripted keyboard must not count either.
    hold(sf::Keyboard::D);
    hold(sf::Keyboard::Right);
    hold(sf::Keyboard::Num1);
    Snapshot before = snapshot();
    // Twenty seconds of long frames: more than the buff, the cooldown and the damage window.
    for (int i = 0; i < 200; ++i)
        frame(0.1f);
    EXPECT_TRUE(m_game->isPaused());
    EXPECT_TRUE(snapshot() == before);

    releaseAll();
    regainFocus();
    step(0.1f);
    EXPECT_FALSE(m_game->isPaused());
    EXPECT_FALSE(snapshot() == before);
    EXPECT_EQ(m_game->getEnemiesKilled(), 1);
    // The buff drunk before the pause has nearly all of its 15 seconds left.
    EXPECT_GT(hero().getMovSpd(), 300);
    for (int i = 0; i < 160; ++i)
        step(0.1f);
    EXPECT_EQ(hero().getMovSpd(), 300);
}

TEST_F(GamePause, DeathAndDescentWaitForTheFocus)
{
    startRun(WARRIOR);
    hero().setBaseDef(1e9);
    for (const auto& enemy : m_game->getEnemies())
        enemy->setHP(0);
    step(); // the dead are counted
    ASSERT_EQ(m_game->getEnemiesLeft(), 0);
    loseFocus();
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(level().getRoomNumber(), 1);
    regainFocus();
    step();
    EXPECT_EQ(level().getRoomNumber(), 2);

    hero().setHP(0);
    loseFocus();
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(m_game->getState(), PLAYING);
    regainFocus();
    step();
    EXPECT_EQ(m_game->getState(), GAME_OVER);
}

TEST_F(GamePause, TheMusicWaitsAndGoesOnWhereItStopped)
{
    startRun(MAGE);
    clearTheField(0);
    step();
    ASSERT_EQ(m_track.getStatus(), sf::SoundSource::Playing);
    loseFocus();
    step();
    EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Paused);
    sf::Time stoppedAt = m_track.getPlayingOffset();
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(m_track.getPlayingOffset(), stoppedAt);
    regainFocus();
    step();
    EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Playing);
    // Not started again from the beginning.
    EXPECT_GE(m_track.getPlayingOffset(), stoppedAt);
}

TEST_F(GamePause, TheMenuAndTheGameOverScreenDoNotPause)
{
    loseFocus();
    step();
    EXPECT_FALSE(m_game->isPaused());
    regainFocus();

    startRun(WARRIOR);
    hero().setHP(0);
    step();
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    sf::SoundSource::Status music = m_track.getStatus();
    loseFocus();
    hold(sf::Keyboard::R);
    step();
    EXPECT_FALSE(m_game->isPaused());
    EXPECT_EQ(m_track.getStatus(), music);
    // Without the focus a held R still does not count; with the focus back it does.
    EXPECT_EQ(m_game->getState(), GAME_OVER);
    regainFocus();
    step();
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
}

TEST_F(GamePause, APausedRunIsDrawnFrozenAndDarkenedUnderPausado)
{
    startRun(THIEF);
    clearTheField(2);
    sf::Vector2f at = hero().getPosition();
    enemy(0).setPosition(at.x + 50, at.y);
    enemy(1).setPosition(at.x, at.y + 50);
    frame();
    sf::Image playing = frameShot(); // the last frame before the pause
    loseFocus();
    // The update of this frame pauses; the scene is the one above, darkened.
    sf::Image paused = frameShot(0.1f);
    for (int i = 0; i < 30; ++i)
        frame(0.1f); // animations would have moved on by now
    sf::Image later = frameShot(0.1f);
    ASSERT_EQ(playing.getSize(), paused.getSize());

    const sf::Text& word = m_game->getPauseText();
    EXPECT_EQ(word.getString(), "Pausado");
    EXPECT_EQ(word.getCharacterSize(), m_game->getGameOverText().getCharacterSize());
    EXPECT_EQ(word.getFont(), m_game->getGameOverText().getFont());
    EXPECT_EQ(word.getFillColor(), sf::Color::White);
    sf::FloatRect box = word.getGlobalBounds();
    EXPECT_NEAR(box.left + box.width / 2, 250.f, 1.f);
    EXPECT_NEAR(box.top + box.height / 2, 250.f, 1.f);
    sf::IntRect wordBox(static_cast<int>(box.left) - 1, static_cast<int>(box.top) - 1,
                        static_cast<int>(box.width) + 3, static_cast<int>(box.height) + 3);

    int darker = 0, white = 0, lit = 0;
    for (unsigned int y = 0; y < 500; ++y)
        for (unsigned int x = 0; x < 500; ++x)
        {
            sf::Color was = playing.getPixel(x, y), now = paused.getPixel(x, y);
            EXPECT_EQ(later.getPixel(x, y), now) << "the paused scene moved at " << x << ", " << y;
            if (later.getPixel(x, y) != now)
                return;
            if (wordBox.contains(static_cast<int>(x), static_cast<int>(y)))
            {
                white += now == sf::Color::White;
                continue;
            }
            int before = was.r + was.g + was.b;
            if (before < 60)
                continue;
            ++lit;
            int after = now.r + now.g + now.b;
            darker += after < before / 2;
        }
    EXPECT_GT(white, 50) << "no white word in the middle";
    // Every lit pixel of the scene, the HUD included, lies under the dark layer.
    EXPECT_GT(lit, 10000);
    EXPECT_EQ(darker, lit);

    // With the focus back the layer is gone: the health bar shows as before the pause.
    regainFocus();
    sf::Image resumed = frameShot();
    for (unsigned int x = 10; x < 250; ++x)
        ASSERT_EQ(resumed.getPixel(x, 18), playing.getPixel(x, 18)) << x;
}

// The player's pause: Esc or P stops a run and starts it again, as the loss of the focus does,
// with a line under "Pausado" that says how to go on.

TEST_F(GamePause, EscAndPPauseARunAndResumeItWithNothingLost)
{
    startBusyRun();
    step();
    for (sf::Keyboard::Key key : {sf::Keyboard::Escape, sf::Keyboard::P})
    {
        SCOPED_TRACE(key == sf::Keyboard::P ? "P" : "Esc");
        tap(key);
        EXPECT_TRUE(m_game->isPaused());
        EXPECT_TRUE(m_game->getPause().isPausedByPlayer());
        EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Paused);
        Snapshot before = snapshot();
        for (int i = 0; i < 100; ++i)
            frame(0.1f);
        EXPECT_TRUE(m_game->isPaused()) << "a key let go does not resume";
        EXPECT_TRUE(snapshot() == before);

        tap(key);
        EXPECT_FALSE(m_game->isPaused());
        EXPECT_EQ(m_track.getStatus(), sf::SoundSource::Playing);
        // The speed buff drunk before the pause still runs.
        EXPECT_GT(hero().getMovSpd(), 300);
    }
}

TEST_F(GamePause, APauseByTheKeyOutlastsTheFocusAndAPauseByTheFocusEndsWithIt)
{
    startRun(WARRIOR);
    clearTheField(0);
    step();
    tap(sf::Keyboard::Escape);
    loseFocus();
    step();
    regainFocus();
    step();
    EXPECT_TRUE(m_game->isPaused()) << "the player's pause ended with the focus";
    tap(sf::Keyboard::Escape);
    EXPECT_FALSE(m_game->isPaused());

    loseFocus();
    step();
    EXPECT_TRUE(m_game->isPaused());
    EXPECT_FALSE(m_game->getPause().isPausedByPlayer());
    regainFocus();
    step();
    EXPECT_FALSE(m_game->isPaused());
}

TEST_F(GamePause, ThePauseKeysDoNothingInTheMenuOrOnTheGameOverScreen)
{
    tap(sf::Keyboard::Escape);
    tap(sf::Keyboard::P);
    EXPECT_FALSE(m_game->isPaused());
    startRun(WARRIOR);
    step();
    EXPECT_FALSE(m_game->isPaused()) << "a press in the menu paused the run that followed";

    hero().setHP(0);
    step();
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    tap(sf::Keyboard::P);
    EXPECT_FALSE(m_game->isPaused());
    hold(sf::Keyboard::R);
    step();
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
}

TEST_F(GamePause, NoKeyPressedDuringThePauseCountsAfterIt)
{
    startRun(ARCHER);
    clearTheField(0);
    chargeAttack();
    Input::setScript(Input::Script()); // the window's own key events from here on
    // Frames as the loop runs them: each starts its events anew.
    auto play = [this]()
    {
        Input::beginFrame();
        step();
    };
    auto frameOf = [this](sf::Keyboard::Key key)
    {
        Input::beginFrame();
        Input::handleEvent(keyPressed(key));
        step();
        Input::handleEvent(keyReleased(key));
    };
    frameOf(sf::Keyboard::Escape);
    ASSERT_TRUE(m_game->isPaused());

    Input::handleEvent(keyPressed(sf::Keyboard::D));
    Input::handleEvent(keyPressed(sf::Keyboard::Right));
    sf::Vector2f at = hero().getPosition();
    for (int i = 0; i < 10; ++i)
        play();
    EXPECT_EQ(hero().getPosition(), at);
    EXPECT_TRUE(m_game->getProjectiles().empty());

    // Resumed with D and Right still down: they wait for a new press.
    frameOf(sf::Keyboard::Escape);
    ASSERT_FALSE(m_game->isPaused());
    for (int i = 0; i < 10; ++i)
        play();
    EXPECT_EQ(hero().getPosition(), at);
    EXPECT_TRUE(m_game->getProjectiles().empty());

    Input::handleEvent(keyReleased(sf::Keyboard::Right));
    Input::beginFrame();
    Input::handleEvent(keyPressed(sf::Keyboard::Right));
    step();
    EXPECT_EQ(m_game->getProjectiles().size(), 1u);
    Input::handleEvent(keyReleased(sf::Keyboard::Right));
    Input::handleEvent(keyReleased(sf::Keyboard::D));
}

TEST_F(GamePause, OnlyThePlayersPauseSaysHowToGoOn)
{
    startRun(MAGE);
    clearTheField(0);
    frame();
    const sf::Text& hint = m_game->getPause().getHint();
    EXPECT_EQ(hint.getString(), "Esc para continuar");
    EXPECT_LT(hint.getCharacterSize(), m_game->getPauseText().getCharacterSize());
    sf::FloatRect word = m_game->getPauseText().getGlobalBounds();
    sf::FloatRect line = hint.getGlobalBounds();
    EXPECT_GT(line.top, word.top + word.height);
    EXPECT_NEAR(line.left + line.width / 2, 250.f, 1.f);

    auto lineShown = [&](const sf::Image& shot)
    {
        int white = 0;
        for (int y = static_cast<int>(line.top); y < line.top + line.height; ++y)
            for (int x = static_cast<int>(line.left); x < line.left + line.width; ++x)
                white += shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) ==
                         sf::Color::White;
        return white > 20;
    };
    loseFocus();
    EXPECT_FALSE(lineShown(frameShot()));
    regainFocus();
    step();
    tap(sf::Keyboard::P);
    EXPECT_TRUE(lineShown(frameShot()));
}

TEST_F(GamePause, ARunStartedWithoutTheFocusShowsItsFloorAroundTheHero)
{
    loseFocus();
    startRun(WARRIOR);
    frame();
    ASSERT_TRUE(m_game->isPaused());
    EXPECT_EQ(m_window->getView().getCenter(), hero().getCenterPosition());
    EXPECT_EQ(m_game->getHudStatus().getFloorText().getString(), "Andar 1");
}
