#ifndef CAVERNWRIGHT_SCREENCONTROL_H
#define CAVERNWRIGHT_SCREENCONTROL_H

// How the world fills the full screen: at the largest whole scale that fits, every pixel a
// sharp square, with black bars around (Sharp), or as high as the screen (Fill), each pixel
// within one screen pixel of the same size as every other.
enum class ScreenFit
{
    Sharp,
    Fill
};

// What the player may change of how the game is shown, from the options: the window's
// scale, the full screen, and how the world fills it. Whoever shows the game's frames answers
// it; the change is made at once.
class ScreenControl
{
public:
    virtual ~ScreenControl() = default;

    // The window's scale (kept while the full screen is on).
    virtual unsigned int scale() const = 0;

    // One scale larger or smaller, as the scale keys step it: from 1 up to what fits the
    // desktop.
    virtual void stepScale(bool up) = 0;

    // Whether the world is on the full screen, and the switch between it and the window.
    virtual bool isFullscreen() const = 0;
    virtual void toggleFullscreen() = 0;

    // How the world fills the full screen.
    virtual ScreenFit fit() const = 0;
    virtual void setFit(ScreenFit fit) = 0;
};

#endif
