#ifndef CAVERNWRIGHT_DISPLAYPROBE_H
#define CAVERNWRIGHT_DISPLAYPROBE_H

#include <string>

// Looks for the graphical display the game window opens on. SFML ends the whole process
// without a word when a window is created where no display answers, so the game asks first
// and can say why it cannot start.
class DisplayProbe
{
public:
    // The display the window opens on, as the DISPLAY variable names it; empty when unset.
    static std::string displayName();

    // Whether that display answers: a connection to it opens (and is closed again at once).
    static bool isReachable();
};

#endif
