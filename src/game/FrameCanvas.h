#ifndef CAVERNWRIGHT_FRAMECANVAS_H
#define CAVERNWRIGHT_FRAMECANVAS_H

#include "ScreenControl.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

// Where the game draws its frames when it does not draw straight into its window: a target
// of the world's size (500 x 500), and whoever shows the finished frame on the screen and
// answers the keys of the window itself. The game knows nothing else of how it is shown.
class FrameCanvas
{
public:
    virtual ~FrameCanvas() = default;

    // The target each frame is drawn into, as large as the world's window.
    virtual sf::RenderTarget& target() = 0;

    // Shows the frame just drawn into the target.
    virtual void show() = 0;

    // Takes a window event before the game does. True when the event was one of the window's
    // own keys and is answered: the game never sees it.
    virtual bool takeEvent(const sf::Event& event) = 0;

    // Names the window the frames are shown in, for as long as the game shows them, even if
    // that window is made anew.
    virtual void setTitle(const sf::String& title) = 0;

    // What the options may change of how the frames are shown; none when they are shown one
    // way only.
    virtual ScreenControl* screenControl() { return nullptr; }
};

#endif
