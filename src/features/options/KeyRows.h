#ifndef CAVERNWRIGHT_KEYROWS_H
#define CAVERNWRIGHT_KEYROWS_H

#include "GameActions.h"

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

// The options' rows of the player's own keys: one for each action the player may give other
// keys, with the keys it has now, then "Restaurar teclas". They scroll in a room of Shown rows
// that keeps the chosen one in sight. Return on an action waits for a key ("Aperte uma
// tecla"): the next key pressed becomes the action's one key, or is refused with the bindings'
// line; Esc gives up waiting. The keys are changed in Input::bindings(), which the settings
// keep.
class KeyRows
{
public:
    // How many rows the room shows at once.
    static constexpr int Shown = 5;

    // The rows in font, their names from left and their keys up to right, the first one's
    // top at top, one every rowHeight.
    KeyRows(const sf::Font& font, float left, float right, float top, float rowHeight);

    // How many rows there are: the actions, and the reset.
    int count() const { return static_cast<int>(m_labels.size()); }

    // The row chosen now (when the options' choice is in the keys).
    int chosen() const { return m_chosen; }

    // The action of a row; the last row, the reset, has none: false.
    bool actionOf(int row, GAME_ACTION& action) const;

    // The choice comes into the rows: on the first one from above, on the last from below.
    void enter(bool fromAbove);

    // Moves the choice rows up or down; false, with the choice unmoved, when that leaves the
    // rows, for the options to choose the row beyond.
    bool move(int rows);

    // Return on the chosen row: waits for a key, or gives every action its default keys.
    void choose();

    // Whether a key is awaited: every key press is then this class's.
    bool isWaiting() const { return m_waiting; }

    // A key press while waiting: Esc gives up, any other key becomes the action's only key,
    // or the line of why not is kept for the screen.
    void takeKey(const sf::Event::KeyEvent& key);

    // What the last choice came to, for the screen's bottom line: the bindings' refusal,
    // "Teclas restauradas", or empty. It lasts until the next key press.
    const std::string& outcome() const { return m_outcome; }

    // Forgets the outcome, at the next key press.
    void clearOutcome() { m_outcome.clear(); }

    // Writes each row's keys as the bindings hold them now and marks the chosen row, when
    // chosenHere says the options' choice is in the keys.
    void refresh(bool chosenHere);

    // Draws the rows in sight.
    void draw(sf::RenderTarget& target) const;

    // The first row in sight.
    int firstShown() const { return m_first; }

    // The name of a row and its keys as shown.
    const sf::Text& getLabel(int row) const { return m_labels[static_cast<std::size_t>(row)]; }
    const sf::Text& getValue(int row) const { return m_values[static_cast<std::size_t>(row)]; }

    // The texts in sight.
    std::vector<const sf::Text*> texts() const;

    // Sets the rows' names again in the language spoken; the keys follow at the next refresh.
    void relabel();

    // The keys of action as the bindings name them now, each once: "Esc ou P", in the
    // language spoken.
    static std::string keysText(GAME_ACTION action);

private:
    // Scrolls so that the chosen row is in sight, and puts the rows in sight in their places.
    void scrollToChosen();

    std::vector<GAME_ACTION> m_actions;
    std::vector<sf::Text> m_labels;
    std::vector<sf::Text> m_values;
    float m_right;
    float m_top;
    float m_rowHeight;
    int m_chosen = 0;
    int m_first = 0;
    bool m_waiting = false;
    std::string m_outcome;
};

#endif
