/*
 * Places the menu's sprites by their centres and draws two of them. The constructor places the
 * title and leaves both control pictures to relabel. That can run again at any time, because it
 * works from the stored window size.
 */
#include "MenuPictures.h"

#include "AssetPath.h"
#include "Language.h"
#include "TextureManager.h"

MenuPictures::MenuPictures(sf::Vector2u windowSize) : m_windowSize(windowSize)
{
    // This subtraction is unsigned, so the window must be at least 300 high.
    place(m_title, "sprites/ui/spr_title.png", windowSize.x / 2, windowSize.y / 2 - 150);
    relabel();
}

void MenuPictures::relabel()
{
    place(m_controls, Language::picture("sprites/ui/spr_controls.png"), m_windowSize.x / 2,
          m_windowSize.y / 2 + 164);
    place(m_padControls, Language::picture("sprites/ui/spr_pad_controls.png"),
          m_windowSize.x / 2, m_windowSize.y / 2 + 164);
}

void MenuPictures::draw(sf::RenderTarget& target, bool padPlugged) const
{
    target.draw(m_title);
    target.draw(padPlugged ? m_padControls : m_controls);
}

void MenuPictures::place(sf::Sprite& sprite, const std::string& inTree, unsigned x, unsigned y)
{
    sf::Texture& picture =
        TextureManager::getTexture(TextureManager::addTexture(AssetPath::of(inTree)));
    // With false, a sprite that already has a texture keeps its rectangle, so relabel relies on
    // pictures of equal size.
    sprite.setTexture(picture, false);
    // Whole pixels: an odd picture's centre lies half a pixel off, never between texels.
    sprite.setOrigin(static_cast<float>(picture.getSize().x / 2),
                     static_cast<float>(picture.getSize().y / 2));
    sprite.setPosition(static_cast<float>(x), static_cast<float>(y));
}
