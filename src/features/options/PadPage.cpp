/*
 * Lays out the page's title, the pads plugged in, two lines for each control and a help line. The
 * wording is set in refresh(), which the constructor runs once with no pads, so a later change of
 * pads, language or keys shows after refresh() runs again. draw() and texts() work on what it
 * left. padLine() is static and touches nothing of the page.
 */
#include "PadPage.h"

#include "GameText.h"
#include "Gamepads.h"
#include "Input.h"
#include "Language.h"

#include <cmath>

namespace
{
constexpr float Margin = 40.f;
constexpr float TitleCentre = 34.f;
constexpr float PadsTop = 72.f;
constexpr float FirstRowTop = 106.f;
constexpr float RowHeight = 37.f;
// The second line of a row starts 17 under its first, within the 37 of RowHeight. Nine rows fit
// above the help: the ninth starts at 106 + 8 * 37 = 402 and its second line at 419, while a
// tenth's second line, at 456, would run into HelpTop.
constexpr float WhatItDoes = 17.f;
constexpr float HelpTop = 462.f;
// A pad's name longer than this is cut, so that it keeps to the window.
constexpr std::size_t LongestName = 32;

const sf::Color ControlColour(250, 200, 90);
const sf::Color QuietColour(200, 190, 170);

// SFML reads a plain std::string in the current locale's encoding, which would spoil the accents
// of these UTF-8 texts.
sf::String fromUtf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

// Measures the text as it stands, so the string must be set first. Rounding keeps the glyphs on
// whole pixels, where they are not blurred.
void centre(sf::Text& text, float width, float top)
{
    text.setPosition(std::round((width - text.getLocalBounds().width) / 2.f), top);
}
} // namespace

PadPage::PadPage(const sf::Font& font, sf::Vector2u windowSize)
    : m_font(font), m_width(static_cast<float>(windowSize.x))
{
    GameText::style(m_title, font, 32);
    GameText::style(m_pads, font, 16);
    GameText::style(m_help, font, 16);
    m_help.setFillColor(QuietColour);
    refresh({});
}

std::string PadPage::padLine(const std::vector<std::string>& padNames)
{
    // TRANSLATORS: %s is the key that shows the page of the pads, V unless the player changed
    // it; Y is the pad's button.
    const std::string open =
        Language::tr("%s ou Y: botões", {Input::bindings().firstLabel(WATCH_BEST_RUN)});
    if (padNames.empty())
        return Language::tr("Nenhum controle") + "   (" + open + ")";
    // TRANSLATORS: %s is the name of the pad plugged in.
    return Language::tr("Controle: %s", {padNames.front().substr(0, LongestName)}) + "   (" + open +
           ")";
}

void PadPage::refresh(const std::vector<std::string>& padNames)
{
    GameText::setCentred(m_title, Language::tr("Controle"));
    m_title.setPosition(std::round(m_width / 2.f), TitleCentre);
    std::string pads = padNames.empty() ? Language::tr("Nenhum controle conectado") : "";
    for (const std::string& name : padNames)
        pads += (pads.empty() ? "" : ", ") + name.substr(0, LongestName);
    m_pads.setString(fromUtf8(pads));
    centre(m_pads, m_width, PadsTop);

    const std::vector<PadMappingRow>& mapping = Gamepads::mapping();
    // The two lists stay as long as the mapping and share its index, which texts() relies on.
    m_controls.resize(mapping.size());
    m_does.resize(mapping.size());
    for (std::size_t row = 0; row < mapping.size(); ++row)
    {
        const float top = FirstRowTop + static_cast<float>(row) * RowHeight;
        GameText::style(m_controls[row], m_font, 16);
        m_controls[row].setFillColor(ControlColour);
        m_controls[row].setString(fromUtf8(Language::tr(mapping[row].control)));
        m_controls[row].setPosition(Margin, top);
        GameText::style(m_does[row], m_font, 16);
        m_does[row].setString(fromUtf8(Language::tr(mapping[row].does)));
        m_does[row].setPosition(Margin + 12.f, top + WhatItDoes);
    }
    m_help.setString(fromUtf8(Language::tr("%s, Y ou Esc: voltar às opções",
                                           {Input::bindings().firstLabel(WATCH_BEST_RUN)})));
    centre(m_help, m_width, HelpTop);
}

void PadPage::draw(sf::RenderTarget& target) const
{
    for (const sf::Text* text : texts())
        target.draw(*text);
}

std::vector<const sf::Text*> PadPage::texts() const
{
    std::vector<const sf::Text*> all{&m_title, &m_pads, &m_help};
    for (std::size_t row = 0; row < m_controls.size(); ++row)
    {
        all.push_back(&m_controls[row]);
        all.push_back(&m_does[row]);
    }
    return all;
}
