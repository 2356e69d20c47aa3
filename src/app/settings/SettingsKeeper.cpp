/*
 * Finds what the player changed by comparing the settings shown now with those last seen, and
 * copies just the differences into the remembered ones before saving. With scale 5 remembered and
 * --scale 2 given, muting the sound saves mute on and scale still 5.
 */
#include "SettingsKeeper.h"

#include "Game.h"
#include "Input.h"
#include "Language.h"

SettingsKeeper::SettingsKeeper(SettingsFile& file, const PlayerSettings& remembered,
                               const PlayerSettings& session)
    : m_file(file), m_remembered(remembered), m_lastSeen(session)
{
    // A session that nothing chose a language for speaks Portuguese: that is no choice to keep.
    m_lastSeen.language = session.language.value_or(PORTUGUESE);
}

void SettingsKeeper::notice(const PlayerSettings& shown)
{
    PlayerSettings now = shown;
    // Without this, a session with no chosen language would differ from m_lastSeen, which holds
    // one from the constructor on.
    if (!now.language)
        now.language = m_lastSeen.language;
    if (now == m_lastSeen)
        return;
    if (now.scale != m_lastSeen.scale)
        m_remembered.scale = now.scale;
    if (now.fullscreen != m_lastSeen.fullscreen)
        m_remembered.fullscreen = now.fullscreen;
    if (now.muted != m_lastSeen.muted)
        m_remembered.muted = now.muted;
    if (now.musicVolume != m_lastSeen.musicVolume)
        m_remembered.musicVolume = now.musicVolume;
    if (now.effectsVolume != m_lastSeen.effectsVolume)
        m_remembered.effectsVolume = now.effectsVolume;
    if (now.fit != m_lastSeen.fit)
        m_remembered.fit = now.fit;
    if (now.keys != m_lastSeen.keys)
        m_remembered.keys = now.keys;
    if (now.language != m_lastSeen.language)
        m_remembered.language = now.language;
    // Updated whether or not the save succeeds, so a failed write is not tried again at each
    // frame. The change stays in m_remembered and goes out with the next save.
    m_lastSeen = now;
    m_file.save(m_remembered);
}

PlayerSettings SettingsKeeper::shownBy(const Game& game, const ScreenControl& screen)
{
    PlayerSettings now;
    now.scale = screen.scale();
    now.fullscreen = screen.isFullscreen();
    now.fit = screen.fit();
    now.muted = game.getSoundSwitch().isMuted();
    now.musicVolume = static_cast<unsigned int>(game.getRunSounds().musicVolume());
    now.effectsVolume = static_cast<unsigned int>(game.getRunSounds().effectsVolume());
    now.keys = Input::bindings();
    now.language = Language::chosen();
    return now;
}
