#include "Hero.h"

#include "Input.h"
#include "Level.h"
#include "TextureManager.h"

#include <algorithm>

namespace
{
// Seconds of invulnerability after a hit.
constexpr double DamageWindow = 0.2;

// The hero's start statistics, restored for every run.
constexpr double StartHP = 500;
constexpr double StartDmg = 25;
constexpr double StartDef = 10;
constexpr int StartSpd = 200;

// How long each potion buff lasts, in seconds.
constexpr float BuffDmgDuration = 30.f;
constexpr float BuffDefDuration = 30.f;
constexpr float BuffSpdDuration = 15.f;

// The eight strip files, in the order of the strip indices.
const char* const StripSuffixes[8] = {"_walk_up.png",    "_walk_down.png", "_walk_left.png",
                                      "_walk_right.png", "_idle_up.png",   "_idle_down.png",
                                      "_idle_left.png",  "_idle_right.png"};

const char* const ClassWords[6] = {"warrior", "mage", "archer", "thief", "paladin", "valkyrie"};
} // namespace

Hero::Hero()
    : Char(), m_className(), m_attackCooldown(0), m_attackTimer(0), m_damageTimer(0),
      m_buffDmg(1.0), m_buffDmgDuration(BuffDmgDuration), m_buffDmgTime(sf::Time::Zero),
      m_buffDef(1.0), m_buffDefDuration(BuffDefDuration), m_buffDefTime(sf::Time::Zero),
      m_buffSpd(0), m_buffSpdDuration(BuffSpdDuration), m_buffSpdTime(sf::Time::Zero)
{
    m_maxHP = StartHP;
    m_hp = m_maxHP;
    m_baseDmg = StartDmg;
    m_baseDef = StartDef;
    m_baseSpd = StartSpd;
}

void Hero::initHero(HERO_CLASS heroClass)
{
    m_className = ClassWords[heroClass];

    // A class changes the statistics the hero has now; the game resets them before.
    switch (heroClass)
    {
    case WARRIOR:
        m_baseDmg *= 2;
        m_baseDef *= 1.5;
        m_maxHP += 250;
        m_hp = m_maxHP;
        m_attackCooldown = 1.0;
        break;
    case MAGE:
        m_baseDmg *= 2.5;
        m_baseDef *= 1.25;
        m_maxHP += 150;
        m_hp = m_maxHP;
        m_attackCooldown = 0.75;
        break;
    case ARCHER:
        m_baseDmg *= 3;
        m_baseSpd = 300;
        m_attackCooldown = 0.5;
        break;
    case THIEF:
        m_baseDmg *= 2.5;
        m_baseSpd = 350;
        m_attackCooldown = 0.75;
        break;
    case PALADIN:
        m_baseDef *= 1.75;
        m_maxHP += 500;
        m_hp = m_maxHP;
        m_attackCooldown = 1.0;
        break;
    case VALKYRIE:
        m_baseDef *= 1.5;
        m_maxHP += 250;
        m_hp = m_maxHP;
        m_baseSpd = 250;
        m_attackCooldown = 0.8;
        break;
    }

    for (int i = 0; i < 8; ++i)
    {
        m_textureIds[i] = TextureManager::addTexture("../resources/sprites/players/" + m_className +
                                                     "/spr_" + m_className + StripSuffixes[i]);
    }
    setSprite(TextureManager::getTexture(m_textureIds[0]), 8, 12);
    m_textureIndex = 0;

    // The hero's position is this point of its frame, whatever the frame size.
    m_sprite.setOrigin(13.f, 18.f);
    m_position = m_sprite.getPosition();
}

void Hero::update(Level& level, float dt)
{
    runBuffClocks(dt);

    // W, S, A, D in this order: a later key picks the strip, so sideways wins over up and
    // down, S over W and D over A. Diagonals are not slowed down.
    const float step = static_cast<float>(getMovSpd()) * dt;
    sf::Vector2f movement(0.f, 0.f);
    int index = m_textureIndex;
    if (Input::isKeyPressed(sf::Keyboard::W))
    {
        movement.y -= step;
        index = 0;
    }
    if (Input::isKeyPressed(sf::Keyboard::S))
    {
        movement.y += step;
        index = 1;
    }
    if (Input::isKeyPressed(sf::Keyboard::A))
    {
        movement.x -= step;
        index = 2;
    }
    if (Input::isKeyPressed(sf::Keyboard::D))
    {
        movement.x += step;
        index = 3;
    }

    // Each axis is tested alone from where the hero stood, so it slides along a wall on
    // the free axis.
    sf::Vector2f next = m_position;
    if (!collides(sf::Vector2f(movement.x, 0.f), level))
    {
        next.x += movement.x;
    }
    if (!collides(sf::Vector2f(0.f, movement.y), level))
    {
        next.y += movement.y;
    }
    m_position = next;
    m_sprite.setPosition(m_position);

    showStrip(index);
    // Judged on the wanted movement, so the hero walks on the spot against a wall.
    walkOrStand(movement != sf::Vector2f(0.f, 0.f));

    if (m_attackCooldown > m_attackTimer)
    {
        m_attackTimer += static_cast<double>(dt);
    }
    if (DamageWindow > m_damageTimer)
    {
        m_damageTimer += static_cast<double>(dt);
    }
}

bool Hero::collides(sf::Vector2f offset, Level& level)
{
    // The hero's feet: 20 pixels wide from 5 left of its position, 15 pixels down from it.
    const sf::Vector2f p = m_position + offset;
    const sf::Vector2f probes[4] = {sf::Vector2f(p.x - 5.f, p.y), sf::Vector2f(p.x + 15.f, p.y),
                                    sf::Vector2f(p.x + 15.f, p.y + 15.f),
                                    sf::Vector2f(p.x - 5.f, p.y + 15.f)};
    for (const sf::Vector2f& probe : probes)
    {
        // Beyond the grid is as solid as a wall, so no step can leave the floor.
        const Tile* tile = level.getTile(probe);
        if (tile == nullptr || level.isSolid(tile->m_columnIndex, tile->m_rowIndex))
        {
            return true;
        }
    }
    return false;
}

void Hero::attack()
{
    m_attackTimer = 0;
}

bool Hero::canAttack() const
{
    return m_attackTimer >= m_attackCooldown;
}

bool Hero::canDamage() const
{
    return m_damageTimer >= DamageWindow;
}

void Hero::takeDamage(double dmg)
{
    // A defence above the damage blocks the hit; it never heals.
    const double loss = std::max(0.0, dmg - getDef());
    m_hp = std::max(0.0, m_hp - loss);
    m_damageTimer = 0;
}

void Hero::reset()
{
    m_maxHP = StartHP;
    m_hp = m_maxHP;
    m_baseDmg = StartDmg;
    m_buffDmg = 1.0;
    m_buffDmgDuration = BuffDmgDuration;
    m_baseDef = StartDef;
    m_buffDef = 1.0;
    m_buffDefDuration = BuffDefDuration;
    m_baseSpd = StartSpd;
    m_buffSpd = 0;
    m_buffSpdDuration = BuffSpdDuration;
    // A buff cut short by the end of a run must not shorten the next run's buff.
    m_buffDmgTime = sf::Time::Zero;
    m_buffDefTime = sf::Time::Zero;
    m_buffSpdTime = sf::Time::Zero;
    // The game places the hero and its sprite right after the reset.
    m_position = sf::Vector2f(0.f, 0.f);
    m_attackTimer = 0;
}

void Hero::setBuffDmg(double multiplier)
{
    if (multiplier >= 1.0)
    {
        m_buffDmg = multiplier;
    }
}

void Hero::setBuffDef(double multiplier)
{
    if (multiplier >= 1.0)
    {
        m_buffDef = multiplier;
    }
}

void Hero::setBuffSpd(int bonus)
{
    if (bonus >= 0)
    {
        m_buffSpd = bonus;
    }
}

double Hero::getDmg() const
{
    return m_buffDmg * m_baseDmg;
}

double Hero::getDef() const
{
    return m_buffDef * m_baseDef;
}

int Hero::getMovSpd() const
{
    return m_baseSpd + m_buffSpd;
}

double Hero::getBuffDmg() const
{
    return m_buffDmg;
}

double Hero::getBuffDef() const
{
    return m_buffDef;
}

int Hero::getBuffSpd() const
{
    return m_buffSpd;
}

sf::Vector2f Hero::getCenterPosition() const
{
    return m_position;
}

double Hero::getAttackCooldown() const
{
    return m_attackCooldown;
}

sf::String Hero::getClassName() const
{
    return m_className;
}

void Hero::runBuffClocks(float dt)
{
    // A clock runs only while its buff is active and restarts only when the buff runs out,
    // so a second potion raises the buff without lengthening it.
    if (m_buffDmg > 1.0)
    {
        m_buffDmgTime += sf::seconds(dt);
        if (m_buffDmgTime.asSeconds() >= m_buffDmgDuration)
        {
            m_buffDmg = 1.0;
            m_buffDmgTime = sf::Time::Zero;
        }
    }
    if (m_buffDef > 1.0)
    {
        m_buffDefTime += sf::seconds(dt);
        if (m_buffDefTime.asSeconds() >= m_buffDefDuration)
        {
            m_buffDef = 1.0;
            m_buffDefTime = sf::Time::Zero;
        }
    }
    if (m_buffSpd > 0)
    {
        m_buffSpdTime += sf::seconds(dt);
        if (m_buffSpdTime.asSeconds() >= m_buffSpdDuration)
        {
            m_buffSpd = 0;
            m_buffSpdTime = sf::Time::Zero;
        }
    }
}
