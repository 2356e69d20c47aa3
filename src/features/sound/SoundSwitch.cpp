#include "SoundSwitch.h"

#include "GameText.h"
#include "KeyTable.h"
#include "Language.h"

#include <SFML/Audio/Listener.hpp>

SoundSwitch::SoundSwitch(const sf::Font& font, sf::Vector2u windowSize)
{
    GameText::styleOutlined(m_notice, font, 16);
    m_notice.setPosition(static_cast<float>(windowSize.x) / 2.f,
                         static_cast<float>(windowSize.y) - 17.f);
    relabel();
}

void SoundSwitch::relabel()
{
    GameText::setCentred(m_notice, Language::tr("Som desligado"));
}

SoundSwitch::~SoundSwitch()
{
    setMuted(false);
}

void SoundSwitch::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed && isKeyOf(event.key.code, MUTE))
        setMuted(!m_muted);
}

void SoundSwitch::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    if (muted)
    {
        m_volumeFound = sf::Listener::getGlobalVolume();
        sf::Listener::setGlobalVolume(0.f);
    }
    else
        sf::Listener::setGlobalVolume(m_volumeFound);
}

void SoundSwitch::draw(sf::RenderTarget& window) const
{
    if (!m_muted)
        return;
    // A copy: the window's own view changes below.
    const sf::View worldView = window.getView();
    window.setView(window.getDefaultView());
    window.draw(m_notice);
    window.setView(worldView);
}
