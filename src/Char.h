#ifndef CAVERNWRIGHT_CHAR_H
#define CAVERNWRIGHT_CHAR_H

#include "Object.h"

// A character that fights and walks: hit points, damage, defence, speed, and eight strips,
// walking (0 to 3) and standing (4 to 7) towards up, down, left and right.
class Char : public Object
{
public:
    // A character with zero statistics, showing strip 1 until its subclass installs strip 0.
    Char();

    // Shows the strip for the current velocity: facing, and walking or standing.
    void update(float dt) override;

    // Sets the hit points; a negative value is ignored.
    void setHP(double hp);

    // Sets the base damage; 0 or less is ignored.
    void setBaseDmg(double dmg);

    // Sets the base defence; 0 or less is ignored.
    void setBaseDef(double def);

    // Sets the base speed in pixels per second; 50 or less is ignored.
    void setBaseSpd(int spd);

    // Current hit points.
    double getHP() const;

    // Maximum hit points.
    double getMaxHP() const;

    // Damage dealt per hit, before any buff.
    double getBaseDmg() const;

    // Defence, before any buff.
    double getBaseDef() const;

    // Walking speed in pixels per second, before any buff.
    int getBaseSpd() const;

    // The direction the character is moving in; (0, 0) while it stands.
    sf::Vector2f getVelocity() const;

    // The strip shown, 0 to 3 walking and 4 to 7 standing (up, down, left, right).
    int getTextureIndex() const;

    // The texture id of strip index.
    int getTextureId(int index) const;

protected:
    // Shows strip index, keeping the current frame rectangle.
    void showStrip(int index);

    // Switches between the walking and the standing strip of the current direction when
    // the character starts or stops moving; a strip already of the wanted kind stays.
    void walkOrStand(bool moving);

    int m_textureIds[8];
    int m_textureIndex;
    double m_maxHP;
    double m_hp;
    double m_baseDmg;
    double m_baseDef;
    int m_baseSpd;
    sf::Vector2f m_velocity;
};

#endif
