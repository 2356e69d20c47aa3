#ifndef CAVERNWRIGHT_BESTRUNBOARD_H
#define CAVERNWRIGHT_BESTRUNBOARD_H

#include "HeroClasses.h"
#include "BestRunTable.h"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <string>

// What the game keeps of its runs and tells of them: each class's best run, read when the
// game starts and stored when a run ends, the best-run line of the menu, and on the game-over
// screen the run's seed and, when it beat the class's best run, "Novo recorde!", or
// "Recorde não salvo" when the record could not be stored. The menu marks a record of this
// session that is not stored with " (não salvo)". Every line is in the language spoken.
class BestRunBoard
{
public:
    // The best runs kept in folder (empty: nowhere), which the program names.
    explicit BestRunBoard(const std::string& folder);

    // Prepares the game-over lines.
    void load(const sf::Font& font);

    // Sets the game-over lines in the language spoken now.
    void relabel();

    // The menu's line for a class's best run, in UTF-8; empty before the class's first run.
    std::string bestRunLine(HERO_CLASS heroClass) const;

    // A run has ended on floor with kills: stores it, and sets the game-over lines, placed in
    // the view the game-over screen is drawn in.
    void finishRun(HERO_CLASS heroClass, int floor, int kills, std::uint32_t seed,
                   const sf::View& view);

    // A run played back from its recording has ended: sets the game-over lines without
    // storing anything.
    void showWatchedRun(std::uint32_t seed, const sf::View& view);

    // Draws the game-over lines.
    void drawGameOver(sf::RenderTarget& target) const;

    // Whether the last run beat its class's best run.
    bool isNewBestRun() const { return m_newBestRun; }

    // Whether the last run's record, if it set one, is stored for later sessions.
    bool isNewBestRunSaved() const { return m_newBestRunSaved; }

    // The line above the game-over screen's, drawn only for a new best run: "Novo recorde!", or
    // "Recorde não salvo" when it could not be stored.
    const sf::Text& getNewBestRunText() const { return m_newBestRunText; }

    // The last run's seed ("Semente 1234567").
    const sf::Text& getSeedText() const { return m_seedText; }

    // The store of the best runs.
    const BestRunTable& getTable() const { return m_table; }

private:
    // Places the game-over lines in the view, with the run's seed.
    void placeLines(std::uint32_t seed, const sf::View& view);

    BestRunTable m_table;
    bool m_newBestRun = false;
    bool m_newBestRunSaved = true;
    std::uint32_t m_seed = 0;
    sf::Text m_newBestRunText;
    sf::Text m_seedText;
};

#endif
