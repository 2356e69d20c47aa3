#include "SoundSwitch.h"

#include "AudioDevice.h"
#include "GameText.h"
#include "Input.h"
#include "Language.h"

#include <SFML/Audio/Listener.hpp>

#include <cmath>

namespace
{
// The notice's box ends this far above the window's bottom edge.
constexpr float BottomMargin = 2.f;
} // namespace

SoundSwitch::SoundSwitch(const sf::Font& font, sf::Vector2u windowSize)
{
    GameText::styleOutlined(m_notice, font, 16);
    m_windowSize = windowSize;
    relabel();
}

void SoundSwitch::relabel()
{
    GameText::setCentred(m_notice, Language::tr("Som desligado"));
    // Its box sits on the window's last rows: between the middle flasks on the HUD's strip and
    // below every line of a run's end; in the menu, whose controls picture reaches the bottom
    // in the middle, in the corner on the right of its last line and under the options' help.
    const sf::FloatRect box = m_notice.getLocalBounds();
    const float middle =
        static_cast<float>(m_windowSize.y) - BottomMargin - std::ceil(box.height / 2.f);
    m_middle = sf::Vector2f(std::round(static_cast<float>(m_windowSize.x) / 2.f), middle);
    m_corner = sf::Vector2f(
        static_cast<float>(m_windowSize.x) - BottomMargin - std::ceil(box.width / 2.f), middle);
    m_notice.setPosition(m_middle);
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

void SoundSwitch::draw(sf::RenderTarget& window, bool inMenu)
{
    m_notice.setPosition(inMenu ? m_corner : m_middle);
    if (!m_muted)
        return;
    // A copy: the window's own view changes below.
    const sf::View worldView = window.getView();
    window.setView(window.getDefaultView());
    window.draw(m_notice);
    window.setView(worldView);
}
