#include "HeroClasses.h"

#include "Language.h"

// clang-format off
const HeroClassRow HeroClasses[HeroClassCount] = {
    // word      name                          projectile            shot sound      damage  defence  hit points  speed  cooldown
    {"warrior",  Language::trLater("Guerreiro"),   "spr_blade.png",      SHOT_BLADE,     2.0,    1.5,     250,        0,     1.0},
    {"mage",     Language::trLater("Maga"),        "spr_magic_ball.png", SHOT_MAGIC,     2.5,    1.25,    150,        0,     0.75},
    {"archer",   Language::trLater("Arqueira"),    "spr_arrow.png",      SHOT_ARROW,     3.0,    1.0,     0,          300,   0.5},
    {"thief",    Language::trLater("Ladrão"),      "spr_shuriken.png",   SHOT_SHURIKEN,  2.5,    1.0,     0,          350,   0.75},
    {"paladin",  Language::trLater("Paladino"),    "spr_hammer.png",     SHOT_HAMMER,    1.0,    1.75,    500,        0,     1.0},
    {"valkyrie", Language::trLater("Valquíria"),   "spr_spear.png",      SHOT_SPEAR,     1.0,    1.5,     250,        250,   0.8},
};
// clang-format on
