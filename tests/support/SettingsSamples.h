#ifndef CAVERNWRIGHT_SETTINGSSAMPLES_H
#define CAVERNWRIGHT_SETTINGSSAMPLES_H

#include "PlayerSettings.h"

#include <optional>

// The player's settings with the given scale (none: the largest that fits), full screen and
// mute, as the tests of their text, their file and their keeper write them.
inline PlayerSettings settingsOf(std::optional<unsigned int> scale, bool fullscreen, bool muted)
{
    PlayerSettings settings;
    settings.scale = scale;
    settings.fullscreen = fullscreen;
    settings.muted = muted;
    return settings;
}

#endif
