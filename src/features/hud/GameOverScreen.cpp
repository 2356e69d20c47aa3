/*
 * Keeps four centred lines of text ready for the end of a run. The constructor styles them and
 * relabel sets the words that need no run numbers; update fills in the numbers and moves all four
 * to the camera's view, so it has to run before draw for them to be in place.
 */
#include "GameOverScreen.h"

#include "GameText.h"
#include "Input.h"
#include "Language.h"

#include <string>

GameOverScreen::GameOverScreen(const sf::Font& font)
{
    for (sf::Text* line : {&m_title, &m_restart, &m_kills, &m_floor})
        GameText::style(*line, font, 40);
    relabel();
}

void GameOverScreen::relabel()
{
    GameText::setCentred(m_title, Language::tr("Fim de jogo"));
    nameTheKey();
}

void GameOverScreen::nameTheKey()
{
    // TRANSLATORS: %s is the key that goes back to the menu, e.g. R.
    GameText::setCentred(m_restart, Language::tr("Aperte %s", {Input::bindings().firstLabel(RESTART)}));
}

void GameOverScreen::update(const sf::View& view, int kills, int floor)
{
    sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    float middle = corner.x + 250;
    m_title.setPosition(middle, corner.y + 130);
    // Read from the bindings at each update, so a key changed since shows without a relabel.
    nameTheKey();
    m_restart.setPosition(middle, corner.y + 210);
    GameText::setCentred(m_kills, Language::tr("Inimigos mortos: %s", {std::to_string(kills)}));
    m_kills.setPosition(middle, corner.y + 290);
    GameText::setCentred(m_floor, Language::tr("Andar final: %s", {std::to_string(floor)}));
    m_floor.setPosition(middle, corner.y + 370);
}

void GameOverScreen::draw(sf::RenderTarget& target) const
{
    target.draw(m_title);
    target.draw(m_restart);
    target.draw(m_kills);
    target.draw(m_floor);
}
