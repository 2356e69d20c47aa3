#ifndef CAVERNWRIGHT_SOUNDKINDS_H
#define CAVERNWRIGHT_SOUNDKINDS_H

// Every sound effect of the game, numbered as the rows of SoundKinds. The actors name the
// sounds of their events by these numbers; playing them is the sound board's business.
enum SOUND : int
{
    SHOT_BLADE,
    SHOT_MAGIC,
    SHOT_ARROW,
    SHOT_SHURIKEN,
    SHOT_HAMMER,
    SHOT_SPEAR,
    SKELETON_HIT,
    GOBLIN_HIT,
    SKELETON_KILLED,
    GOBLIN_KILLED,
    HERO_HURT,
    POTION_HEALTH,
    POTION_DAMAGE,
    POTION_DEFENSE,
    POTION_SPEED,
    FLOOR_CLEARED,
    HERO_DIED,
    MENU_MOVE,
    RUN_START,
    SOUND_COUNT
};

// What the game knows of one sound effect (how to add one: docs/ARCHITECTURE.md, "Tables").
struct SoundKindRow
{
    // The file's name in sounds/ of the asset tree, without ".wav", e.g. "shot_blade".
    const char* file;
};

// The sounds, indexed by SOUND.
extern const SoundKindRow SoundKinds[SOUND_COUNT];

#endif
