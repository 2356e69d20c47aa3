#ifndef CAVERNWRIGHT_SEEDEDFLOOR_H
#define CAVERNWRIGHT_SEEDEDFLOOR_H

#include "Level.h"

#include <cstdlib>
#include <memory>

// A floor without pictures, generated right after srand(seed): the same seed always gives
// the same floor, and no display is needed.
inline std::unique_ptr<Level> seededFloor(unsigned seed)
{
    std::srand(seed);
    auto level = std::make_unique<Level>();
    level->generate();
    return level;
}

// Sets every cell of level to kind, for a hand-made floor (the sprites stay as they were).
inline void setEveryCell(Level& level, TILE kind)
{
    for (unsigned x = 0; x < level.getSize().x; ++x)
    {
        for (unsigned y = 0; y < level.getSize().y; ++y)
            level.getTile(static_cast<int>(x), static_cast<int>(y))->m_type = kind;
    }
}

#endif
