#ifndef CAVERNWRIGHT_HERO_H
#define CAVERNWRIGHT_HERO_H

#include "Char.h"
#include "HeroClasses.h"

#include <SFML/System/String.hpp>
#include <SFML/System/Time.hpp>

class Level;

// The player character: class statistics, attack cooldown, a short invulnerability after
// each hit and three timed potion buffs. One hero serves every run.
class Hero final : public Char
{
public:
    // A hero with the start statistics of a run and no class yet.
    Hero();

    // Applies a class to the current statistics and loads its sprite strips.
    void initHero(HERO_CLASS heroClass);

    // Applies a class to the current statistics only, without its pictures: what the menu
    // tells of a class is what a run of it gets.
    void applyClassStatistics(HERO_CLASS heroClass);

    using Char::update;

    // One frame of play: buff clocks, walking with W, A, S, D while staying out of walls,
    // the walking or standing strip, and the attack and damage timers.
    virtual void update(Level& level, float dt);

    // Whether the hero, moved by offset, would touch a solid cell or leave the grid.
    bool collides(sf::Vector2f offset, Level& level);

    // Records that the hero has just attacked, starting the cooldown again.
    virtual void attack();

    // Whether the cooldown since the last attack has run out.
    bool canAttack() const;

    // Whether the short invulnerability after the last hit is over.
    bool canDamage() const;

    // Takes a hit of dmg, softened by the defence; hit points never fall below 0.
    void takeDamage(double dmg);

    // Restores the start statistics and clears the buffs, for a new run.
    void reset();

    // Sets the damage multiplier; below 1 is ignored.
    void setBuffDmg(double multiplier);

    // Sets the defence multiplier; below 1 is ignored.
    void setBuffDef(double multiplier);

    // Sets the speed bonus in pixels per second; a negative value is ignored.
    void setBuffSpd(int bonus);

    // Damage dealt per hit, buff included.
    double getDmg() const;

    // Defence, buff included.
    double getDef() const;

    // Walking speed in pixels per second, buff included.
    int getMovSpd() const;

    // The damage multiplier; 1 without a damage buff.
    double getBuffDmg() const;

    // The defence multiplier; 1 without a defence buff.
    double getBuffDef() const;

    // The speed bonus; 0 without a speed buff.
    int getBuffSpd() const;

    // The point the camera follows: the hero's position.
    sf::Vector2f getCenterPosition() const;

    // Seconds between two attacks for the hero's class.
    double getAttackCooldown() const;

    // The class word, as in the sprite paths ("warrior", "mage", ...).
    sf::String getClassName() const;

private:
    // Advances the three buff clocks and ends the buffs whose time is up.
    void runBuffClocks(float dt);

    // Advances the clock of an active buff by dt; true, with the clock back at zero, once the
    // buff has lasted duration seconds.
    static bool buffRunsOut(sf::Time& clock, float duration, float dt);

    sf::String m_className;
    double m_attackCooldown;
    double m_attackTimer;
    double m_damageTimer;
    double m_buffDmg;
    float m_buffDmgDuration;
    sf::Time m_buffDmgTime;
    double m_buffDef;
    float m_buffDefDuration;
    sf::Time m_buffDefTime;
    int m_buffSpd;
    float m_buffSpdDuration;
    sf::Time m_buffSpdTime;
};

#endif
