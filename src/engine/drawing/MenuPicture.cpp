#include "MenuPicture.h"

#include "AssetPath.h"
#include "TextureManager.h"

void MenuPicture::place(sf::Sprite& sprite, const std::string& inTree, unsigned x, unsigned y)
{
    sf::Texture& picture =
        TextureManager::getTexture(TextureManager::addTexture(AssetPath::of(inTree)));
    sprite.setTexture(picture, false);
    // Whole pixels: an odd picture's centre lies half a pixel off, never between texels.
    sprite.setOrigin(static_cast<float>(picture.getSize().x / 2),
                     static_cast<float>(picture.getSize().y / 2));
    sprite.setPosition(static_cast<float>(x), static_cast<float>(y));
}
