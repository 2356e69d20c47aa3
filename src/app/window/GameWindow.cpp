#include "GameWindow.h"

#include "AssetPath.h"
#include "Input.h"
#include "WindowPlacement.h"
#include "WindowName.h"
#include "WindowScale.h"

#include <fstream>

namespace
{
// Gives the window the game's icon, the torch that the desktop menu shows. The icon is only
// decoration: without its file the window keeps the desktop's default icon, and nothing is
// said about it (not even SFML's own complaint on its error stream).
void showGameIcon(sf::RenderWindow& window)
{
    const std::string path = AssetPath::of("icons/64x64.png");
    if (!std::ifstream(path))
        return;
    sf::Image icon;
    if (icon.loadFromFile(path))
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}
} // namespace

GameWindow::GameWindow(sf::Vector2u desktop, unsigned int scale, bool fullscreen)
    : m_desktop(desktop), m_scale(scale < 1 ? 1 : scale), m_fullscreen(fullscreen),
      m_title("Cavernwright", std::locale())
{
    open();
    m_canvas.create(WindowScale::WorldSize, WindowScale::WorldSize);
    // Nearest texels: a pixel of the world stays a block of one colour at every scale.
    m_canvas.setSmooth(false);
    m_frame.setTexture(m_canvas.getTexture(), true);
}

void GameWindow::open()
{
    const sf::ContextSettings settings(0, 0, 0, 1, 1, sf::ContextSettings::Default, false);
    if (m_fullscreen)
        m_window.create(sf::VideoMode(m_desktop.x, m_desktop.y, 32), m_title, sf::Style::Fullscreen,
                        settings);
    else
        m_window.create(
            sf::VideoMode(WindowScale::WorldSize * m_scale, WindowScale::WorldSize * m_scale, 32),
            m_title, sf::Style::Close, settings);
    WindowName::writeOlderName(m_window, m_title);
    showGameIcon(m_window);
    placeOnDesktop();
    // Every key press the window reports is then a real one, which Input relies on.
    m_window.setKeyRepeatEnabled(false);
    m_window.setFramerateLimit(60);
}

void GameWindow::setTitle(const sf::String& title)
{
    m_title = title;
    m_window.setTitle(m_title);
    WindowName::writeOlderName(m_window, m_title);
}

void GameWindow::placeOnDesktop()
{
    if (!m_fullscreen)
        m_window.setPosition(WindowPlacement::centredOnDesktop(m_desktop, m_window.getSize()));
}

unsigned int GameWindow::shownScale() const
{
    return m_fullscreen ? WindowScale::fullScreen(m_window.getSize()) : m_scale;
}

void GameWindow::show()
{
    m_canvas.display();
    const sf::Vector2u size = m_window.getSize();
    const unsigned int scale = shownScale();
    m_window.setView(
        sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
    m_window.clear(sf::Color::Black);
    // Filled when the player asks for it and the fill can be made, else at the whole scale.
    if (!(m_fullscreen && m_fit == ScreenFit::Fill && m_fill.draw(m_canvas.getTexture(), m_window)))
    {
        m_frame.setScale(static_cast<float>(scale), static_cast<float>(scale));
        m_frame.setPosition(sf::Vector2f(WindowScale::centredCorner(size, scale)));
        // Copied as it is: the canvas is opaque, and nothing of the window shows through.
        m_window.draw(m_frame, sf::RenderStates(sf::BlendNone));
    }
    m_window.display();
    if (m_frameListener)
        m_frameListener();
}

bool GameWindow::takeEvent(const sf::Event& event)
{
    if (event.type == sf::Event::TextEntered)
    {
        // A key SFML has no name for (a German keyboard's main +) is known by what it types,
        // which follows its press; a named key's text was answered by its press.
        const bool unnamed = m_lastPressUnnamed;
        m_lastPressUnnamed = false;
        if (!unnamed || (event.text.unicode != '+' && event.text.unicode != '-'))
            return false;
        // The full screen has a scale of its own: there the scale keys do nothing.
        if (!m_fullscreen)
            stepScale(event.text.unicode == '+');
        return true;
    }
    if (event.type != sf::Event::KeyPressed)
        return false;
    m_lastPressUnnamed = event.key.code == sf::Keyboard::Unknown;
    if (isFullscreenKey(event.key))
        toggleFullscreen();
    else if (isScaleUpKey(event.key) || isScaleDownKey(event.key))
    {
        if (!m_fullscreen)
            stepScale(isScaleUpKey(event.key));
    }
    else
        return false;
    return true;
}

void GameWindow::stepScale(bool up)
{
    setScale(up ? WindowScale::steppedUp(m_scale, m_desktop) : WindowScale::steppedDown(m_scale));
}

void GameWindow::toggleFullscreen()
{
    m_fullscreen = !m_fullscreen;
    open();
    // The old window may have had the focus, and the new one may not have it yet: the game
    // takes it as lost until the new window's own events say otherwise.
    Input::setFocus(m_window.hasFocus());
}

void GameWindow::setScale(unsigned int scale)
{
    if (scale == m_scale || scale < 1)
        return;
    m_scale = scale;
    // On the full screen the new scale waits for the window to come back.
    if (m_fullscreen)
        return;
    m_window.setSize(
        sf::Vector2u(WindowScale::WorldSize * m_scale, WindowScale::WorldSize * m_scale));
    placeOnDesktop();
}

bool GameWindow::isFullscreenKey(const sf::Event::KeyEvent& key)
{
    return Input::isKeyFor(key, FULLSCREEN);
}

bool GameWindow::isScaleUpKey(const sf::Event::KeyEvent& key)
{
    return Input::isKeyFor(key, SCALE_UP);
}

bool GameWindow::isScaleDownKey(const sf::Event::KeyEvent& key)
{
    return Input::isKeyFor(key, SCALE_DOWN);
}
