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
    // The class's name as the menu shows it, in UTF-8.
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

// Adding a class: a HERO_CLASS value after the last, HeroClassCount one higher, and a row at the
// end of HeroClasses (HeroClasses.cpp). The menu gets its button and ClassCard its line by
// themselves (a seventh 64-pixel button still fits the window, an eighth does not), and the
// best-run file a line, named by the word. Its pictures are painted from
// assets/art/sprites/heroes.txt (the values and grids <word>_legs, _boots, _sleeve, _hand,
// _grip, _head_*, _body_*, _weapon and the optional parts) and interface.txt
// (<word>_button, a new projectile_<name>), once the word is in the class lists of the
// generator's paintCharacters and paintButtons (and a new shot in paintProjectiles). Tests
// that fail until they know it: HeroTest.EachClassChangesTheStartStatistics,
// GameTest.TheMenuNamesTheSelectedClassWithTheNumbersARunOfItGets and the README's class table
// (HeroTest.TheReadmeClassTableMatchesTheClasses). The README, the manual page and the
// AppStream metadata say "six".
// How many classes there are; the class menu has a button for each.
constexpr int HeroClassCount = 6;

// The classes, indexed by HERO_CLASS.
extern const HeroClassRow HeroClasses[HeroClassCount];

#endif
