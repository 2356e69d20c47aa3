#include "Game.h"

#include "AssetPath.h"
#include "GameText.h"
#include "Input.h"
#include "TextureManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

sf::Music m_track;

namespace
{
// The menu and game-over background.
const sf::Color Backdrop(49, 47, 44, 255);

// Every shot flies this fast, in pixels per second, for this long, in seconds.
constexpr double ProjectileSpeed = 200.0;
constexpr double ProjectileLifetime = 5.0;

// A full health bar is this wide, in pixels of its picture, and this high.
constexpr int HealthBarWidth = 240;
constexpr int HealthBarHeight = 16;

// The arrow keys in the order they are tried, with the direction each one fires in.
struct FireKey
{
    sf::Keyboard::Key key;
    sf::Vector2f direction;
};
const FireKey FireKeys[4] = {
    {sf::Keyboard::Up, sf::Vector2f(0.f, -1.f)},
    {sf::Keyboard::Down, sf::Vector2f(0.f, 1.f)},
    {sf::Keyboard::Right, sf::Vector2f(1.f, 0.f)},
    {sf::Keyboard::Left, sf::Vector2f(-1.f, 0.f)},
};

// Gives a sprite a registered picture of the asset tree, keeping the sprite's texture rectangle.
void givePicture(sf::Sprite& sprite, const std::string& inTree)
{
    sprite.setTexture(TextureManager::getTexture(TextureManager::addTexture(AssetPath::of(inTree))),
                      false);
}

// Gives a menu sprite its picture, with the picture's centre at (x, y) of the window.
void placeMenuPicture(sf::Sprite& sprite, const std::string& inTree, unsigned x, unsigned y)
{
    sf::Texture& picture =
        TextureManager::getTexture(TextureManager::addTexture(AssetPath::of(inTree)));
    sprite.setTexture(picture, false);
    sprite.setOrigin(static_cast<float>(picture.getSize().x / 2),
                     static_cast<float>(picture.getSize().y / 2));
    sprite.setPosition(static_cast<float>(x), static_cast<float>(y));
}
} // namespace

Game::Game(sf::RenderWindow* window, FrameCanvas* canvas)
    : m_window(window), m_canvas(canvas), m_target(canvas ? &canvas->target() : window),
      m_level(*m_target), m_hero(), m_state(MAIN_MENU), m_enemies(),
      m_enemiesLeft(0), m_enemiesKilled(0), m_projectiles(),
      // No class has been chosen yet; the registry answers -1 with an empty picture, so a
      // shot fired in the menu before the first run is harmless.
      m_projectileTextureId(-1),
      m_hudBar(sf::Vector2f(static_cast<float>(m_target->getSize().x), 36.f)), m_healthPotion(HEALTH),
      m_damagePotion(DAMAGE), m_defensePotion(DEFENSE), m_speedPotion(SPEED),
      m_pause(m_track), m_soundSwitch(m_sounds)
{
    m_view.reset(sf::FloatRect(0, 0, 500, 500));
    m_window->setFramerateLimit(60);
    m_target->setView(m_view);

    if (!m_font.loadFromFile(AssetPath::of("font/uiFont.ttf")))
        std::cout << "Erro ao carregar a fonte" << std::endl;

    // The title sits in the upper part of the menu, the controls in the lower part.
    sf::Vector2u windowSize = m_target->getSize();
    placeMenuPicture(m_titleSprite, "sprites/ui/spr_title.png", windowSize.x / 2,
                     windowSize.y / 2 - 150);
    placeMenuPicture(m_controlsSprite, "sprites/ui/spr_controls.png", windowSize.x / 2,
                     windowSize.y / 2 + 150);

    int outlineId =
        TextureManager::addTexture(AssetPath::of("sprites/buttons/spr_outline_button.png"));
    int buttonIds[HeroClassCount];
    for (int i = 0; i < HeroClassCount; ++i)
        buttonIds[i] = TextureManager::addTexture(AssetPath::of(
            std::string("sprites/buttons/spr_") + HeroClasses[i].word + "_border.png"));
    // Button i stands for HERO_CLASS i.
    m_buttonList.setOutline(TextureManager::getTexture(outlineId));
    for (int id : buttonIds)
        m_buttonList.addButton(*m_target, TextureManager::getTexture(id));

    setMusic(m_state);
    loadUI();
    m_pause.load(m_font, m_target->getSize());
    m_soundSwitch.load(m_font, m_target->getSize());
    m_records.load(m_font);
    // The class line sits between the row of portraits and the controls picture.
    m_classCard.load(m_font, static_cast<float>(windowSize.x), 284.f);
    showSelectedClass();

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

        // Paused frames are measured too, so the time spent paused never reaches a run.
        sf::Time now = m_clock.getElapsedTime();
        float dt = frameTime(previous, now);
        previous = now;

        update(dt);
        draw(dt);
    }
}

void Game::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
        m_window->close();
    // The held keys and the focus follow the window's events in every state.
    Input::handleEvent(event);
    m_soundSwitch.handleEvent(event);
    // Only the menu takes key events; in play the keys are read as held, so the events of the
    // other states go no further.
    if (m_state == MAIN_MENU)
        menuButtonsEvent(event);
}

float Game::frameTime(sf::Time previous, sf::Time now)
{
    // The clock's whole microseconds are subtracted before the step becomes float seconds:
    // float seconds since the start would lose the step's precision after hours of play.
    float dt = (now - previous).asSeconds();
    if (!(dt > 0.f))
        return 0.f;
    return std::min(dt, MaxFrameTime);
}

void Game::update(float dt)
{
    m_sounds.beginFrame();
    bool paused = m_pause.update(m_state == PLAYING);
    m_sounds.setPaused(paused);
    if (paused)
        return;

    // The bar shows the hit points as they are before this frame's hits.
    int healthWidth = static_cast<int>(m_hero.getHP() * HealthBarWidth / m_hero.getMaxHP());

    // Death comes first: a hero killed by the last enemy of a floor does not descend.
    if (m_state == PLAYING && m_hero.getHP() == 0)
        endRun();
    if (m_state == PLAYING && m_enemiesLeft == 0)
        descend();

    keyboardUpdate();

    switch (m_state)
    {
    case PLAYING:
        m_healthBar.setTextureRect(sf::IntRect(0, 0, healthWidth, HealthBarHeight));
        m_safeStart.update(dt);
        m_hero.update(m_level, dt);
        m_view.setCenter(m_hero.getCenterPosition());
        m_target->setView(m_view);
        updateProjectiles(dt);
        updateEnemy(dt);
        updateUI(m_view, dt);
        break;
    case GAME_OVER:
        if (Input::isKeyPressed(sf::Keyboard::R))
        {
            m_state = MAIN_MENU;
            m_target->setView(m_target->getDefaultView());
            showSelectedClass();
        }
        break;
    case MAIN_MENU:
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
        m_target->draw(m_titleSprite);
        m_target->draw(m_controlsSprite);
        m_buttonList.draw(*m_target);
        m_classCard.draw(*m_target);
        break;
    case PLAYING:
        m_target->clear(sf::Color::Black);
        m_level.draw(*m_target);
        drawActors(dt);
        drawUI();
        if (m_pause.isPaused())
            m_pause.draw(*m_target, m_view);
        break;
    case GAME_OVER:
        m_target->clear(Backdrop);
        m_target->draw(m_gameOverText);
        m_target->draw(m_restartText);
        m_target->draw(m_finalKillsText);
        m_target->draw(m_finalFloorText);
        m_records.drawGameOver(*m_target);
        break;
    }
    m_soundSwitch.draw(*m_target);
    if (m_canvas)
        m_canvas->show();
    else
        m_window->display();
}

void Game::menuButtonsEvent(sf::Event event)
{
    // The menu's keys mean nothing once a run has started, even if more events of the same
    // frame are still queued.
    if (m_state != MAIN_MENU || event.type != sf::Event::KeyPressed)
        return;
    switch (event.key.code)
    {
    case sf::Keyboard::Right:
        m_buttonList.toNext();
        showSelectedClass();
        m_sounds.play(MENU_MOVE);
        break;
    case sf::Keyboard::Left:
        m_buttonList.toPrevious();
        showSelectedClass();
        m_sounds.play(MENU_MOVE);
        break;
    case sf::Keyboard::Return:
        startRun();
        m_sounds.play(RUN_START);
        break;
    default:
        break;
    }
}

void Game::startRun()
{
    // The run's seed decides its track and its floors, drawn after it in this order.
    m_runSeed.startRun();
    m_track.stop();
    setMusic(m_state);
    resetLevel();
    // Every run begins with four full flasks, whatever was drunk before.
    refillPotions();
    HERO_CLASS heroClass = getSelectedClass();
    m_hero.initHero(heroClass);
    m_projectileTextureId = TextureManager::addTexture(
        AssetPath::of(std::string("sprites/projectiles/") + HeroClasses[heroClass].projectile));
    m_track.play();
    m_enemiesKilled = 0;
    m_safeStart.begin();
    m_state = PLAYING;
    // A run that starts paused (the focus gone) still shows its floor and HUD in its first frame.
    m_view.setCenter(m_hero.getCenterPosition());
    m_target->setView(m_view);
    updateUI(m_view, 0.f);
}

void Game::keyboardUpdate()
{
    // The keys shoot and drink in every state, but only a run is heard doing it.
    bool heard = m_state == PLAYING;
    // Shots start where the hero stands before this frame's walk.
    sf::Vector2f firePosition = m_hero.getPosition();
    if (m_hero.canAttack())
    {
        for (const FireKey& fire : FireKeys)
        {
            if (!Input::isKeyPressed(fire.key))
                continue;
            m_projectiles.push_back(std::make_unique<Projectile>(
                TextureManager::getTexture(m_projectileTextureId), ProjectileSpeed,
                ProjectileLifetime, fire.direction, firePosition));
            m_hero.attack();
            if (heard)
                m_sounds.play(HeroClasses[getSelectedClass()].shotSound);
            break; // one shot per frame
        }
    }

    // A potion already drunk ignores its key, so holding the key drinks it once.
    for (int type = 0; type < PotionKindCount; ++type)
    {
        Potion& flask = potion(static_cast<POTION_TYPE>(type));
        if (!Input::isKeyPressed(PotionKinds[type].key) || flask.isUsed())
            continue;
        flask.use(m_hero);
        if (heard)
            m_sounds.play(PotionKinds[type].drinkSound);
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
            m_sounds.play(EnemyKinds[(*target)->getKind()].hitSound);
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
            m_sounds.play(EnemyKinds[(*enemy)->getKind()].killedSound);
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
            if (m_hero.getHP() < before)
                m_sounds.play(HERO_HURT);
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
    m_sounds.play(FLOOR_CLEARED);
    m_track.stop();
    setMusic(m_state);
    m_track.play();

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
    for (int type = 0; type < PotionKindCount; ++type)
        potion(static_cast<POTION_TYPE>(type)).refill();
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

const Potion& Game::getPotion(POTION_TYPE type) const
{
    // The hero carries one potion of each kind, listed in the order of POTION_TYPE.
    const Potion* const potions[] = {&m_healthPotion, &m_damagePotion, &m_defensePotion,
                                     &m_speedPotion};
    static_assert(std::size(potions) == PotionKindCount, "one potion member for each kind");
    return *potions[type];
}

Potion& Game::potion(POTION_TYPE type)
{
    return const_cast<Potion&>(getPotion(type));
}

void Game::loadUI()
{
    m_hudBar.setFillColor(sf::Color::Black);
    givePicture(m_killsIcon, "sprites/ui/spr_enemies_killed.png");
    GameText::style(m_killsText, m_font, 16);

    givePicture(m_healthOutline, "sprites/ui/outline_bar.png");
    givePicture(m_healthBar, "sprites/ui/health_bar.png");

    GameText::style(m_gameOverText, m_font, 40);
    GameText::setCentred(m_gameOverText, "Fim de jogo");
    GameText::style(m_restartText, m_font, 40);
    GameText::setCentred(m_restartText, "Aperte R");
    GameText::style(m_finalKillsText, m_font, 40);
    GameText::style(m_finalFloorText, m_font, 40);
    // Each flask is labelled with the digit key that drinks it.
    std::vector<sf::String> flaskKeys;
    for (const PotionKindRow& kind : PotionKinds)
        flaskKeys.push_back(std::to_string(kind.key - sf::Keyboard::Num0));
    m_hudStatus.load(m_font, flaskKeys);
}

void Game::updateUI(sf::View view, float dt)
{
    // The HUD has no view of its own: it is placed in the world at fixed offsets from the
    // camera's corner, so it keeps its place on the screen while the world scrolls.
    sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    float left = corner.x;
    float top = corner.y;
    float bottom = top + view.getSize().y;

    m_killsIcon.setPosition(left + 260, top + 10);
    m_killsText.setPosition(left + 286, top + 6);
    m_killsText.setString(std::to_string(m_enemiesKilled));
    m_healthOutline.setPosition(left + 10, top + 10);
    m_healthBar.setPosition(left + 10, top + 10);
    m_hudBar.setPosition(left, bottom - 35);

    for (int type = 0; type < PotionKindCount; ++type)
    {
        Potion& flask = potion(static_cast<POTION_TYPE>(type));
        flask.update(dt);
        flask.setPosition(left + PotionKinds[type].hudX, bottom - 55);
        m_hudStatus.placeFlaskKey(type, left + PotionKinds[type].hudX, bottom - 35);
    }
    m_hudStatus.update(view, m_level.getRoomNumber(), m_enemiesLeft);

    m_gameOverText.setPosition(left + 250, top + 130);
    m_restartText.setPosition(left + 250, top + 210);

    GameText::setCentred(m_finalKillsText, "Inimigos mortos: " + std::to_string(m_enemiesKilled));
    m_finalKillsText.setPosition(left + 250, top + 290);

    GameText::setCentred(m_finalFloorText, "Andar final: " + std::to_string(m_level.getRoomNumber()));
    m_finalFloorText.setPosition(left + 250, top + 370);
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

void Game::drawUI()
{
    m_target->draw(m_hudBar);
    m_target->draw(m_killsIcon);
    m_target->draw(m_killsText);
    m_target->draw(m_healthOutline);
    m_target->draw(m_healthBar);
    for (int type = 0; type < PotionKindCount; ++type)
        potion(static_cast<POTION_TYPE>(type)).draw(*m_target);
    m_hudStatus.draw(*m_target);
}

void Game::setMusic(GAME_STATE)
{
    // Every state plays the level tracks; a new one is drawn for every floor.
    int track = std::rand() % 5 + 1;
    std::string path = AssetPath::of("music/level_" + std::to_string(track) + ".wav");
    if (!m_track.openFromFile(path))
        std::cout << "Erro ao carregar musica!" << std::endl;
    m_track.setVolume(75);
    m_track.setLoop(true);
}

void Game::showSelectedClass()
{
    m_classCard.show(getSelectedClass(), m_records.recordLine(getSelectedClass()));
}

void Game::endRun()
{
    m_state = GAME_OVER;
    m_sounds.play(HERO_DIED);
    m_records.finishRun(getSelectedClass(), m_level.getRoomNumber(), m_enemiesKilled,
                        m_runSeed.current(), m_view);
}
