#ifndef CAVERNWRIGHT_MENUPICTURES_H
#define CAVERNWRIGHT_MENUPICTURES_H

#include <SFML/Graphics.hpp>

#include <string>

// The menu's still pictures: the title in its upper part, and the controls (the keys', or the
// pad's while one is plugged in) in its lower part, low enough to leave the class card its three lines, with their words in the language
// spoken.
class MenuPictures
{
public:
    // Places both in a window of windowSize.
    explicit MenuPictures(sf::Vector2u windowSize);

    // Shows the controls picture again in the language spoken now.
    void relabel();

    // Draws the title and the picture of the keys, or of the pad's buttons while a pad is
    // plugged in.
    void draw(sf::RenderTarget& target, bool padPlugged = false) const;

    // The picture of the keys, as the menu shows it.
    const sf::Sprite& getControls() const { return m_controls; }

    // The picture of the pad's buttons, in the same place.
    const sf::Sprite& getPadControls() const { return m_padControls; }

private:
    // Gives sprite the picture at inTree (a path in the asset tree, through the texture
    // registry), with the picture's centre at (x, y) of the window.
    static void place(sf::Sprite& sprite, const std::string& inTree, unsigned x, unsigned y);

    sf::Vector2u m_windowSize;
    sf::Sprite m_title;
    sf::Sprite m_controls;
    sf::Sprite m_padControls;
};

#endif
