#include "SoundSwitch.h"

#include "AudioDevice.h"
#include "GameText.h"
#include "Input.h"

#include <SFML/Audio/Listener.hpp>

SoundSwitch::SoundSwitch(const sf::Font& font, sf::Vector2u windowSize)
{
    GameText::styleOutlined(m_notice, font, 16);
    GameText::setCentred(m_notice, "Som desligado");
    m_notice.setPosition(static_cast<float>(windowSize.x) / 2.f,
                         static_cast<float>(windowSize.y) - 17.f);
}

SoundSwitch::~SoundSwitch()
{
    setMuted(false);
}

void SoundSwitch::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed && Input::isKeyFor(event.key, MUTE))
        setMuted(!m_muted);
}

void SoundSwitch::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    // Without a sound card there is nothing to turn down: the notice still tells the choice.
    if (!AudioDevice::isOpen())
        return;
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
