/*
 * Moves one sprite along a straight line and counts how long it has flown. The constructor fixes
 * its picture, origin and turn; each update then changes only the position and the elapsed time,
 * which isAlive compares with the lifetime. A spent shot still moves and draws if told to, so the
 * caller has to ask isAlive.
 */
#include "Projectile.h"

Projectile::Projectile(sf::Texture& texture, double speed, double lifetime, sf::Vector2f direction,
                       sf::Vector2f position)
    : Object(), m_moveSpeed(speed), m_direction(direction), m_lifetime(lifetime), m_elapsed(0)
{
    m_position = position;
    m_sprite.setTexture(texture, false);

    // The picture flies towards +x; its point is the middle of its right edge, the spot that
    // hits walls and enemies.
    const sf::Vector2u size = texture.getSize();
    m_sprite.setOrigin(static_cast<float>(size.x), static_cast<float>(size.y / 2));
    m_sprite.setPosition(m_position);

    // The comparisons are exact, so only a unit step along an axis picks a turn. SFML's angles run
    // clockwise with y downwards: 90 points down.
    if (direction.x == 1.f)
    {
        m_sprite.setRotation(0.f);
    }
    else if (direction.x == -1.f)
    {
        m_sprite.setRotation(180.f);
    }
    else if (direction.y == 1.f)
    {
        m_sprite.setRotation(90.f);
    }
    else if (direction.y == -1.f)
    {
        m_sprite.setRotation(270.f);
    }
}

void Projectile::update(float dt)
{
    const double distance = static_cast<double>(dt) * m_moveSpeed;
    m_position.x = static_cast<float>(m_position.x + distance * m_direction.x);
    m_position.y = static_cast<float>(m_position.y + distance * m_direction.y);
    m_sprite.setPosition(m_position);
    m_elapsed += static_cast<double>(dt);
}

void Projectile::draw(sf::RenderTarget& window)
{
    window.draw(m_sprite, sf::RenderStates::Default);
}

bool Projectile::isAlive() const
{
    return m_lifetime > m_elapsed;
}
