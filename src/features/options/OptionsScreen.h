#ifndef CAVERNWRIGHT_OPTIONSSCREEN_H
#define CAVERNWRIGHT_OPTIONSSCREEN_H

#include "KeyRows.h"
#include "LanguageControl.h"
#include "PadPage.h"
#include "RunSounds.h"
#include "ScreenControl.h"

#include <SFML/Graphics.hpp>

#include <array>
#include <vector>

// The options, opened from the menu with O (the menu's line "O: opções" says so): the music's
// and the effects' volumes, how the world is shown (the window's scale, the full screen and
// how it fills the screen), the language, the keys, and the way back. Up and Down choose a
// row, Left and Right change its value, Return chooses, Esc goes back to the menu. Every change
// is made at once, by the sounds, by the window, by the game's language and by the key
// bindings, and the settings keep it.
class OptionsScreen
{
public:
    // The rows the player can choose, top to bottom.
    enum Row
    {
        MUSIC_VOLUME,
        EFFECTS_VOLUME,
        WINDOW_SCALE,
        FULL_SCREEN,
        SCREEN_FIT,
        // Português or English, each language by its own name.
        SPOKEN_LANGUAGE,
        // The rows of the player's own keys, under the heading "Teclas" and the fixed keys:
        // a list of its own (KeyRows), which Up and Down go through before they leave it.
        KEYS,
        BACK,
        ROW_COUNT
    };

    // A volume changes by this much a step, in percent.
    static constexpr int VolumeStep = 10;

    // The screen in a window of windowSize, in font. It changes the volumes of sounds, what
    // screen answers (none: the screen's rows show "-" and change nothing) and the language
    // through language (none: the row shows the language spoken and changes nothing); all
    // must outlive it.
    OptionsScreen(const sf::Font& font, sf::Vector2u windowSize, RunSounds& sounds,
                  ScreenControl* screen, LanguageControl* language);

    // Takes a pad's press of action in the menu: Y (WATCH_BEST_RUN, as V on the keyboard)
    // opens and closes the page of the pads while the options are open. True when taken.
    bool takePadPress(GAME_ACTION action);

    // Whether the page of the pads is shown in place of the rows.
    bool isPadPageOpen() const { return m_open && m_padPageOpen; }

    // The line under the way back that names the pad plugged in.
    const sf::Text& getPadLine() const { return m_padLine; }

    // Takes a key press of the menu. Closed, it takes only O, which opens it on the first row;
    // open, every key press is its own. True when the press was taken.
    bool takeEvent(const sf::Event& event);

    // Whether the options are shown instead of the menu.
    bool isOpen() const { return m_open; }

    // The row chosen now.
    Row selected() const { return m_selected; }

    // Draws the options when open, else the menu's line that tells their key.
    void draw(sf::RenderTarget& target);

    // A volume one step up or down, to the next multiple of the step, within 0 and 100.
    static int steppedVolume(int percent, bool up);

    // The rows of the player's own keys.
    const KeyRows& keyRows() const { return m_keyRows; }

    // Whether a key press is awaited for an action: it is then the options', whatever it is.
    bool isWaitingForKey() const { return m_open && m_keyRows.isWaiting(); }

    // The line under the rows: how to use them, or what the last choice of a key came to.
    const sf::Text& getHelp() const { return m_help; }

    // The name of a row, and its value as shown (empty for KEYS, see keyRows()).
    const sf::Text& getLabel(Row row) const { return m_labels[row]; }
    const sf::Text& getValue(Row row) const { return m_values[row]; }

    // The menu's line that tells how to open the options.
    const sf::Text& getMenuLine() const { return m_menuLine; }

    // Every text the screen shows now, with the menu's line.
    std::vector<const sf::Text*> texts() const;

    // Sets every text again in the language spoken.
    void relabel();

private:
    // Moves the choice one row up or down, round from the last to the first.
    void move(int rows);

    // Changes the chosen row's value one step up or down.
    void change(bool up);

    // Return on the chosen row: back, a switch flipped, or a key row's choice.
    void choose();

    // Writes each value as the sounds and the screen hold it now, which F11 and the scale keys
    // may have changed meanwhile, and marks the chosen row.
    void refresh();

    // Writes the line under the rows, centred.
    void showHelp(const std::string& line, const sf::Color& colour);

    RunSounds& m_sounds;
    ScreenControl* m_screen;
    LanguageControl* m_language;
    float m_width;
    bool m_open = false;
    Row m_selected = MUSIC_VOLUME;
    sf::Text m_title;
    std::array<sf::Text, ROW_COUNT> m_labels;
    std::array<sf::Text, ROW_COUNT> m_values;
    sf::Text m_keysHeading;
    std::vector<sf::Text> m_fixedKeys;
    KeyRows m_keyRows;
    PadPage m_padPage;
    bool m_padPageOpen = false;
    sf::Text m_padLine;
    sf::Text m_help;
    sf::Text m_menuLine;
};

#endif
