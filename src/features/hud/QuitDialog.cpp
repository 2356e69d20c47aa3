/*
 * Asks for confirmation before the window is closed. takeEvent switches m_open, and draw reads the
 * same flag to choose between the menu's one-line hint and the shaded question. The constructor
 * fixes places and colours; relabel writes the words with the key names of that moment, so it has
 * to be called again when the language or the keys change.
 */
#include "QuitDialog.h"

#include "GameText.h"
#include "Input.h"
#include "Language.h"

#include <cmath>
#include <string>

namespace
{
const sf::Color BoxColour(20, 16, 14);
const sf::Color EdgeColour(250, 200, 90);
const sf::Color QuietColour(200, 190, 170);

const sf::Color ShadeColour(0, 0, 0, 150);

// The box stands over the row of portraits, clear of the class's line under it.
const sf::Vector2f BoxSize(260.f, 76.f);
constexpr float BoxCentre = 244.f;

// The menu's line, between the title and the row of portraits, on the right of the options'.
constexpr float MenuLineTop = 178.f;
} // namespace

QuitDialog::QuitDialog(const sf::Font& font, sf::Vector2u windowSize)
    : m_width(static_cast<float>(windowSize.x))
{
    const sf::Vector2f centre(std::round(m_width / 2.f), BoxCentre);
    m_shade.setSize(sf::Vector2f(windowSize));
    m_shade.setFillColor(ShadeColour);
    m_box.setSize(BoxSize);
    // With its origin in the middle the box is placed by its centre: 76 high around 244, it runs
    // from 206 to 282, the outline lying outside that.
    m_box.setOrigin(BoxSize / 2.f);
    m_box.setPosition(centre);
    m_box.setFillColor(BoxColour);
    m_box.setOutlineColor(EdgeColour);
    m_box.setOutlineThickness(2.f);

    GameText::style(m_question, font, 32);
    m_question.setPosition(centre.x, centre.y - 12.f);
    GameText::style(m_answers, font, 16);
    m_answers.setFillColor(QuietColour);
    m_answers.setPosition(centre.x, centre.y + 20.f);
    GameText::style(m_menuLine, font, 16);
    m_menuLine.setFillColor(QuietColour);
    relabel();
}

void QuitDialog::relabel()
{
    GameText::setCentred(m_question, Language::tr("Sair?"));
    const std::string quit = Input::bindings().firstLabel(MENU_START),
                      stay = Input::bindings().firstLabel(MENU_BACK);
    GameText::setCentred(m_answers, Language::tr("%s: sair   %s: ficar", {quit, stay}));
    GameText::setWords(m_menuLine, Language::tr("%s: sair", {stay}));
    // Measured after the words are set, as the width depends on them: 500 wide with a line of 60,
    // 333.3 - 30 rounds to 303.
    m_menuLine.setPosition(
        std::round(m_width * 2.f / 3.f - m_menuLine.getLocalBounds().width / 2.f), MenuLineTop);
}

bool QuitDialog::takeEvent(const sf::Event& event, sf::Window& window)
{
    if (event.type != sf::Event::KeyPressed)
        return false;
    if (!m_open)
    {
        m_open = Input::isKeyFor(event.key, MENU_BACK);
        return m_open;
    }
    if (Input::isKeyFor(event.key, MENU_START))
        window.close();
    // Either answer puts the question away; another key leaves it open but still counts as taken,
    // so the menu does not act on it behind the box.
    if (Input::isKeyFor(event.key, MENU_START) || Input::isKeyFor(event.key, MENU_BACK))
        m_open = false;
    return true;
}

void QuitDialog::draw(sf::RenderTarget& target) const
{
    if (!m_open)
        return target.draw(m_menuLine);
    target.draw(m_shade);
    target.draw(m_box);
    target.draw(m_question);
    target.draw(m_answers);
}
