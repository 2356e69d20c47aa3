#ifndef CAVERNWRIGHT_MENUPICTURE_H
#define CAVERNWRIGHT_MENUPICTURE_H

#include <SFML/Graphics/Sprite.hpp>

#include <string>

// A still picture of the menu (the title, the controls), shown whole around a point.
class MenuPicture
{
public:
    // Gives sprite the picture at inTree (a path in the asset tree, through the texture
    // registry), with the picture's centre at (x, y) of the window.
    static void place(sf::Sprite& sprite, const std::string& inTree, unsigned x, unsigned y);
};

#endif
