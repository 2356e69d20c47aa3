#include "ScreenFill.h"

#include "WindowScale.h"

#include <algorithm>

bool ScreenFill::draw(const sf::Texture& world, sf::RenderTarget& screen)
{
    const WindowScale::Fill fill = WindowScale::filling(screen.getSize());
    // A larger texture than the graphics card holds would not be made at all.
    const unsigned int largest = sf::Texture::getMaximumSize() / WindowScale::WorldSize;
    if (!prepare(std::max(1u, std::min(fill.enlargement, largest))))
        return false;

    // Blocks of one colour, copied as they are: the canvas is opaque.
    sf::Sprite blocks(world);
    blocks.setScale(static_cast<float>(m_enlargement), static_cast<float>(m_enlargement));
    m_enlarged.draw(blocks, sf::RenderStates(sf::BlendNone));
    m_enlarged.display();

    sf::Sprite reduced(m_enlarged.getTexture());
    const float factor = static_cast<float>(fill.side) / static_cast<float>(m_enlarged.getSize().x);
    reduced.setScale(factor, factor);
    reduced.setPosition(sf::Vector2f(fill.corner));
    screen.draw(reduced, sf::RenderStates(sf::BlendNone));
    return true;
}

bool ScreenFill::prepare(unsigned int enlargement)
{
    if (enlargement == m_enlargement)
        return true;
    const unsigned int side = WindowScale::WorldSize * enlargement;
    if (!m_enlarged.create(side, side))
    {
        m_enlargement = 0;
        return false;
    }
    // Linear filtering for the reduction: each screen pixel mixes the two texels nearest to
    // it, which belong to one pixel of the world but across an edge.
    m_enlarged.setSmooth(true);
    m_enlargement = enlargement;
    return true;
}
