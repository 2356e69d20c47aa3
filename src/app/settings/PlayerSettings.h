#ifndef CAVERNWRIGHT_PLAYERSETTINGS_H
#define CAVERNWRIGHT_PLAYERSETTINGS_H

#include "KeyBindings.h"
#include "ScreenControl.h"
#include "Languages.h"

#include <optional>
#include <string>
#include <vector>

// How the player likes the game shown, heard and played: the window's scale, full screen or
// not, the sound muted or not, the music's and the effects' volumes, how the world fills the
// full screen, the keys, and the language the game speaks. Kept between sessions as a short
// text file, a version line and one line per setting:
//     cavernwright-settings 1
//     scale 3            (1 to 8, or auto: the largest that fits the desktop)
//     fullscreen off     (on or off)
//     mute off           (on or off)
//     music 80           (0 to 100, in percent of the game's mix)
//     effects 60         (0 to 100)
//     fit sharp          (sharp: the largest whole scale; fill: as high as the screen)
//     language en        (pt or en; written only once the player has chosen)
//     key walk-up W Up   (an action's keys, by SFML's names, for each action whose keys the
//                         player changed; the others keep their defaults)
// A missing setting keeps its default; a line of a setting this version does not know, or of a
// language it does not speak, is ignored (and told), so a game that knows fewer settings reads
// the file all the same. A key line that cannot be kept (an action or a key without a name, a
// key that would do two things in one screen) is ignored and told too, and its action keeps
// its default keys: an older game ignores these lines, so the version stays 1.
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
        // Key lines that were ignored, and why, for the player.
        struct IgnoredLine
        {
            std::string line;
            std::string why;
        };
        std::vector<IgnoredLine> ignoredKeyLines;
    };

    // The window's scale; none: the largest that fits the desktop.
    std::optional<unsigned int> scale;
    bool fullscreen = false;
    bool muted = false;
    // The volumes in percent of the levels of the game's mix.
    unsigned int musicVolume = 100;
    unsigned int effectsVolume = 100;
    ScreenFit fit = ScreenFit::Sharp;
    KeyBindings keys;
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
