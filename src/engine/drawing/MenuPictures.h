#ifndef CAVERNWRIGHT_MENUPICTURES_H
#define CAVERNWRIGHT_MENUPICTURES_H

#include <SFML/Graphics.hpp>

#include <string>

// The menu's two still pictures: the title in its upper part, and the controls in its lower
// part, low enough to leave the class card its three lines, with their words in the language
// spoken.
class MenuPictures
{
public:
    // Places both in a window of windowSize.
    explicit MenuPictures(sf::Vector2u windowSize);

    // Shows the controls picture again in the language spoken now.
    void relabel();

    void draw(sf::RenderTarget& target) const;

    // The picture of the keys, as the menu shows it.
    const sf::Sprite& getControls() const { return m_controls; }

private:
    // Gives sprite the picture at inTree (a path in the asset tree, through the texture
    // registry), with the picture's centre at (x, y) of the window.
    static void place(sf::Sprite& sprite, const std::string& inTree, unsigned x, unsigned y);

    sf::Vector2u m_windowSize;
    sf::Sprite m_title;
    sf::Sprite m_controls;
};

#endif
