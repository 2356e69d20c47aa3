#ifndef CAVERNWRIGHT_HEROCLASSES_H
#define CAVERNWRIGHT_HEROCLASSES_H

#include "SoundKinds.h"

// Plain data, with no graphics: the best runs keep a class by its number and word without
// pulling in the hero's pictures.

// The hero classes, numbered as the rows of HeroClasses and the buttons of the class menu.
enum HERO_CLASS : int
{
    WARRIOR = 0,
    MAGE = 1,
    ARCHER = 2,
    THIEF = 3,
    PALADIN = 4,
    VALKYRIE = 5
};

// What a class makes of the hero, one row per HERO_CLASS. A class acts on the statistics the
// hero has when it is applied (the game resets them first): damage and defence are multiplied,
// a hit point bonus raises the maximum and heals to it, and a speed or a cooldown replaces the
// hero's own.
struct HeroClassRow
{
    // The class word: names its sprite folder and files, its menu button and nothing else.
    const char* word;
    // The class's name as the menu shows it, in Portuguese and UTF-8 (Language::tr translates
    // it).
    const char* name;
    // The file name of its shot's picture, in sprites/projectiles/.
    const char* projectile;
    // The sound of its shot.
    SOUND shotSound;
    double damageFactor;
    double defenceFactor;
    // 0 leaves the hit points as they are, even below the maximum.
    double hitPointBonus;
    // Pixels per second; 0 keeps the hero's speed.
    int speed;
    // Seconds between two shots.
    double attackCooldown;
};

// How to add a row to this table: docs/ARCHITECTURE.md, "Tables".
// How many classes there are; the class menu has a button for each.
constexpr int HeroClassCount = 6;

// The classes, indexed by HERO_CLASS.
extern const HeroClassRow HeroClasses[HeroClassCount];

#endif
