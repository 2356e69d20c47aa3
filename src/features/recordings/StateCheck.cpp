/*
 * Reduces a run's state to five plain numbers and one hash, and compares two such results.
 * StateCheck::of() passes the hero, the enemies and the projectiles through a single Digest, whose
 * value depends on the order of the bytes added. The comparisons see only the stored numbers, so
 * two checks can match only if both were built by the same sequence of adds.
 */
#include "StateCheck.h"

#include <cmath>
#include <cstring>

namespace
{
// FNV-1a, 32 bits: small, and the same on every machine for the same bits.
class Digest
{
public:
    void add(const void* data, std::size_t size)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            // The byte is unsigned, so 0x80 and above cannot sign-extend into the upper bits; the
            // product wraps modulo 2^32, as unsigned arithmetic defines.
            m_value ^= bytes[i];
            m_value *= 16777619u;
        }
    }
    void add(sf::Vector2f point)
    {
        add(&point.x, sizeof point.x);
        add(&point.y, sizeof point.y);
    }
    void add(double value) { add(&value, sizeof value); }
    std::uint32_t value() const { return m_value; }

private:
    std::uint32_t m_value = 2166136261u;
};

std::uint32_t count(std::size_t n)
{
    return static_cast<std::uint32_t>(n);
}
} // namespace

StateCheck StateCheck::of(const Hero& hero, const std::vector<std::unique_ptr<Enemy>>& enemies,
                      const std::vector<std::unique_ptr<Projectile>>& projectiles, int floor,
                      int kills)
{
    StateCheck check;
    check.floor = static_cast<std::uint32_t>(floor);
    check.kills = static_cast<std::uint32_t>(kills);
    check.enemies = count(enemies.size());
    check.projectiles = count(projectiles.size());
    double hitPoints = hero.getHP();
    // 12.5 becomes 1250. Zero or less becomes 0, since a negative number cast to unsigned would
    // wrap to a huge one; the digest still takes the unclamped value.
    check.hitPoints =
        hitPoints > 0 ? static_cast<std::uint32_t>(std::lround(hitPoints * 100.0)) : 0;

    Digest digest;
    digest.add(hero.getPosition());
    digest.add(hitPoints);
    for (const auto& enemy : enemies)
    {
        digest.add(enemy->getPosition());
        digest.add(enemy->getHP());
    }
    for (const auto& projectile : projectiles)
        digest.add(projectile->getPosition());
    check.digest = digest.value();
    return check;
}

bool StateCheck::operator==(const StateCheck& other) const
{
    return floor == other.floor && kills == other.kills && enemies == other.enemies &&
           projectiles == other.projectiles && hitPoints == other.hitPoints &&
           digest == other.digest;
}

// Names only the first field that differs, the digest last: floor 3 against 2 gives "floor 3
// (recorded 2)". The fields must stay those of operator==, or unequal checks could give an empty
// string.
std::string StateCheck::differenceFrom(const StateCheck& recorded) const
{
    auto pair = [](const char* what, std::uint32_t now, std::uint32_t then)
    { return std::string(what) + " " + std::to_string(now) + " (recorded " + std::to_string(then) + ")"; };
    if (floor != recorded.floor)
        return pair("floor", floor, recorded.floor);
    if (kills != recorded.kills)
        return pair("kills", kills, recorded.kills);
    if (enemies != recorded.enemies)
        return pair("enemies", enemies, recorded.enemies);
    if (projectiles != recorded.projectiles)
        return pair("shots in flight", projectiles, recorded.projectiles);
    if (hitPoints != recorded.hitPoints)
        return pair("hero's hit points x100", hitPoints, recorded.hitPoints);
    if (digest != recorded.digest)
        return "positions or hit points";
    return std::string();
}
