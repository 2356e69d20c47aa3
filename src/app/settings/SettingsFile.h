#ifndef CAVERNWRIGHT_SETTINGSFILE_H
#define CAVERNWRIGHT_SETTINGSFILE_H

#include "PlayerFile.h"
#include "PlayerSettings.h"

#include <ostream>
#include <string>

// The player's settings on the disk: settings.txt in the game's settings folder, kept as every
// player's file is (PlayerFile). Read once when the game starts; written only when the player
// changes a setting. Nothing here stops the game: a file that cannot be trusted is set aside
// (settings.txt.bad, or the next free name) and the defaults are used; one that cannot be set
// aside is not written over, and the session's settings are not remembered; a folder that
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
    // Moves an untrusted file out of the way and says so; one left in place is not written
    // over.
    void setAside(const std::string& why);

    std::string m_folder;
    PlayerFile m_file;
    std::ostream& m_complaints;
    bool m_complainedOfSaving = false;
    // An untrusted file stayed in place: it is the player's, not ours to replace.
    bool m_keepsUntrustedFile = false;
};

#endif
