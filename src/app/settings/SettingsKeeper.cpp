#include "SettingsKeeper.h"

SettingsKeeper::SettingsKeeper(SettingsFile& file, const PlayerSettings& remembered,
                               const PlayerSettings& session)
    : m_file(file), m_remembered(remembered), m_lastSeen(session)
{
}

void SettingsKeeper::notice(const PlayerSettings& now)
{
    if (now == m_lastSeen)
        return;
    if (now.scale != m_lastSeen.scale)
        m_remembered.scale = now.scale;
    if (now.fullscreen != m_lastSeen.fullscreen)
        m_remembered.fullscreen = now.fullscreen;
    if (now.muted != m_lastSeen.muted)
        m_remembered.muted = now.muted;
    if (now.language != m_lastSeen.language)
        m_remembered.language = now.language;
    m_lastSeen = now;
    m_file.save(m_remembered);
}
