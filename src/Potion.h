#ifndef CAVERNWRIGHT_POTION_H
#define CAVERNWRIGHT_POTION_H

#include "Object.h"

class Hero;

// The four kinds of potion, in the order of the keys 1 to 4.
enum POTION_TYPE : int
{
    HEALTH = 0,
    DAMAGE = 1,
    DEFENSE = 2,
    SPEED = 3
};

// One potion of the HUD: one drink of its kind, refilled on every new floor.
class Potion final : public Object
{
public:
    // A full potion of type.
    explicit Potion(POTION_TYPE type);

    // Drinks the potion if it is full: heals the hero fully or starts a buff.
    void use(Hero& hero);

    // Fills the potion again.
    void refill();

    // Shows the full or the empty flask.
    void update(float dt) override;

    using Object::draw;

    // Draws the flask.
    void draw(sf::RenderTarget& window);

    // Places the flask's centre at (x, y).
    void setPosition(double x, double y);

    // Whether the potion has been drunk since it was last filled.
    bool isUsed() const;

    // The kind of the potion.
    POTION_TYPE getType() const;

    // The texture id of the flask shown.
    int getShownTextureId() const;

private:
    POTION_TYPE m_type;
    bool m_used;
    int m_textureIds[2];
    int m_textureIndex;
};

#endif
