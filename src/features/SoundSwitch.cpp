/*
 * Flips the board's mute on a press of M and draws a notice while it is muted. The mute state
 * lives in the board alone, so the notice also follows a change made elsewhere.
 */
#include "SoundSwitch.h"

#include "GameText.h"

SoundSwitch::SoundSwitch(SoundBoard& board) : m_board(board)
{
}

void SoundSwitch::load(const sf::Font& font, sf::Vector2u windowSize)
{
    GameText::styleOutlined(m_notice, font, 16);
    GameText::setCentred(m_notice, "Som desligado");
    // A window of 800 by 600 puts the notice at (400, 583).
    m_notice.setPosition(static_cast<float>(windowSize.x) / 2.f,
                         static_cast<float>(windowSize.y) - 17.f);
}

void SoundSwitch::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::M)
        m_board.setMuted(!m_board.isMuted());
}

void SoundSwitch::draw(sf::RenderTarget& window) const
{
    if (!m_board.isMuted())
        return;
    // A copy: the window's own view changes below.
    const sf::View worldView = window.getView();
    window.setView(window.getDefaultView());
    window.draw(m_notice);
    window.setView(worldView);
}
