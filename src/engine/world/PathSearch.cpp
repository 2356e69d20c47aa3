#include "PathSearch.h"

#include "Level.h"

#include <algorithm>
#include <cstdlib>

std::vector<PathSearch::OpenCell> PathSearch::m_open;
std::vector<PathSearch::CellState> PathSearch::m_states;

namespace
{
// Every step between neighbouring cells costs the same.
constexpr int StepCost = 10;

// Orders the open heap so that its top is the cell expanded next: the smallest estimated
// cost, and among equal costs the one found first.
template <typename Cell> bool expandsLater(const Cell& a, const Cell& b)
{
    if (a.fCost != b.fCost)
        return a.fCost > b.fCost;
    return a.order > b.order;
}
} // namespace

void PathSearch::findRoute(Level& level, sf::Vector2f from, sf::Vector2f to,
                           std::vector<sf::Vector2f>& steps)
{
    steps.clear();
    Tile* start = level.getTile(from);
    Tile* goal = level.getTile(to);
    // Nothing to walk when already there, or when either end lies off the grid.
    if (start == goal || start == nullptr || goal == nullptr)
        return;

    // Only the cells this search reaches get their bookkeeping written, so there is no need
    // to clear the whole grid first: every cell on a route is linked during this search, and
    // the start cell's cleared link ends the route.
    auto distanceToGoal = [goal](const Tile* tile)
    {
        return std::abs(tile->m_rowIndex - goal->m_rowIndex) +
               std::abs(tile->m_columnIndex - goal->m_columnIndex);
    };
    start->m_parent = nullptr;
    start->m_hCost = distanceToGoal(start);
    start->m_gCost = 0;
    start->m_fCost = 0;

    const sf::Vector2u size = level.getSize();
    auto stateOf = [&size](const Tile* tile) -> CellState&
    {
        return m_states[static_cast<unsigned>(tile->m_columnIndex) * size.y +
                        static_cast<unsigned>(tile->m_rowIndex)];
    };
    m_states.assign(size.x * size.y, UNSEEN);
    m_open.clear();
    int order = 0;
    m_open.push_back(OpenCell{start->m_fCost, order++, start});
    stateOf(start) = OPEN;

    // The goal counts as reached when it is first seen as a neighbour, not when expanded.
    bool reached = false;
    while (!m_open.empty() && !reached)
    {
        std::pop_heap(m_open.begin(), m_open.end(), expandsLater<OpenCell>);
        Tile* current = m_open.back().tile;
        m_open.pop_back();
        stateOf(current) = CLOSED;

        // Above, right, below, left: the order decides between equally short routes.
        const sf::Vector2i offsets[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const sf::Vector2i& offset : offsets)
        {
            Tile* neighbour =
                level.getTile(current->m_columnIndex + offset.x, current->m_rowIndex + offset.y);
            if (!level.isFloor(neighbour))
                continue;

            if (neighbour == goal)
            {
                goal->m_parent = current;
                reached = true;
                break;
            }

            CellState& state = stateOf(neighbour);
            if (state == UNSEEN)
            {
                state = OPEN;
                neighbour->m_parent = current;
                neighbour->m_hCost = distanceToGoal(neighbour);
                neighbour->m_gCost = current->m_gCost + StepCost;
                neighbour->m_fCost = neighbour->m_gCost + neighbour->m_hCost;
                m_open.push_back(OpenCell{neighbour->m_fCost, order++, neighbour});
                std::push_heap(m_open.begin(), m_open.end(), expandsLater<OpenCell>);
            }
            else if (state == OPEN && current->m_gCost + StepCost < neighbour->m_gCost)
            {
                // A shorter way in changes the link only; the cell keeps its rank.
                neighbour->m_parent = current;
            }
        }
    }

    if (!reached)
        return;

    // The start cell has no link, so it is left out of the route.
    for (Tile* cell = goal; cell->m_parent != nullptr; cell = cell->m_parent)
        steps.push_back(level.getActualTileLocation(cell->m_columnIndex, cell->m_rowIndex));
    std::reverse(steps.begin(), steps.end());
}
