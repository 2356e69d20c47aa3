#include "ClassCard.h"

#include "GameText.h"
#include "Hero.h"
#include "Input.h"
#include "Language.h"

#include <cmath>

namespace
{
constexpr unsigned int CardSize = 16;

// The best-run line's top, below the class line's.
constexpr float BestRunLineOffset = 15.f;

// The space between the name and the numbers, in pixels.
constexpr float NameGap = 12.f;

const sf::Color NameColour(250, 200, 90);
const sf::Color BestRunColour(200, 190, 170);

// The line under the best run: its key, or why there is nothing to watch.
std::string watchLine(Watchable recording)
{
    switch (recording)
    {
    case Watchable::Yes:
        // TRANSLATORS: %s is the key that plays the recording of the class's best run.
        return Language::tr("%s: ver o recorde", {Input::bindings().firstLabel(WATCH_BEST_RUN)});
    case Watchable::OtherVersion:
        return Language::tr("gravação de outra versão");
    case Watchable::Damaged:
        return Language::tr("gravação danificada");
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

void ClassCard::show(HERO_CLASS heroClass, const std::string& bestRun, Watchable recording)
{
    GameText::setWords(m_name, Language::tr(HeroClasses[heroClass].name));
    GameText::setWords(m_numbers, numbersOf(heroClass));

    // Name and numbers make one line, centred as a whole.
    float nameWidth = m_name.getLocalBounds().width;
    float lineWidth = nameWidth + NameGap + m_numbers.getLocalBounds().width;
    float left = std::round((m_width - lineWidth) / 2.f);
    m_name.setPosition(left, m_top);
    m_numbers.setPosition(left + nameWidth + NameGap, m_top);

    GameText::setWords(m_bestRun, bestRun);
    m_bestRun.setPosition(std::round((m_width - m_bestRun.getLocalBounds().width) / 2.f),
                         m_top + BestRunLineOffset);

    GameText::setWords(m_watch, watchLine(recording));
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
    const std::string shots = Language::decimal(1.0 / hero.getAttackCooldown());
    const std::string rate =
        // TRANSLATORS: how often the class shoots: once a second, or %s times.
        shots == "1" ? Language::tr("%s tiro/s", {shots}) : Language::tr("%s tiros/s", {shots});
    // TRANSLATORS: the class's damage, defence, hit points and speed, then how often it shoots;
    // the line shares the menu's 500 pixels with the class's name: keep the words short.
    return Language::tr("dano %s  def %s  vida %s  vel %s  %s",
                        {Language::decimal(hero.getBaseDmg()), Language::decimal(hero.getBaseDef()),
                         Language::decimal(hero.getMaxHP()), Language::decimal(hero.getBaseSpd()),
                         rate});
}
