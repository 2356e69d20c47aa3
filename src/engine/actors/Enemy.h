#ifndef CAVERNWRIGHT_ENEMY_H
#define CAVERNWRIGHT_ENEMY_H

#include "Char.h"
#include "SoundKinds.h"

#include <vector>

class Level;

// The enemy kinds, numbered as the rows of EnemyKinds and as the draw that picks one.
enum ENEMY_KIND : int
{
    SKELETON = 0,
    GOBLIN = 1
};

// One statistic of an enemy kind: base alone, or base + rand() % span, so from base to
// base + span - 1, when span is not 0. Only drawn statistics use up a rand() draw.
struct EnemyStat
{
    int base;
    int span;
};

// What an enemy of a kind is. A new enemy draws its kind, then its drawn statistics in the
// order of the row: hit points, damage, defence, speed.
struct EnemyKindRow
{
    // The kind word: names its sprite folder and files, and nothing else.
    const char* word;
    EnemyStat hitPoints;
    EnemyStat damage;
    EnemyStat defence;
    // Pixels per second.
    EnemyStat speed;
    // What a shot that hits it sounds like, and its death.
    SOUND hitSound;
    SOUND killedSound;
};

// How to add a row to this table: docs/ARCHITECTURE.md, "Tables".
// How many kinds there are: a new enemy's kind is rand() % EnemyKindCount.
constexpr int EnemyKindCount = 2;

// The kinds, indexed by ENEMY_KIND.
extern const EnemyKindRow EnemyKinds[EnemyKindCount];

// A monster of the current floor, of a kind chosen at random, walking along a list of
// waypoints towards the hero.
class Enemy final : public Char
{
public:
    // An enemy of a random kind with random statistics, standing at (950, 950).
    Enemy();

    // The kind of the enemy, chosen when it was made.
    ENEMY_KIND getKind() const;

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
    ENEMY_KIND m_kind;
    std::vector<sf::Vector2f> m_steps;
};

#endif
