/*
 * Lists the rebindable actions with their keys and lets the player change them. m_actions,
 * m_labels and m_values share their row indices, with one more row at the end for the reset, and
 * m_first is the top of the stretch of rows that refresh, draw and texts work on. choose starts
 * the wait for a key and takeKey ends it; neither rewrites the row, so a refresh has to follow for
 * the change to be seen.
 */
#include "KeyRows.h"

#include "GameText.h"
#include "Input.h"
#include "Language.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned int RowSize = 16;

const sf::Color ChosenColour(250, 200, 90);

// The rows' names, shorter than the bindings' own and with their accents, so that a name and
// three keys fit one row of the 500-pixel world. An action the player may rebind that is not
// here is named as the bindings name it.
struct RowName
{
    GAME_ACTION action;
    const char* name;
};
const RowName RowNames[] = {
    {DRINK_HEALTH, Language::trLater("Poção de vida")},
    {DRINK_DAMAGE, Language::trLater("Poção de dano")},
    {DRINK_DEFENSE, Language::trLater("Poção de defesa")},
    {DRINK_SPEED, Language::trLater("Poção de velocidade")},
    {PAUSE, Language::trLater("Pausar")},
    {RESTART, Language::trLater("Voltar ao menu")},
    {MUTE, Language::trLater("Som liga/desliga")},
};

sf::String fromUtf8(const std::string& text)
{
    // sf::String made directly from a std::string reads it by the locale's encoding, which would
    // spoil the accents, so the bytes are decoded as UTF-8 here.
    return sf::String::fromUtf8(text.begin(), text.end());
}

std::string nameOf(GAME_ACTION action)
{
    for (const RowName& row : RowNames)
        if (row.action == action)
            return Language::tr(row.name);
    return KeyBindings::actionName(action);
}
} // namespace

std::string KeyRows::keysText(GAME_ACTION action)
{
    std::vector<std::string> labels;
    for (const KeyChord& chord : Input::bindings().keysOf(action))
    {
        const std::string label = KeyBindings::label(chord);
        // Different chords can share a label; only the first of them is kept, in the bindings'
        // order.
        if (std::find(labels.begin(), labels.end(), label) == labels.end())
            labels.push_back(label);
    }
    std::string keys;
    // Joins from the left: Esc, P and M give "Esc", then "Esc ou P", then "Esc ou P ou M". An
    // action without keys gives an empty string.
    for (const std::string& label : labels)
        keys = keys.empty() ? label : Language::tr("%s ou %s", {keys, label});
    return keys;
}

KeyRows::KeyRows(const sf::Font& font, float left, float right, float top, float rowHeight)
    : m_right(right), m_top(top), m_rowHeight(rowHeight)
{
    for (int action = 0; action < GameActionCount; ++action)
        if (KeyBindings::isRebindable(static_cast<GAME_ACTION>(action)))
            m_actions.push_back(static_cast<GAME_ACTION>(action));
    m_labels.resize(m_actions.size() + 1);
    m_values.resize(m_actions.size() + 1);
    for (std::size_t row = 0; row < m_labels.size(); ++row)
    {
        GameText::style(m_labels[row], font, RowSize);
        GameText::style(m_values[row], font, RowSize);
        // Only the x given here lasts: scrollToChosen reads it back and sets the height of each
        // row in sight.
        m_labels[row].setPosition(left, top);
    }
    scrollToChosen();
    relabel();
}

void KeyRows::relabel()
{
    for (std::size_t row = 0; row < m_labels.size(); ++row)
        m_labels[row].setString(fromUtf8(
            row < m_actions.size() ? nameOf(m_actions[row]) : Language::tr("Restaurar teclas")));
    // Writes the keys in sight with no row marked; the mark comes back when the caller refreshes
    // with chosenHere true.
    refresh(false);
}

bool KeyRows::actionOf(int row, GAME_ACTION& action) const
{
    if (row < 0 || row >= static_cast<int>(m_actions.size()))
        return false;
    action = m_actions[static_cast<std::size_t>(row)];
    return true;
}

void KeyRows::enter(bool fromAbove)
{
    m_chosen = fromAbove ? 0 : count() - 1;
    scrollToChosen();
}

bool KeyRows::move(int rows)
{
    const int next = m_chosen + rows;
    if (next < 0 || next >= count())
        return false;
    m_chosen = next;
    scrollToChosen();
    return true;
}

void KeyRows::choose()
{
    GAME_ACTION action;
    // Only the reset row has no action, and it acts at once instead of waiting.
    if (actionOf(m_chosen, action))
        m_waiting = true;
    else
    {
        Input::bindings().reset();
        m_outcome = Language::tr("Teclas restauradas");
    }
}

void KeyRows::takeKey(const sf::Event::KeyEvent& key)
{
    // The wait ends whatever the key, so after a refusal the player has to choose the row again.
    m_waiting = false;
    GAME_ACTION action;
    // Esc gives up: it stays the pause's only by the defaults, which "Restaurar teclas" gives back.
    if (key.code == sf::Keyboard::Escape || !actionOf(m_chosen, action))
        return;
    // Only the key's code is handed on; modifiers held with it are left out.
    m_outcome = Input::bindings().setKeys(action, {key.code});
}

void KeyRows::refresh(bool chosenHere)
{
    for (int row = m_first; row < std::min(m_first + Shown, count()); ++row)
    {
        const std::size_t i = static_cast<std::size_t>(row);
        const bool chosen = chosenHere && row == m_chosen;
        m_labels[i].setFillColor(chosen ? ChosenColour : sf::Color::White);
        m_values[i].setFillColor(chosen ? ChosenColour : sf::Color::White);
        const std::string keys = i < m_actions.size() ? keysText(m_actions[i]) : "";
        m_values[i].setString(
            fromUtf8(chosen && m_waiting ? Language::tr("Aperte uma tecla") : keys));
        // Right-aligned on the margin.
        m_values[i].setOrigin(std::round(m_values[i].getLocalBounds().width), 0.f);
    }
}

void KeyRows::draw(sf::RenderTarget& target) const
{
    for (int row = m_first; row < std::min(m_first + Shown, count()); ++row)
    {
        target.draw(m_labels[static_cast<std::size_t>(row)]);
        target.draw(m_values[static_cast<std::size_t>(row)]);
    }
}

std::vector<const sf::Text*> KeyRows::texts() const
{
    std::vector<const sf::Text*> shown;
    for (int row = m_first; row < std::min(m_first + Shown, count()); ++row)
    {
        shown.push_back(&m_labels[static_cast<std::size_t>(row)]);
        shown.push_back(&m_values[static_cast<std::size_t>(row)]);
    }
    return shown;
}

void KeyRows::scrollToChosen()
{
    // Moves the room no further than needed. With five rows shown and m_first at 0, choosing row 7
    // gives the bounds 3 and 7, so m_first becomes 3; going back up to row 2 gives 0 and 2, so it
    // becomes 2. Rows 3 to 7 leave it at 3.
    m_first = std::clamp(m_first, std::max(0, m_chosen - Shown + 1), m_chosen);
    for (int row = m_first; row < std::min(m_first + Shown, count()); ++row)
    {
        const float top = m_top + static_cast<float>(row - m_first) * m_rowHeight;
        const std::size_t i = static_cast<std::size_t>(row);
        m_labels[i].setPosition(m_labels[i].getPosition().x, top);
        // Rows out of sight keep their old places, so whatever draws them has to keep to this same
        // range.
        m_values[i].setPosition(m_right, top);
    }
}
