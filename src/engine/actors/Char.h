#ifndef CAVERNWRIGHT_CHAR_H
#define CAVERNWRIGHT_CHAR_H

#include "Object.h"

// A character that fights and walks: hit points, damage, defence, speed, and eight strips,
// walking and standing towards up, down, left and right.
class Char : public Object
{
public:
    // The strip indices. Each standing strip lies StandingStrips after the walking strip of
    // the same direction, and all eight share the frame layout of the first one installed.
    enum Strip : int
    {
        WalkUp = 0,
        WalkDown = 1,
        WalkLeft = 2,
        WalkRight = 3,
        StandUp = 4,
        StandDown = 5,
        StandLeft = 6,
        StandRight = 7,
        StripCount = 8,
        StandingStrips = StandUp - WalkUp
    };

    // A character with zero statistics, showing WalkDown until its subclass installs WalkUp.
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

    // The strip shown, a Strip.
    int getTextureIndex() const;

    // The texture id of strip index, a Strip.
    int getTextureId(int index) const;

protected:
    // Shows strip index, a Strip, keeping the current frame rectangle.
    void showStrip(int index);

    // Switches between the walking and the standing strip of the current direction when
    // the character starts or stops moving; a strip already of the wanted kind stays.
    void walkOrStand(bool moving);

    int m_textureIds[StripCount];
    int m_textureIndex;
    double m_maxHP;
    double m_hp;
    double m_baseDmg;
    double m_baseDef;
    int m_baseSpd;
    sf::Vector2f m_velocity;
};

#endif
