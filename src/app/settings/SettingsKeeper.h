#ifndef CAVERNWRIGHT_SETTINGSKEEPER_H
#define CAVERNWRIGHT_SETTINGSKEEPER_H

#include "PlayerSettings.h"
#include "ScreenControl.h"
#include "SettingsFile.h"

class Game;

// Remembers what the player changes during a session, and nothing else. The session may show
// other settings than those remembered (the command line overrides them for one session); a
// setting the player then changes, with a key or in the options, is remembered as the player
// left it, and the others keep their remembered values.
class SettingsKeeper
{
public:
    // Keeps remembered (as read from file) in file, which must outlive the keeper; session is
    // what the session starts with.
    SettingsKeeper(SettingsFile& file, const PlayerSettings& remembered,
                   const PlayerSettings& session);

    // Takes what the session shows now, after a frame: each setting that differs from the last
    // one seen was changed by the player, and the file is written with it; a language left out
    // is taken as unchanged. Nothing is written when nothing changed, so the Portuguese of a
    // session that chose no language is never written as a choice, but once the player has
    // chosen a language in the session, it is kept, Portuguese too.
    void notice(const PlayerSettings& now);

    // What a session shows now: the screen's scale, full screen and fit, the game's mute and
    // volumes, the keys, and the language chosen.
    static PlayerSettings shownBy(const Game& game, const ScreenControl& screen);

    // The settings the next session starts with.
    const PlayerSettings& remembered() const { return m_remembered; }

private:
    SettingsFile& m_file;
    PlayerSettings m_remembered;
    PlayerSettings m_lastSeen;
};

#endif
