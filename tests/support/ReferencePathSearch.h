/*
 * Runs an A* search over floor cells and writes the route into steps as cell locations. Costs and
 * parents live on the level's own tiles, so resetNodes comes first and a later search on the same
 * level overwrites them. An empty steps means that both ends share a cell, that one is off the
 * grid, or that no route was found.
 */
#ifndef CAVERNWRIGHT_REFERENCEPATHSEARCH_H
#define CAVERNWRIGHT_REFERENCEPATHSEARCH_H

#include "Level.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The enemies' route search written the slow, obvious way: open and closed lists in insertion
// order, scanned linearly, fresh lists on every call. The game's PathSearch must return exactly
// the same routes; tests and benchmarks compare the two.
inline void referenceFindRoute(Level& level, sf::Vector2f from, sf::Vector2f to,
                               std::vector<sf::Vector2f>& steps)
{
    level.resetNodes();
    Tile* start = level.getTile(from);
    Tile* goal = level.getTile(to);
    // Off the grid at either end there is nothing to walk.
    if (start == goal || start == nullptr || goal == nullptr)
    {
        steps.clear();
        return;
    }

    for (unsigned x = 0; x < level.getSize().x; ++x)
    {
        for (unsigned y = 0; y < level.getSize().y; ++y)
        {
            Tile* tile = level.getTile(static_cast<int>(x), static_cast<int>(y));
            // The estimate counts cells while a step costs 10, so it never exceeds the real cost:
            // a goal 3 columns and 2 rows away gives 5, against at least 50 to walk.
            tile->m_hCost = std::abs(tile->m_rowIndex - goal->m_rowIndex) +
                            std::abs(tile->m_columnIndex - goal->m_columnIndex);
        }
    }

    std::vector<Tile*> open;
    std::vector<Tile*> closed;
    std::vector<Tile*> route;
    open.push_back(start);

    while (!open.empty())
    {
        Tile* current = open.front();
        // The strict comparison keeps the earliest inserted of equally cheap cells. Another tie
        // rule could return a different route of the same length.
        for (Tile* candidate : open)
        {
            if (candidate->m_fCost < current->m_fCost)
                current = candidate;
        }
        open.erase(std::find(open.begin(), open.end(), current));
        closed.push_back(current);

        std::vector<Tile*> neighbours;
        // This order decides which neighbour enters the open list first, and so which one wins a
        // tie.
        const int offsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const auto& offset : offsets)
        {
            Tile* neighbour =
                level.getTile(current->m_columnIndex + offset[0], current->m_rowIndex + offset[1]);
            if (neighbour != nullptr && level.isFloor(neighbour))
                neighbours.push_back(neighbour);
        }

        for (Tile* neighbour : neighbours)
        {
            // The search ends as soon as the goal is seen beside current, without waiting for it
            // to be the cheapest open cell. Emptying open stops the outer loop. The walk back
            // leaves out the start, which has no parent.
            if (neighbour == goal)
            {
                goal->m_parent = current;
                for (Tile* cell = goal; cell->m_parent != nullptr; cell = cell->m_parent)
                    route.push_back(cell);
                open.clear();
                break;
            }
            if (std::find(closed.begin(), closed.end(), neighbour) != closed.end())
                continue;
            if (std::find(open.begin(), open.end(), neighbour) == open.end())
            {
                open.push_back(neighbour);
                neighbour->m_parent = current;
                neighbour->m_gCost = current->m_gCost + 10;
                neighbour->m_fCost = neighbour->m_gCost + neighbour->m_hCost;
            }
            else if (current->m_gCost + 10 < neighbour->m_gCost)
            {
                neighbour->m_parent = current;
            }
        }
    }

    steps.clear();
    // The route was gathered from the goal backwards, so the steps are reversed to begin beside
    // the start.
    for (Tile* cell : route)
        steps.push_back(level.getActualTileLocation(cell->m_columnIndex, cell->m_rowIndex));
    std::reverse(steps.begin(), steps.end());
}

#endif
