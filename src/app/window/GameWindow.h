#ifndef CAVERNWRIGHT_GAMEWINDOW_H
#define CAVERNWRIGHT_GAMEWINDOW_H

#include "FrameCanvas.h"
#include "ScreenControl.h"
#include "ScreenFill.h"

#include <SFML/Graphics.hpp>

#include <functional>

// The game's window on the desktop. The game draws each frame into a 500 x 500 canvas; the
// window shows it at a whole scale k, every pixel of the world (text included) a k x k block of
// one colour, copied with the nearest texel. In a window, k is the player's and the window is
// 500k x 500k, in the middle of the desktop, without a resizable border. On the full screen the
// world takes the largest whole scale that fits, in the middle, with black bars around it; or,
// filled (ScreenFit::Fill), it stands as high as the screen, sharp (ScreenFill).
// The window answers its own keys before the game sees them: F11 and Alt+Return switch between
// window and full screen, + and - (=, the keypad's, or any key that types them) step k within
// what fits the desktop. The options change the same, and the fit, through ScreenControl.
class GameWindow : public FrameCanvas, public ScreenControl
{
public:
    // Opens the window on a desktop of that size, at scale (in a window) or on the full screen.
    GameWindow(sf::Vector2u desktop, unsigned int scale, bool fullscreen);

    // The window itself, whose events the game reads.
    sf::RenderWindow& window() { return m_window; }

    // The 500 x 500 canvas the game draws into.
    sf::RenderTarget& target() override { return m_canvas; }

    // Shows the canvas's frame in the window, then tells the frame listener.
    void show() override;

    // Answers the window's keys: the full-screen switch and the two scale keys, and the + or -
    // typed by a key that SFML cannot name.
    bool takeEvent(const sf::Event& event) override;

    // Names the window, and every window made anew after it.
    void setTitle(const sf::String& title) override;

    // The window itself answers the options.
    ScreenControl* screenControl() override { return this; }

    // Switches between the window and the full screen; everything the game holds stays as it
    // is. The window is made anew, which may take the focus away for a moment: the game then
    // hears that it lost it (and pauses a run) until the new window gets it.
    void toggleFullscreen() override;

    // Gives the window scale (in a window now, or when the full screen is left).
    void setScale(unsigned int scale);

    // One scale up or down, as the scale keys step it.
    void stepScale(bool up) override;

    // The scale of the window (not that of the full screen).
    unsigned int scale() const override { return m_scale; }

    // Whether the world is on the full screen.
    bool isFullscreen() const override { return m_fullscreen; }

    // How the world fills the full screen (in a window it is always shown at its scale).
    ScreenFit fit() const override { return m_fit; }
    void setFit(ScreenFit fit) override { m_fit = fit; }

    // Called after each frame is shown, for whoever keeps what the player changed.
    void setFrameListener(std::function<void()> listener) { m_frameListener = std::move(listener); }

    // Whether a key press is one of the window's own: F11 or Alt+Return, the scale keys.
    static bool isFullscreenKey(const sf::Event::KeyEvent& key);
    static bool isScaleUpKey(const sf::Event::KeyEvent& key);
    static bool isScaleDownKey(const sf::Event::KeyEvent& key);

private:
    // Makes the window in the current mode, with the game's icon and the game's key and frame
    // rate settings (a new window forgets them), in the middle of the desktop.
    void open();

    // Moves a window that is not on the full screen to the middle of the desktop.
    void placeOnDesktop();

    // The scale the world is shown at now.
    unsigned int shownScale() const;

    sf::Vector2u m_desktop;
    unsigned int m_scale;
    bool m_fullscreen;
    ScreenFit m_fit = ScreenFit::Sharp;
    sf::String m_title;
    sf::RenderWindow m_window;
    sf::RenderTexture m_canvas;
    sf::Sprite m_frame;
    ScreenFill m_fill;
    std::function<void()> m_frameListener;
    // The last key pressed had no name, so the text it types tells what it is.
    bool m_lastPressUnnamed = false;
};

#endif
