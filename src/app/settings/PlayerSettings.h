#ifndef CAVERNWRIGHT_PLAYERSETTINGS_H
#define CAVERNWRIGHT_PLAYERSETTINGS_H

#include "Languages.h"

#include <optional>
#include <string>
#include <vector>

// How the player likes the game shown and heard: the window's scale, full screen or not, the
// sound muted or not, and the language the game speaks. Kept between sessions as a short text
// file, a version line and one line per setting:
//     cavernwright-settings 1
//     scale 3            (1 to 8, or auto: the largest that fits the desktop)
//     fullscreen off     (on or off)
//     mute off           (on or off)
//     language en        (pt or en; written only once the player has chosen)
// A missing setting keeps its default; a line of a setting this version does not know, or of a
// language it does not speak, is ignored (and told), as an older game ignores the language.
class PlayerSettings
{
public:
    // The version this game writes and reads.
    static constexpr unsigned int Version = 1;

    // What a settings text holds, and whether it can be trusted.
    struct Reading
    {
        enum Verdict
        {
            Trusted,       // read; settings hold it
            Garbled,       // not a settings text, or a known setting with a value out of place
            FutureVersion, // written by a later version of the game
        };
        Verdict verdict = Trusted;
        // Why the text was not trusted, for the player.
        std::string why;
        // Lines of settings this version does not know, ignored.
        std::vector<std::string> unknownLines;
    };

    // The window's scale; none: the largest that fits the desktop.
    std::optional<unsigned int> scale;
    bool fullscreen = false;
    bool muted = false;
    // The language the player chose; none before any choice, when the game speaks Portuguese.
    std::optional<LANGUAGE> language;

    // The text of the file.
    std::string format() const;

    // Reads a settings text into into (left at the defaults unless the text is trusted).
    static Reading parse(const std::string& text, PlayerSettings& into);

    bool operator==(const PlayerSettings& other) const;
    bool operator!=(const PlayerSettings& other) const { return !(*this == other); }
};

#endif
