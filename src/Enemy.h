#ifndef CAVERNWRIGHT_ENEMY_H
#define CAVERNWRIGHT_ENEMY_H

#include "Char.h"

#include <vector>

class Level;

// A monster of the current floor, a skeleton or a goblin chosen at random, walking along a
// list of waypoints towards the hero.
class Enemy final : public Char
{
public:
    // A random skeleton or goblin with random statistics, standing at (950, 950).
    Enemy();

    // Walks towards the next waypoint, dropping it once close enough, and shows the strip.
    void update(float dt) override;

    // Takes a hit of damage, softened by the defence; a hit never heals.
    void takeDamage(double damage);

    // Whether the enemy still has hit points.
    bool isAlive() const;

    // Replaces the waypoints with the shortest route to target.
    void calculateSteps(Level& level, sf::Vector2f target);

    // Replaces the waypoints, the next one first.
    void setSteps(std::vector<sf::Vector2f> steps);

    // The waypoints still to walk, the next one first.
    const std::vector<sf::Vector2f>& getSteps() const;

private:
    std::vector<sf::Vector2f> m_steps;
};

#endif
