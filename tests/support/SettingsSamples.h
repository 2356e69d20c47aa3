#ifndef CAVERNWRIGHT_SETTINGSSAMPLES_H
#define CAVERNWRIGHT_SETTINGSSAMPLES_H

#include "KeyBindings.h"
#include "PlayerSettings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player's settings with the given scale (none: the largest that fits), full screen,
// mute, volumes and fit, as the tests of their text, their file and their keeper write them.
inline PlayerSettings settingsOf(std::optional<unsigned int> scale, bool fullscreen, bool muted,
                                 unsigned int music = 100, unsigned int effects = 100,
                                 ScreenFit fit = ScreenFit::Sharp)
{
    PlayerSettings settings;
    settings.scale = scale;
    settings.fullscreen = fullscreen;
    settings.muted = muted;
    settings.musicVolume = music;
    settings.effectsVolume = effects;
    settings.fit = fit;
    return settings;
}

// The settings with the language chosen.
inline PlayerSettings withLanguage(PlayerSettings settings, std::optional<LANGUAGE> language)
{
    settings.language = language;
    return settings;
}

// The default settings with these actions' keys.
inline PlayerSettings settingsWithKeys(
    std::initializer_list<std::pair<GAME_ACTION, std::vector<sf::Keyboard::Key>>> choices)
{
    std::vector<KeyBindings::Choice> list;
    for (const auto& [action, keys] : choices)
        list.push_back({action, keys});
    std::vector<std::string> refusals;
    PlayerSettings settings;
    settings.keys = KeyBindings::withChoices(list, refusals);
    for (const std::string& refusal : refusals)
        EXPECT_EQ(refusal, "") << "a test's own keys are refused";
    return settings;
}

#endif
