#include "Hero.h"

#include "AssetPath.h"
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

// The hero's feet, the part of it that walls stop, as offsets from its position in pixels:
// 20 pixels wide from 5 left of the position, 15 pixels down from it.
constexpr float FeetLeft = -5.f;
constexpr float FeetRight = 15.f;
constexpr float FeetTop = 0.f;
constexpr float FeetBottom = 15.f;

// The eight strip files, in the order of the strip indices.
const char* const StripSuffixes[Char::StripCount] = {"_walk_up.png",    "_walk_down.png", "_walk_left.png",
                                      "_walk_right.png", "_idle_up.png",   "_idle_down.png",
                                      "_idle_left.png",  "_idle_right.png"};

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

void Hero::applyClassStatistics(HERO_CLASS heroClass)
{
    const HeroClassRow& row = HeroClasses[heroClass];
    m_className = row.word;

    m_baseDmg *= row.damageFactor;
    m_baseDef *= row.defenceFactor;
    if (row.hitPointBonus != 0)
    {
        m_maxHP += row.hitPointBonus;
        m_hp = m_maxHP;
    }
    if (row.speed != 0)
    {
        m_baseSpd = row.speed;
    }
    m_attackCooldown = row.attackCooldown;
}

void Hero::initHero(HERO_CLASS heroClass)
{
    applyClassStatistics(heroClass);

    for (int i = 0; i < StripCount; ++i)
    {
        m_textureIds[i] = TextureManager::addTexture(AssetPath::of(
            "sprites/players/" + m_className + "/spr_" + m_className + StripSuffixes[i]));
    }
    setSprite(TextureManager::getTexture(m_textureIds[WalkUp]), 8, 12);
    m_textureIndex = WalkUp;

    // The hero's position is this point of its frame, whatever the frame size.
    m_sprite.setOrigin(13.f, 18.f);
    m_position = m_sprite.getPosition();
}

void Hero::update(Level& level, float dt)
{
    runBuffClocks(dt);

    // Up, down, left, right in this order (W, S, A, D): a later key picks the strip, so
    // sideways wins over up and down, S over W and D over A. Diagonals are not slowed down.
    const float step = static_cast<float>(getMovSpd()) * dt;
    sf::Vector2f movement(0.f, 0.f);
    int index = m_textureIndex;
    if (Input::isHeld(WALK_UP))
    {
        movement.y -= step;
        index = WalkUp;
    }
    if (Input::isHeld(WALK_DOWN))
    {
        movement.y += step;
        index = WalkDown;
    }
    if (Input::isHeld(WALK_LEFT))
    {
        movement.x -= step;
        index = WalkLeft;
    }
    if (Input::isHeld(WALK_RIGHT))
    {
        movement.x += step;
        index = WalkRight;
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
    // The corners of the hero's feet, a box around its position.
    const sf::Vector2f p = m_position + offset;
    const sf::Vector2f probes[4] = {sf::Vector2f(p.x + FeetLeft, p.y + FeetTop),
                                    sf::Vector2f(p.x + FeetRight, p.y + FeetTop),
                                    sf::Vector2f(p.x + FeetRight, p.y + FeetBottom),
                                    sf::Vector2f(p.x + FeetLeft, p.y + FeetBottom)};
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
    // A run starts the same whatever the last one left: its hits and shots count from zero.
    m_attackTimer = 0;
    m_damageTimer = 0;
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
    if (m_buffDmg > 1.0 && buffRunsOut(m_buffDmgTime, m_buffDmgDuration, dt))
    {
        m_buffDmg = 1.0;
    }
    if (m_buffDef > 1.0 && buffRunsOut(m_buffDefTime, m_buffDefDuration, dt))
    {
        m_buffDef = 1.0;
    }
    if (m_buffSpd > 0 && buffRunsOut(m_buffSpdTime, m_buffSpdDuration, dt))
    {
        m_buffSpd = 0;
    }
}

bool Hero::buffRunsOut(sf::Time& clock, float duration, float dt)
{
    // A clock runs only while its buff is active and restarts only when the buff runs out,
    // so a second potion raises the buff without lengthening it.
    clock += sf::seconds(dt);
    if (clock.asSeconds() < duration)
    {
        return false;
    }
    clock = sf::Time::Zero;
    return true;
}
