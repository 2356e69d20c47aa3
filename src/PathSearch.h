#ifndef CAVERNWRIGHT_PATHSEARCH_H
#define CAVERNWRIGHT_PATHSEARCH_H

#include <SFML/System/Vector2.hpp>

#include <vector>

class Level;

// The enemies' shortest-route search over the floor cells of a level.
class PathSearch
{
public:
    // Replaces steps with the pixel centres of the cells on the shortest route from the cell
    // under from to the cell under to, next cell first and goal last. The route is empty when
    // from already lies on the goal's cell, when no route exists, and when from is off the grid.
    static void findRoute(Level& level, sf::Vector2f from, sf::Vector2f to,
                          std::vector<sf::Vector2f>& steps);
};

#endif
