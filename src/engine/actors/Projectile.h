#ifndef CAVERNWRIGHT_PROJECTILE_H
#define CAVERNWRIGHT_PROJECTILE_H

#include "Object.h"

// One shot of the hero: an unanimated picture flying straight along an axis at a constant
// speed until its lifetime is over. Its point is the middle of the picture's front edge.
class Projectile final : public Object
{
public:
    // A shot at position flying along direction at speed pixels per second for lifetime
    // seconds, showing texture, which must outlive the shot.
    Projectile(sf::Texture& texture, double speed, double lifetime, sf::Vector2f direction,
               sf::Vector2f position);

    // Flies for dt seconds.
    void update(float dt) override;

    using Object::draw;

    // Draws the shot.
    void draw(sf::RenderTarget& window);

    // Whether the shot still flies.
    bool isAlive() const;

private:
    double m_moveSpeed;
    sf::Vector2f m_direction;
    double m_lifetime;
    double m_elapsed;
};

#endif
