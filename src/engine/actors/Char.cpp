/*
 * Matches a character's picture to its motion and filters changes to its statistics. An update
 * turns the velocity into a walking strip, then walkOrStand() swaps in the standing strip once
 * motion stops. Subclasses must fill m_textureIds before a strip change, since showStrip() looks
 * the texture up there.
 */
#include "Char.h"

#include "TextureManager.h"

#include <cmath>

Char::Char()
    : Object(), m_textureIds{-1, -1, -1, -1, -1, -1, -1, -1}, m_textureIndex(WalkDown), m_maxHP(0),
      m_hp(0), m_baseDmg(0), m_baseDef(0), m_baseSpd(0), m_velocity(0.f, 0.f)
{
}

void Char::update(float /*dt*/)
{
    // A character faces the way it moves: the larger component decides, a tie faces up or
    // down, and standing still keeps the facing it had.
    int index = m_textureIndex;
    if (m_velocity.x != 0.f || m_velocity.y != 0.f)
    {
        // Velocity (-3, 2) gives WalkLeft; (2, 2) is a tie and gives WalkDown, since y grows
        // downwards.
        if (std::fabs(m_velocity.x) > std::fabs(m_velocity.y))
        {
            index = m_velocity.x > 0.f ? WalkRight : WalkLeft;
        }
        else
        {
            index = m_velocity.y > 0.f ? WalkDown : WalkUp;
        }
    }
    showStrip(index);
    walkOrStand(m_velocity != sf::Vector2f(0.f, 0.f));
}

void Char::setHP(double hp)
{
    if (hp >= 0)
    {
        m_hp = hp;
    }
}

void Char::setBaseDmg(double dmg)
{
    if (dmg > 0)
    {
        m_baseDmg = dmg;
    }
}

void Char::setBaseDef(double def)
{
    if (def > 0)
    {
        m_baseDef = def;
    }
}

void Char::setBaseSpd(int spd)
{
    // 51 is the lowest speed accepted; the Hero and Enemy constructors write m_baseSpd directly,
    // bypassing this check.
    if (spd > 50)
    {
        m_baseSpd = spd;
    }
}

double Char::getHP() const
{
    return m_hp;
}

double Char::getMaxHP() const
{
    return m_maxHP;
}

double Char::getBaseDmg() const
{
    return m_baseDmg;
}

double Char::getBaseDef() const
{
    return m_baseDef;
}

int Char::getBaseSpd() const
{
    return m_baseSpd;
}

sf::Vector2f Char::getVelocity() const
{
    return m_velocity;
}

int Char::getTextureIndex() const
{
    return m_textureIndex;
}

int Char::getTextureId(int index) const
{
    // The index is not checked and must be 0 to 7; an unregistered strip yields -1.
    return m_textureIds[index];
}

void Char::showStrip(int index)
{
    if (index != m_textureIndex)
    {
        m_textureIndex = index;
        // All eight strips share the layout of strip 0, so the frame shown stays valid.
        m_sprite.setTexture(TextureManager::getTexture(m_textureIds[index]), false);
    }
}

void Char::walkOrStand(bool moving)
{
    // Acts only on a change: setMovement(true) resets the frame counter, so calling it every
    // update would keep restarting the walk.
    if (!moving && isMoving())
    {
        if (m_textureIndex < StandUp)
        {
            // WalkLeft, 2, becomes StandLeft, 2 + 4 = 6.
            showStrip(m_textureIndex + StandingStrips);
        }
        setMovement(false);
    }
    else if (moving && !isMoving())
    {
        if (m_textureIndex >= StandUp)
        {
            showStrip(m_textureIndex - StandingStrips);
        }
        setMovement(true);
    }
}
