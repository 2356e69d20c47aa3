#ifndef CAVERNWRIGHT_DATAFOLDER_H
#define CAVERNWRIGHT_DATAFOLDER_H

#include <string>

// Where the game keeps what it writes for the player's later sessions (the best runs), as the
// XDG base directories place a program's data. The one place that reads XDG_DATA_HOME and
// HOME: main hands the folder to the game.
class DataFolder
{
public:
    // The game's data folder for the given values of XDG_DATA_HOME and HOME (null when
    // unset): $XDG_DATA_HOME/cavernwright when that is an absolute path, else
    // $HOME/.local/share/cavernwright when HOME is; empty when neither is.
    static std::string of(const char* xdgDataHome, const char* home);

    // The game's data folder of this process's environment.
    static std::string fromEnvironment();
};

#endif
