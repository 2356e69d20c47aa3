#include "PathSearch.h"

#include "Level.h"

// Placeholder until the search lands: no route.
void PathSearch::findRoute(Level&, sf::Vector2f, sf::Vector2f, std::vector<sf::Vector2f>& steps)
{
    steps.clear();
}
