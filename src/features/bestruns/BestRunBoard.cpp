#include "BestRunBoard.h"

#include "BestRunText.h"
#include "GameText.h"
#include "Language.h"

#include <ctime>
#include <string>

namespace
{
// The game-over screen's four lines stand at 130, 210, 290 and 370 pixels from its top, 40
// pixels high: these two go above the first and below the last.
constexpr float NewBestRunY = 62.f;
constexpr float SeedY = 440.f;
constexpr unsigned int LineSize = 24;
const sf::Color NewBestRunColour(250, 200, 90);
// A warmer red: the record is the player's, the loss of it the game's news.
const sf::Color UnsavedBestRunColour(235, 110, 80);
} // namespace

BestRunBoard::BestRunBoard(const std::string& folder) : m_table(folder)
{
}

void BestRunBoard::load(const sf::Font& font)
{
    GameText::style(m_newBestRunText, font, LineSize);
    GameText::style(m_seedText, font, LineSize);
    m_seedText.setFillColor(sf::Color(200, 190, 170));
    relabel();
}

void BestRunBoard::relabel()
{
    GameText::setCentred(m_newBestRunText, m_newBestRunSaved ? Language::tr("Novo recorde!")
                                                             : Language::tr("Recorde não salvo"));
    m_newBestRunText.setFillColor(m_newBestRunSaved ? NewBestRunColour : UnsavedBestRunColour);
    GameText::setCentred(m_seedText, Language::tr("Semente %s", {std::to_string(m_seed)}));
}

std::string BestRunBoard::bestRunLine(HERO_CLASS heroClass) const
{
    const std::optional<BestRun>& best = m_table.best(heroClass);
    if (!best)
        return "";
    const std::string floor = std::to_string(best->floor), kills = std::to_string(best->kills);
    const std::string line = best->kills == 1
                                 ? Language::tr("Recorde: andar %s, %s inimigo", {floor, kills})
                                 : Language::tr("Recorde: andar %s, %s inimigos", {floor, kills});
    // TRANSLATORS: %s is the menu's line of a best run that could not be stored.
    return m_table.isSaved(heroClass) ? line : Language::tr("%s (não salvo)", {line});
}

void BestRunBoard::finishRun(HERO_CLASS heroClass, int floor, int kills, std::uint32_t seed,
                           const sf::View& view)
{
    m_newBestRun =
        m_table.submit(heroClass, {floor, kills, BestRunText::dateOf(std::time(nullptr)), seed});
    m_newBestRunSaved = !m_newBestRun || m_table.isSaved(heroClass);
    placeLines(seed, view);
}

void BestRunBoard::showWatchedRun(std::uint32_t seed, const sf::View& view)
{
    // A run watched again is no new run: it neither counts nor tells of a record.
    m_newBestRun = false;
    m_newBestRunSaved = true;
    placeLines(seed, view);
}

void BestRunBoard::placeLines(std::uint32_t seed, const sf::View& view)
{
    m_seed = seed;
    relabel();
    sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    float middle = corner.x + view.getSize().x / 2.f;
    m_newBestRunText.setPosition(middle, corner.y + NewBestRunY);
    m_seedText.setPosition(middle, corner.y + SeedY);
}

void BestRunBoard::drawGameOver(sf::RenderTarget& target) const
{
    if (m_newBestRun)
        target.draw(m_newBestRunText);
    target.draw(m_seedText);
}
