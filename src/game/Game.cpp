#include "Game.h"

#include "AssetPath.h"
#include "GameText.h"
#include "Input.h"
#include "Language.h"
#include "RecordingCodec.h"
#include "TextureManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

SoundFileStream m_trackFile;
sf::Music m_track;

namespace
{
// The menu and game-over background.
const sf::Color Backdrop(49, 47, 44, 255);

// Every shot flies this fast, in pixels per second, for this long, in seconds.
constexpr double ProjectileSpeed = 200.0;
constexpr double ProjectileLifetime = 5.0;
} // namespace

Game::Game(sf::RenderWindow* window, const std::string& dataFolder, FrameCanvas* canvas)
    : m_window(window), m_canvas(canvas), m_target(canvas ? &canvas->target() : window),
      m_level(*m_target), m_hero(), m_state(MAIN_MENU), m_enemies(),
      m_enemiesLeft(0), m_enemiesKilled(0), m_projectiles(),
      // No class has been chosen yet; the registry answers -1 with an empty picture, so a
      // shot fired in the menu before the first run is harmless.
      m_projectileTextureId(-1), m_menuPictures(m_target->getSize()),
      m_potions{Potion(HEALTH), Potion(DAMAGE), Potion(DEFENSE), Potion(SPEED)},
      m_hud(m_font.get(), static_cast<float>(m_target->getSize().x)), m_gameOver(m_font.get()),
      m_pause(m_font.get(), m_target->getSize()),
      // The class line sits between the row of portraits and the controls picture.
      m_classCard(m_font.get(), static_cast<float>(m_target->getSize().x), 284.f),
      m_sounds(m_track), m_options(m_font.get(), m_target->getSize(), m_sounds,
                                   canvas ? canvas->screenControl() : nullptr, this),
      m_quit(m_font.get(), m_target->getSize()), m_soundSwitch(m_font.get(), m_target->getSize()),
      m_bestRuns(dataFolder),
      m_deck(dataFolder.empty() ? std::string() : dataFolder + "/runs", std::cerr),
      m_strip(m_font.get(), m_target->getSize()),
      m_menu(m_buttonList, m_classCard, m_menuPictures, m_options, m_quit, m_sounds, m_bestRuns,
             m_deck.recorder())
{
    m_view.reset(sf::FloatRect(0, 0, 500, 500));
    m_window->setFramerateLimit(60);
    m_target->setView(m_view);

    m_buttonList.addClassButtons(*m_target);
    RunSounds::openLevelTrack(m_track, m_trackFile);
    m_bestRuns.load(m_font.get());
    m_menu.showSelectedClass();

    // A floor to hold the hero and the enemies until the first run replaces it.
    m_level.generate();
    placeHeroAtStart();
    populateLevel();
}

void Game::run()
{
    sf::Time previous = m_clock.restart();
    while (m_window->isOpen())
    {
        Input::beginFrame();
        sf::Event event;
        while (m_window->pollEvent(event))
            if (!m_canvas || !m_canvas->takeEvent(event))
                handleEvent(event);
        followPads();

        // Paused frames are measured too, so the time spent paused never reaches a run.
        sf::Time now = m_clock.getElapsedTime();
        std::int64_t step = (now - previous).asMicroseconds();
        previous = now;

        // A recording that ends before its run does (cut by a crash) holds its last frame.
        draw(m_deck.isReplaying() && m_state == PLAYING ? replayDueFrames(step)
                                                        : stepFrame(step));
    }
    // A run left by closing the window counts, as no run watched again or ended does.
    storeRun(false, m_state == PLAYING && !m_deck.isReplaying());
}

float Game::stepRun(std::int64_t stepMicros)
{
    float dt = frameTime(sf::Time::Zero, sf::microseconds(stepMicros));
    update(dt);
    return dt;
}

void Game::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
        m_window->close();
    // A run played back takes its keys from its recording; the viewer's keys steer the
    // playback, up to its game-over screen, which Esc leaves too (and nothing more).
    const bool leftReplay = m_deck.takeEvent(event);
    if (leftReplay)
        leaveReplay();
    // A key awaited by the options is theirs alone, M too.
    if (!m_options.isWaitingForKey())
        m_soundSwitch.handleEvent(event);
    if (isWatching())
        return;
    // The held keys and the focus follow the window's events in every state.
    Input::handleEvent(event);
    // Only the menu takes key events; in play the keys are read as held, so the events of the
    // other states go no further.
    if (m_state == MAIN_MENU && !leftReplay)
        menuButtonsEvent(event);
}

float Game::frameTime(sf::Time previous, sf::Time now)
{
    // The clock's whole microseconds are subtracted before the step becomes float seconds:
    // float seconds since the start would lose the step's precision after hours of play.
    const float dt = (now - previous).asSeconds();
    return dt > 0.f ? std::min(dt, MaxFrameTime) : 0.f;
}

void Game::update(float dt)
{
    m_sounds.beginFrame();
    bool paused = m_pause.update(m_state == PLAYING);
    m_sounds.setPaused(paused);
    if (paused)
        return;

    // The bar shows the hit points as they are before this frame's hits.
    double hitPointsBefore = m_hero.getHP();

    // Death comes first: a hero killed by the last enemy of a floor does not descend.
    if (m_state == PLAYING && m_hero.getHP() == 0)
        endRun();
    if (m_state == PLAYING && m_enemiesLeft == 0)
        descend();

    keyboardUpdate();

    switch (m_state)
    {
    case PLAYING:
        m_hud.showHealth(hitPointsBefore, m_hero.getMaxHP());
        m_safeStart.update(dt);
        m_hero.update(m_level, dt);
        m_view.setCenter(m_hero.getCenterPosition());
        m_target->setView(m_view);
        updateProjectiles(dt);
        updateEnemy(dt);
        updateUI(dt);
        break;
    case GAME_OVER:
        if (Input::isHeld(RESTART))
            showMenu();
        break;
    case MAIN_MENU:
        followMenu(m_menu.followReading());
        break;
    }
}

void Game::draw(float dt)
{
    // A paused run shows its scene as it stopped: no animation moves on.
    if (m_pause.isPaused())
        dt = 0.f;
    switch (m_state)
    {
    case MAIN_MENU:
        m_target->clear(Backdrop);
        if (m_options.isOpen())
            m_options.draw(*m_target);
        else
            m_menu.draw(*m_target);
        break;
    case PLAYING:
        m_target->clear(sf::Color::Black);
        m_level.draw(*m_target);
        drawActors(dt);
        m_hud.draw(*m_target, m_potions);
        if (m_pause.isPaused())
            m_pause.draw(*m_target, m_view);
        m_strip.draw(*m_target, m_deck.replay());
        break;
    case GAME_OVER:
        m_target->clear(Backdrop);
        m_gameOver.draw(*m_target);
        m_bestRuns.drawGameOver(*m_target);
        break;
    }
    m_soundSwitch.draw(*m_target, m_state == MAIN_MENU);
    if (m_canvas)
        m_canvas->show();
    else
        m_window->display();
}

void Game::menuButtonsEvent(sf::Event event)
{
    // The menu's keys mean nothing once a run has started, even if more events of the same
    // frame are still queued.
    if (m_state == MAIN_MENU)
        followMenu(m_menu.takeEvent(event, *m_window));
}

void Game::followPads()
{
    if (isWatching())
        return;
    if (Input::padPressed(MUTE) && !m_options.isWaitingForKey())
        m_soundSwitch.setMuted(!m_soundSwitch.isMuted());
    if (m_state == MAIN_MENU)
        followMenu(m_menu.takePadPresses());
}

void Game::followMenu(MENU_CHOICE choice)
{
    if (choice == MENU_STARTS_RUN)
    {
        startRun();
        m_sounds.runStarted();
    }
    else if (choice == MENU_WATCHES_BEST_RUN)
        watch(m_menu.takeRecording(), false);
}

void Game::startRun()
{
    // The run's seed decides its track and its floors, drawn after it in this order; a run
    // played back has its recording's.
    if (!m_deck.isReplaying())
        m_runSeed.startRun();
    RunSounds::openLevelTrack(m_track, m_trackFile);
    resetLevel();
    // Every run begins with four full flasks, whatever was drunk before.
    refillPotions();
    HERO_CLASS heroClass = getSelectedClass();
    // The date only names the recording: nothing of the run reads it.
    m_deck.beginRun({RecordingCodec::gameVersion(), heroClass, m_runSeed.current(),
                     static_cast<std::uint64_t>(std::time(nullptr))});
    m_hero.initHero(heroClass);
    m_projectileTextureId = TextureManager::addTexture(
        AssetPath::of(std::string("sprites/projectiles/") + HeroClasses[heroClass].projectile));
    RunSounds::startTrack(m_track);
    m_enemiesKilled = 0;
    m_safeStart.begin();
    m_state = PLAYING;
    // A run that starts paused (the focus gone) still shows its floor and HUD in its first frame.
    m_view.setCenter(m_hero.getCenterPosition());
    m_target->setView(m_view);
    updateUI(0.f);
}

void Game::keyboardUpdate()
{
    // The keys shoot and drink in every state; the sounds decide whether that is heard.
    // Shots start where the hero stands before this frame's walk.
    sf::Vector2f firePosition = m_hero.getPosition();
    if (m_hero.canAttack())
    {
        // The shots are tried in the order of the actions: up, down, right, left.
        for (GAME_ACTION shot : {SHOOT_UP, SHOOT_DOWN, SHOOT_RIGHT, SHOOT_LEFT})
        {
            if (!Input::isHeld(shot))
                continue;
            m_projectiles.push_back(std::make_unique<Projectile>(
                TextureManager::getTexture(m_projectileTextureId), ProjectileSpeed,
                ProjectileLifetime, GameActions[shot].direction, firePosition));
            m_hero.attack();
            m_sounds.shotFired(getSelectedClass());
            break; // one shot per frame
        }
    }

    // A potion already drunk ignores its key, so holding the key drinks it once.
    for (int type = 0; type < PotionKindCount; ++type)
    {
        Potion& flask = m_potions[type];
        if (!Input::isHeld(PotionKinds[type].drink) || flask.isUsed())
            continue;
        flask.use(m_hero);
        m_sounds.potionDrunk(static_cast<POTION_TYPE>(type));
    }
}

void Game::updateProjectiles(float dt)
{
    auto projectile = m_projectiles.begin();
    while (projectile != m_projectiles.end())
    {
        (*projectile)->update(dt);
        Tile* cell = m_level.getTile((*projectile)->getPosition());

        // Off the floor (a wall, or off the grid) or at the end of its flight, it is gone.
        if (!m_level.isFloor(cell) || !(*projectile)->isAlive())
        {
            projectile = m_projectiles.erase(projectile);
            continue;
        }

        // A shot hits the first enemy on its cell, with the damage the hero has now.
        // The enemy stays until updateEnemy removes it, so later shots of this frame can
        // still hit it.
        auto target = std::find_if(m_enemies.begin(), m_enemies.end(),
                                   [&](const auto& enemy)
                                   { return m_level.getTile(enemy->getPosition()) == cell; });
        if (target != m_enemies.end())
        {
            (*target)->takeDamage(m_hero.getDmg());
            m_sounds.enemyHit((*target)->getKind());
            projectile = m_projectiles.erase(projectile);
            continue;
        }
        ++projectile;
    }
}

void Game::updateEnemy(float dt)
{
    sf::Vector2f heroPosition = m_hero.getPosition();
    Tile* heroCell = m_level.getTile(heroPosition);

    auto enemy = m_enemies.begin();
    while (enemy != m_enemies.end())
    {
        // Only enemies near the hero hunt it; the others finish the route they have.
        if (calculateDistance(heroPosition, (*enemy)->getPosition()) < HuntDistance)
            (*enemy)->calculateSteps(m_level, heroPosition);
        (*enemy)->update(dt);

        // Every removal here is a death and counts as a kill.
        if (!(*enemy)->isAlive())
        {
            m_sounds.enemyKilled((*enemy)->getKind());
            enemy = m_enemies.erase(enemy);
            --m_enemiesLeft;
            ++m_enemiesKilled;
            continue;
        }

        // Contact by cell; the hero's damage window lets one hit through every 0.2 s, and none
        // in the first moments of a floor.
        if (m_level.getTile((*enemy)->getPosition()) == heroCell && m_hero.canDamage() &&
            !m_safeStart.protects())
        {
            double before = m_hero.getHP();
            m_hero.takeDamage((*enemy)->getBaseDmg());
            m_sounds.heroTouched(before, m_hero.getHP());
        }
        ++enemy;
    }
}

double Game::calculateDistance(sf::Vector2f a, sf::Vector2f b)
{
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float squared = dx * dx + dy * dy;
    return std::sqrt(static_cast<double>(squared));
}

void Game::descend()
{
    m_sounds.floorCleared();
    RunSounds::openLevelTrack(m_track, m_trackFile);
    RunSounds::startTrack(m_track);

    m_level.generate();
    populateLevel();
    placeHeroAtStart();
    refillPotions();
    m_safeStart.begin();
}

void Game::placeHeroAtStart()
{
    sf::Vector2f start = m_level.getActualTileLocation(1, 1);
    m_hero.setPosition(start.x, start.y);
}

void Game::refillPotions()
{
    for (Potion& flask : m_potions)
        flask.refill();
}

void Game::populateLevel()
{
    // Floor F holds 5F + 5 to 10F + 9 enemies. The count is drawn first; then each enemy
    // draws its kind and statistics, and after them its spawn cell.
    int draw = std::rand();
    int floor = m_level.getRoomNumber();
    int base = 5 * floor + 5;
    int count = base + draw % base;

    m_enemiesLeft = count;
    for (int i = 0; i < count; ++i)
    {
        auto enemy = std::make_unique<Enemy>();
        sf::Vector2f spawn = m_level.getRandomSpawnLocation();
        enemy->setPosition(spawn.x, spawn.y);
        m_enemies.push_back(std::move(enemy));
    }
}

void Game::resetLevel()
{
    m_enemies.clear();
    m_projectiles.clear();
    m_level.reset();
    m_level.generate();
    populateLevel();
    m_hero.reset();
    placeHeroAtStart();
}

void Game::updateUI(float dt)
{
    m_hud.update(m_view, m_enemiesKilled, m_level.getRoomNumber(), m_enemiesLeft, m_potions, dt);
    m_gameOver.update(m_view, m_enemiesKilled, m_level.getRoomNumber());
}

void Game::drawActors(float dt)
{
    // A protected hero blinks; its walk goes on while it is hidden.
    if (m_safeStart.showsHero())
        m_actorBatch.addAnimated(m_hero, dt);
    else
        m_hero.animate(dt);
    for (auto& enemy : m_enemies)
        m_actorBatch.addAnimated(*enemy, dt);
    // Shots are never animated.
    for (auto& projectile : m_projectiles)
        m_actorBatch.addStill(*projectile);
    m_actorBatch.draw(*m_target);
}

void Game::endRun()
{
    m_state = GAME_OVER;
    m_sounds.heroDied();
    if (m_deck.isReplaying())
        return m_bestRuns.showWatchedRun(m_runSeed.current(), m_view);
    storeRun(true, true);
}

void Game::storeRun(bool died, bool counts)
{
    m_deck.endRun(died, m_level.getRoomNumber(), m_enemiesKilled);
    if (!counts)
        return;
    m_bestRuns.finishRun(getSelectedClass(), m_level.getRoomNumber(), m_enemiesKilled,
                        m_runSeed.current(), m_view);
    if (m_bestRuns.isNewBestRun() && m_bestRuns.isNewBestRunSaved())
        m_deck.recorder().keepAsBest(getSelectedClass());
}

void Game::watch(Recording recording, bool closeWhenLeft)
{
    m_deck.watch(std::move(recording), closeWhenLeft);
    const RecordingHeader& recorded = m_deck.replay()->header();
    while (getSelectedClass() != recorded.heroClass)
        m_buttonList.toNext();
    m_runSeed.replay(recorded.seed);
    startRun();
    nameWindow(Language::tr("Cavernwright - gravação"));
}

float Game::replayDueFrames(std::int64_t wallMicros)
{
    // The viewer's pause holds the music and the effects, as the player's does, and so does the
    // end of a recording that was cut.
    m_sounds.setPaused(m_deck.holdsSound());
    float played = m_deck.replayDueFrames(wallMicros, *this, m_window->hasFocus());
    if (m_deck.wantsToClose())
        m_window->close();
    return std::min(played, MaxFrameTime);
}

void Game::leaveReplay()
{
    nameWindow("Cavernwright");
    if (m_deck.leave(m_window->hasFocus()))
        return m_window->close();
    RunSounds::stopTrack(m_track);
    m_sounds.setPaused(false);
    showMenu();
}

void Game::nameWindow(const std::string& title)
{
    const sf::String name = sf::String::fromUtf8(title.begin(), title.end());
    m_canvas ? m_canvas->setTitle(name) : m_window->setTitle(name);
}

void Game::setLanguage(LANGUAGE language)
{
    Language::choose(language, std::cerr);
    m_pause.relabel();
    m_gameOver.relabel();
    m_soundSwitch.relabel();
    m_bestRuns.relabel();
    m_options.relabel();
    m_quit.relabel();
    updateUI(0.f);
    m_menuPictures.relabel();
    m_menu.showSelectedClass();
}

void Game::showMenu()
{
    m_deck.eject();
    m_state = MAIN_MENU;
    m_target->setView(m_target->getDefaultView());
    m_menu.showSelectedClass();
}
