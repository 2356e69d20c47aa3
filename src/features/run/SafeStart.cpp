#include "SafeStart.h"

void SafeStart::begin()
{
    m_elapsed = 0.f;
}

void SafeStart::update(float dt)
{
    // Past the end the count stops, so that hours of play cannot wrap it.
    if (m_elapsed < Duration)
        m_elapsed += dt;
}

bool SafeStart::protects() const
{
    return m_elapsed < Duration;
}

bool SafeStart::showsHero() const
{
    if (!protects())
        return true;
    // Shown in the first turn, so that the hero appears at once on a new floor.
    return static_cast<int>(m_elapsed / BlinkTurn) % 2 == 0;
}
