#include "Enemy.h"

#include "AssetPath.h"
#include "PathSearch.h"
#include "TextureManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
// Where a new enemy waits until the game places it on the floor.
constexpr float WaitingPoint = 950.f;

// A waypoint closer than this on both axes counts as reached.
constexpr int ArrivalDistance = 10;

struct StripFile
{
    const char* suffix;
    int index;
};

// The order in which an enemy's strips are registered, with the strip index of each.
const StripFile StripFiles[Char::StripCount] = {
    {"_walk_up.png", Char::WalkUp},      {"_walk_down.png", Char::WalkDown},
    {"_walk_right.png", Char::WalkRight}, {"_walk_left.png", Char::WalkLeft},
    {"_idle_up.png", Char::StandUp},     {"_idle_down.png", Char::StandDown},
    {"_idle_right.png", Char::StandRight}, {"_idle_left.png", Char::StandLeft}};
} // namespace

Enemy::Enemy() : Char(), m_steps()
{
    // The order of the rand() draws is fixed: kind, hit points, then the kind's second value.
    const bool goblin = std::rand() % 2 == 1;
    const sf::String kind = goblin ? "goblin" : "skeleton";
    if (goblin)
    {
        m_maxHP = 300 + std::rand() % 251;
        m_baseDmg = 25;
        m_baseDef = 20 + std::rand() % 21;
        m_baseSpd = 100;
    }
    else
    {
        m_maxHP = 200 + std::rand() % 201;
        m_baseDmg = 25 + std::rand() % 26;
        m_baseDef = 20;
        m_baseSpd = 75;
    }
    m_hp = m_maxHP;

    for (const StripFile& strip : StripFiles)
    {
        m_textureIds[strip.index] = TextureManager::addTexture(
            AssetPath::of("sprites/enemies/" + kind + "/spr_" + kind + strip.suffix));
    }
    setSprite(TextureManager::getTexture(m_textureIds[WalkUp]), 8, 12);
    m_textureIndex = WalkUp;

    m_sprite.setPosition(WaitingPoint, WaitingPoint);
    m_sprite.setOrigin(15.f, 15.f);
    m_position = sf::Vector2f(WaitingPoint, WaitingPoint);
}

void Enemy::update(float dt)
{
    if (!m_steps.empty())
    {
        const sf::Vector2f target = m_steps.front();
        m_velocity = target - m_position;
        // A box, not a circle: close enough on both axes. The frame that reaches a waypoint
        // does not move the enemy.
        if (std::abs(static_cast<int>(m_velocity.x)) < ArrivalDistance &&
            std::abs(static_cast<int>(m_velocity.y)) < ArrivalDistance)
        {
            m_steps.erase(m_steps.begin());
        }
        else
        {
            const float length = static_cast<float>(std::sqrt(
                static_cast<double>(m_velocity.x * m_velocity.x + m_velocity.y * m_velocity.y)));
            m_velocity /= length;
            m_position += (static_cast<float>(m_baseSpd) * dt) * m_velocity;
            m_sprite.setPosition(m_position);
        }
    }
    else
    {
        m_velocity = sf::Vector2f(0.f, 0.f);
    }
    Char::update(dt);
}

void Enemy::takeDamage(double damage)
{
    // A hit weaker than the defence does nothing; it never heals.
    m_hp -= std::max(0.0, damage - getBaseDef());
}

bool Enemy::isAlive() const
{
    return m_hp > 0;
}

void Enemy::calculateSteps(Level& level, sf::Vector2f target)
{
    PathSearch::findRoute(level, m_position, target, m_steps);
}

void Enemy::setSteps(std::vector<sf::Vector2f> steps)
{
    m_steps = std::move(steps);
}

const std::vector<sf::Vector2f>& Enemy::getSteps() const
{
    return m_steps;
}
