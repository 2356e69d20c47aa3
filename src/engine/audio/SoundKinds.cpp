#include "SoundKinds.h"

// clang-format off
const SoundKindRow SoundKinds[SOUND_COUNT] = {
    {"shot_blade"},    {"shot_magic"},    {"shot_arrow"},     {"shot_shuriken"}, {"shot_hammer"},
    {"shot_spear"},    {"skeleton_hit"},  {"goblin_hit"},     {"skeleton_killed"},
    {"goblin_killed"}, {"hero_hurt"},     {"potion_health"},  {"potion_damage"},
    {"potion_defense"}, {"potion_speed"}, {"floor_cleared"},  {"hero_died"},
    {"menu_move"},     {"run_start"},
};
// clang-format on
