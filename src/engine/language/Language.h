#ifndef CAVERNWRIGHT_LANGUAGE_H
#define CAVERNWRIGHT_LANGUAGE_H

#include "Languages.h"

#include <initializer_list>
#include <ostream>
#include <string>

// The language the game speaks, for the whole process: every text a player reads, on the
// screen and in the game's own messages, asks for its words here. The game's texts are written
// in Portuguese and are the keys of every other language's catalogue (po/<code>.po, compiled
// into the asset tree as locale/<code>/LC_MESSAGES/cavernwright.mo). The language is the
// player's choice, from the command line or the settings, never the system's locale; a player
// who does not choose gets Portuguese.
class Language
{
public:
    // Speaks language from now on, reading its catalogue from the asset tree. A catalogue that
    // cannot be read is said in one line on complaints, and the game goes on in Portuguese;
    // the player's choice is kept all the same. What is on the screen already keeps its words
    // until it is set again.
    static void choose(LANGUAGE language, std::ostream& complaints);

    // The language the player chose; Portuguese until a choice is made.
    static LANGUAGE chosen();

    // The language the texts are in: the chosen one, or Portuguese when its catalogue could
    // not be read.
    static LANGUAGE spoken();

    // One of the game's texts in the language spoken, in UTF-8. id is the Portuguese text,
    // and each %s in it (or in its translation) takes the next of values, %1$s to %9$s the
    // one of that number, and %% is a percent sign; a placeholder without its value is left
    // out.
    static std::string tr(const char* id, std::initializer_list<std::string> values = {});

    // Marks a text kept in a table, so that the catalogues carry it, and returns it as it is:
    // it is translated with tr where it is shown.
    static constexpr const char* trLater(const char* id) { return id; }

    // A number as the language spoken writes it: at most two decimals, without trailing zeros,
    // with its decimal mark ("62,5" in Portuguese, "62.5" in English).
    static std::string decimal(double value);

    // The place in the asset tree of a picture with words, in the language spoken: the
    // Portuguese picture is named as given, another language's has the language's code before
    // the extension ("sprites/ui/spr_controls_en.png").
    static std::string picture(const std::string& inTree);

    // The place in the asset tree of a language's catalogue.
    static std::string catalogueOf(LANGUAGE language);
};

#endif
