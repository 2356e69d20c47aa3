#ifndef CAVERNWRIGHT_STATECHECK_H
#define CAVERNWRIGHT_STATECHECK_H

#include "Enemy.h"
#include "Hero.h"
#include "Projectile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A check of a run's state, taken after a frame: a few numbers a player would recognise, and a
// digest of the exact bits of every position and hit point, so that a run played back can tell
// the first frame at which it no longer matches its recording, and what differs.
struct StateCheck
{
    std::uint32_t floor = 0;
    std::uint32_t kills = 0;
    std::uint32_t enemies = 0;     // alive on the floor
    std::uint32_t projectiles = 0; // in flight
    std::uint32_t hitPoints = 0;   // the hero's, in hundredths
    // FNV-1a over the bits of the hero's position and hit points, then each enemy's position
    // and hit points in creation order, then each shot's position in firing order.
    std::uint32_t digest = 0;

    // The check of a run's state as the game holds it.
    static StateCheck of(const Hero& hero, const std::vector<std::unique_ptr<Enemy>>& enemies,
                       const std::vector<std::unique_ptr<Projectile>>& projectiles, int floor,
                       int kills);

    // What differs from the recorded check, in a few words; empty when nothing does.
    std::string differenceFrom(const StateCheck& recorded) const;

    bool operator==(const StateCheck& other) const;
    bool operator!=(const StateCheck& other) const { return !(*this == other); }
};

#endif
