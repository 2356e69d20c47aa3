#ifndef CAVERNWRIGHT_WINDOWCAPTURE_H
#define CAVERNWRIGHT_WINDOWCAPTURE_H

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

// What the window shows now (drawn but not yet displayed), pixel by pixel.
inline sf::Image capture(const sf::RenderWindow& window)
{
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

#endif
