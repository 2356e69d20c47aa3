#ifndef CAVERNWRIGHT_RUNRECORDS_H
#define CAVERNWRIGHT_RUNRECORDS_H

#include "HeroClasses.h"
#include "RecordBook.h"

#include <SFML/Graphics.hpp>

#include <cstdint>

// What the game keeps of its runs and tells of them: each class's best run, read when the
// game starts and stored when a run ends, the record line of the menu, and on the game-over
// screen the run's seed and, when it beat the class's record, "Novo recorde!".
class RunRecords
{
public:
    // The records of the folder the environment names (XDG_DATA_HOME or HOME).
    RunRecords();

    // Prepares the game-over lines.
    void load(const sf::Font& font);

    // The menu's line for a class's best run; empty before the class's first run.
    sf::String recordLine(HERO_CLASS heroClass) const;

    // A run has ended on floor with kills: stores it, and sets the game-over lines, placed in
    // the view the game-over screen is drawn in.
    void finishRun(HERO_CLASS heroClass, int floor, int kills, std::uint32_t seed,
                   const sf::View& view);

    // Draws the game-over lines.
    void drawGameOver(sf::RenderTarget& target) const;

    // Whether the last run beat its class's record.
    bool isNewRecord() const { return m_newRecord; }

    // "Novo recorde!", drawn only for a new record.
    const sf::Text& getNewRecordText() const { return m_newRecordText; }

    // The last run's seed ("Semente 1234567").
    const sf::Text& getSeedText() const { return m_seedText; }

    // The store of the records.
    const RecordBook& getBook() const { return m_book; }

private:
    RecordBook m_book;
    bool m_newRecord = false;
    sf::Text m_newRecordText;
    sf::Text m_seedText;
};

#endif
