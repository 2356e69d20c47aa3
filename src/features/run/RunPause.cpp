#include "RunPause.h"

#include "GameText.h"
#include "Input.h"
#include "Language.h"

RunPause::RunPause(const sf::Font& font, sf::Vector2u windowSize)
{
    sf::Vector2f size(windowSize);
    m_shade.setSize(size);
    m_shade.setFillColor(sf::Color(0, 0, 0, 160));
    GameText::style(m_text, font, 40);
    m_text.setPosition(size / 2.f);
    GameText::style(m_hint, font, 16);
    m_hint.setPosition(size.x / 2.f, size.y / 2.f + 40.f);
    GameText::style(m_padLost, font, 16);
    m_padLost.setPosition(size.x / 2.f, size.y / 2.f - 40.f);
    relabel();
}

void RunPause::relabel()
{
    GameText::setCentred(m_text, Language::tr("Pausado"));
    GameText::setCentred(m_padLost, Language::tr("Controle desconectado"));
    nameTheKey();
}

bool RunPause::update(bool running)
{
    // The key is watched in every state, so that a press in the menu or on the game-over
    // screen is not taken as a new one when a run begins.
    bool toggle = Input::wasPressed(PAUSE);
    if (!running)
    {
        m_byPlayer = false;
        Input::forgivePadLoss();
    }
    else if (toggle && Input::hasFocus())
    {
        m_byPlayer = !m_byPlayer;
        // A key pressed during the pause must not walk or shoot on its own afterwards: every
        // key still down waits for a new press.
        if (!m_byPlayer)
            Input::forgetHeldKeys();
        else
            nameTheKey();
    }

    if (Input::isPadLost() && !m_padWasLost)
        nameTheKey();
    m_padWasLost = Input::isPadLost();
    m_paused = running && (m_byPlayer || !Input::hasFocus());
    return m_paused;
}

void RunPause::nameTheKey()
{
    // TRANSLATORS: %s is the key that ends the player's pause, e.g. Esc.
    GameText::setCentred(m_hint, Language::tr("%s para continuar", {Input::bindings().firstLabel(PAUSE)}));
}

void RunPause::draw(sf::RenderTarget& window, const sf::View& worldView) const
{
    // The overlay belongs to the window, not to the world: it is drawn without the camera.
    window.setView(window.getDefaultView());
    window.draw(m_shade);
    window.draw(m_text);
    if (m_byPlayer || Input::isPadLost())
        window.draw(m_hint);
    if (Input::isPadLost())
        window.draw(m_padLost);
    window.setView(worldView);
}
