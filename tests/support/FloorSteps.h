#ifndef CAVERNWRIGHT_FLOORSTEPS_H
#define CAVERNWRIGHT_FLOORSTEPS_H

#include "Level.h"

#include <map>
#include <queue>
#include <utility>

// The fewest up, down, left and right steps over floor cells from the cell at column fromX,
// row fromY to every floor cell it reaches, by breadth-first search; the start cell itself
// (at 0 steps) need not be floor. Keys are (column, row).
inline std::map<std::pair<int, int>, int> floorStepCounts(Level& level, int fromX, int fromY)
{
    std::map<std::pair<int, int>, int> counts{{{fromX, fromY}, 0}};
    std::queue<std::pair<int, int>> waiting;
    waiting.push({fromX, fromY});
    while (!waiting.empty())
    {
        const std::pair<int, int> cell = waiting.front();
        waiting.pop();
        const int offsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const auto& offset : offsets)
        {
            const std::pair<int, int> next{cell.first + offset[0], cell.second + offset[1]};
            if (level.isFloor(level.getTile(next.first, next.second)) && !counts.count(next))
            {
                counts[next] = counts[cell] + 1;
                waiting.push(next);
            }
        }
    }
    return counts;
}

#endif
