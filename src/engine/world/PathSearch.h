#ifndef CAVERNWRIGHT_PATHSEARCH_H
#define CAVERNWRIGHT_PATHSEARCH_H

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

class Level;
struct Tile;

// The enemies' shortest-route search over the floor cells of a level.
class PathSearch
{
public:
    // Replaces steps with the pixel centres of the cells on the shortest route from the cell
    // under from to the cell under to, next cell first and goal last. The route is empty when
    // from already lies on the goal's cell, when no route exists, and when from is off the grid.
    static void findRoute(Level& level, sf::Vector2f from, sf::Vector2f to,
                          std::vector<sf::Vector2f>& steps);

private:
    // A cell waiting to be expanded, ranked by its estimated route cost and, among equal
    // costs, by when it was found.
    struct OpenCell
    {
        int fCost;
        int order;
        Tile* tile;
    };

    enum CellState : std::uint8_t
    {
        UNSEEN,
        OPEN,
        CLOSED
    };

    // Kept between searches so that a search allocates nothing once warmed up.
    static std::vector<OpenCell> m_open;
    static std::vector<CellState> m_states;
};

#endif
