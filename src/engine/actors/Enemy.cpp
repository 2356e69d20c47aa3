#include "Enemy.h"

#include "AssetPath.h"
#include "PathSearch.h"
#include "TextureManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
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

// A statistic of a new enemy: drawn from rand() when it has a span, fixed otherwise.
int rollStat(const EnemyStat& stat)
{
    return stat.span == 0 ? stat.base : stat.base + std::rand() % stat.span;
}

// The two ways a row gives a statistic: one value for every enemy of the kind, or a range.
constexpr EnemyStat fixed(int value)
{
    return {value, 0};
}

constexpr EnemyStat drawn(int base, int span)
{
    return {base, span};
}
} // namespace

// clang-format off
const EnemyKindRow EnemyKinds[EnemyKindCount] = {
    // word       hit points        damage          defence         speed       hit, death
    {"skeleton",  drawn(200, 201),  drawn(25, 26),  fixed(20),      fixed(75),  SKELETON_HIT, SKELETON_KILLED},
    {"goblin",    drawn(300, 251),  fixed(25),      drawn(20, 21),  fixed(100), GOBLIN_HIT,   GOBLIN_KILLED},
};
// clang-format on

Enemy::Enemy() : Char(), m_kind(static_cast<ENEMY_KIND>(std::rand() % EnemyKindCount)), m_steps()
{
    // The kind is drawn first (above); then the drawn statistics, in the order of the row.
    const EnemyKindRow& row = EnemyKinds[m_kind];
    m_maxHP = rollStat(row.hitPoints);
    m_baseDmg = rollStat(row.damage);
    m_baseDef = rollStat(row.defence);
    m_baseSpd = rollStat(row.speed);
    m_hp = m_maxHP;

    const std::string kind = row.word;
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

ENEMY_KIND Enemy::getKind() const
{
    return m_kind;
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
