#ifndef CAVERNWRIGHT_SETTINGSFILE_H
#define CAVERNWRIGHT_SETTINGSFILE_H

#include "PlayerSettings.h"

#include <ostream>
#include <string>

// The player's settings on the disk: settings.txt in the game's settings folder. Read once when
// the game starts; written whole (a temporary file, flushed, then renamed over the old one) only
// when the player changes a setting. Nothing here stops the game: a file that cannot be
// trusted is set aside once (as settings.txt.bad) and the defaults are used; a folder that
// cannot be written costs only the remembering. Each complaint is one line.
class SettingsFile
{
public:
    // The settings in folder (none: nothing is read or remembered); complaints go to
    // complaints, which must outlive the file.
    SettingsFile(std::string folder, std::ostream& complaints);

    // The game's settings folder from the values of XDG_CONFIG_HOME and HOME (either may be
    // null): $XDG_CONFIG_HOME/cavernwright, else ~/.config/cavernwright; empty when neither is
    // an absolute path.
    static std::string folderFor(const char* xdgConfigHome, const char* home);

    // The settings kept, or the defaults when there is no file or it cannot be trusted.
    PlayerSettings load();

    // Keeps settings for the next sessions. False when they could not be written (said once
    // per session).
    bool save(const PlayerSettings& settings);

    // The path of the file.
    std::string filePath() const;

private:
    // Moves an untrusted file out of the way, to the first free name settings.txt.bad,
    // settings.txt.bad2, ..., and says so.
    void setAside(const std::string& why);

    std::string m_folder;
    std::ostream& m_complaints;
    bool m_complainedOfSaving = false;
};

#endif
