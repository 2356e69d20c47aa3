#include "ClassCard.h"

#include "GameText.h"
#include "Hero.h"
#include "Input.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr unsigned int CardSize = 16;

// The best-run line's top, below the class line's.
constexpr float BestRunLineOffset = 15.f;

// The space between the name and the numbers, in pixels.
constexpr float NameGap = 12.f;

const sf::Color NameColour(250, 200, 90);
const sf::Color BestRunColour(200, 190, 170);

sf::String fromUtf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

// The line under the best run: its key, or why there is nothing to watch.
std::string watchLine(Watchable recording)
{
    switch (recording)
    {
    case Watchable::Yes:
        return Input::bindings().firstLabel(WATCH_BEST_RUN) + ": ver o recorde";
    case Watchable::OtherVersion:
        return "gravação de outra versão";
    case Watchable::Damaged:
        return "gravação danificada";
    case Watchable::NoRecording:
        break;
    }
    return "";
}
} // namespace

ClassCard::ClassCard(const sf::Font& font, float width, float top) : m_width(width), m_top(top)
{
    GameText::style(m_name, font, CardSize);
    m_name.setFillColor(NameColour);
    GameText::style(m_numbers, font, CardSize);
    GameText::style(m_bestRun, font, CardSize);
    m_bestRun.setFillColor(BestRunColour);
    GameText::style(m_watch, font, CardSize);
    m_watch.setFillColor(BestRunColour);
}

void ClassCard::show(HERO_CLASS heroClass, const sf::String& bestRun, Watchable recording)
{
    m_name.setString(fromUtf8(HeroClasses[heroClass].name));
    m_numbers.setString(numbersOf(heroClass));

    // Name and numbers make one line, centred as a whole.
    float nameWidth = m_name.getLocalBounds().width;
    float lineWidth = nameWidth + NameGap + m_numbers.getLocalBounds().width;
    float left = std::round((m_width - lineWidth) / 2.f);
    m_name.setPosition(left, m_top);
    m_numbers.setPosition(left + nameWidth + NameGap, m_top);

    m_bestRun.setString(bestRun);
    m_bestRun.setPosition(std::round((m_width - m_bestRun.getLocalBounds().width) / 2.f),
                         m_top + BestRunLineOffset);

    m_watch.setString(fromUtf8(watchLine(recording)));
    m_watch.setPosition(std::round((m_width - m_watch.getLocalBounds().width) / 2.f),
                        m_top + 2.f * BestRunLineOffset);
}

void ClassCard::draw(sf::RenderTarget& target) const
{
    target.draw(m_name);
    target.draw(m_numbers);
    target.draw(m_bestRun);
    target.draw(m_watch);
}

std::string ClassCard::numbersOf(HERO_CLASS heroClass)
{
    Hero hero;
    hero.applyClassStatistics(heroClass);
    double shotsPerSecond = 1.0 / hero.getAttackCooldown();
    return "dano " + decimal(hero.getBaseDmg()) + "  def " + decimal(hero.getBaseDef()) +
           "  vida " + decimal(hero.getMaxHP()) + "  vel " + decimal(hero.getBaseSpd()) + "  " +
           decimal(shotsPerSecond) + (decimal(shotsPerSecond) == "1" ? " tiro/s" : " tiros/s");
}

std::string ClassCard::decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100.0) / 100.0);
    std::string shown(text);
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    for (char& c : shown)
        if (c == '.')
            c = ',';
    return shown;
}
