#ifndef CAVERNWRIGHT_CLASSCARD_H
#define CAVERNWRIGHT_CLASSCARD_H

#include "HeroClasses.h"
#include "Recording.h"

#include <SFML/Graphics.hpp>

#include <string>

// The selected class, told under the menu's row of portraits: its name and its numbers, and
// under them the class's best run. The numbers are those a run of the class starts with,
// worked out by the hero itself from the class table, so the menu never disagrees with the
// game.
class ClassCard
{
public:
    // A card in the game's font, centred on a window width wide, the class line's top at top.
    ClassCard(const sf::Font& font, float width, float top);

    // Shows heroClass in the language spoken, with its best-run line (UTF-8) under it (empty
    // before the class's first run), and under that how to watch the best run's recording when
    // it can be watched, or why it cannot.
    void show(HERO_CLASS heroClass, const std::string& bestRun,
              Watchable recording = Watchable::NoRecording);

    // Draws the card.
    void draw(sf::RenderTarget& target) const;

    // The numbers of a class as the menu tells them, in the language spoken: damage, defence,
    // hit points, speed and shots per second.
    static std::string numbersOf(HERO_CLASS heroClass);

    // The class's name.
    const sf::Text& getNameText() const { return m_name; }

    // The class's numbers.
    const sf::Text& getNumbersText() const { return m_numbers; }

    // The class's best run.
    const sf::Text& getBestRunText() const { return m_bestRun; }

    // How to watch the class's best run's recording, or why it cannot be; empty when none is
    // kept.
    const sf::Text& getWatchText() const { return m_watch; }

private:
    sf::Text m_name;
    sf::Text m_numbers;
    sf::Text m_bestRun;
    sf::Text m_watch;
    float m_width = 0.f;
    float m_top = 0.f;
};

#endif
