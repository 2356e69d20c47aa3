#include "Potion.h"

#include "AssetPath.h"
#include "Hero.h"
#include "TextureManager.h"

#include <string>

namespace
{
// The speed bonus of a speed potion, in pixels per second.
constexpr int SpeedBonus = 100;

void healFully(Hero& hero)
{
    hero.setHP(hero.getMaxHP());
}

// A drink during a running buff doubles the buff again.
void doubleDamage(Hero& hero)
{
    hero.setBuffDmg(2 * hero.getBuffDmg());
}

void doubleDefence(Hero& hero)
{
    hero.setBuffDef(2 * hero.getBuffDef());
}

// The bonus replaces any bonus running: speed potions do not add up.
void speedUp(Hero& hero)
{
    hero.setBuffSpd(SpeedBonus);
}
} // namespace

// clang-format off
const PotionKindRow PotionKinds[PotionKindCount] = {
    // word       drunk with             HUD x  effect         sound
    {"health",    DRINK_HEALTH,          50,    healFully,     POTION_HEALTH},
    {"damage",    DRINK_DAMAGE,          150,   doubleDamage,  POTION_DAMAGE},
    {"defense",   DRINK_DEFENSE,         350,   doubleDefence, POTION_DEFENSE},
    {"speed",     DRINK_SPEED,           450,   speedUp,       POTION_SPEED},
};
// clang-format on

Potion::Potion(POTION_TYPE type)
    : Object(), m_type(type), m_used(false), m_textureIds{}, m_textureIndex(1)
{
    // Every potion shares the one empty flask.
    m_textureIds[0] = TextureManager::addTexture(AssetPath::of("sprites/ui/spr_empty_potion.png"));
    m_textureIds[1] = TextureManager::addTexture(
        AssetPath::of(std::string("sprites/ui/spr_") + PotionKinds[type].word + "_potion.png"));
    setSprite(TextureManager::getTexture(m_textureIds[1]), 1, 12);
    m_textureIndex = 1;

    const sf::Vector2u size = TextureManager::getTexture(m_textureIds[1]).getSize();
    m_sprite.setOrigin(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2));
}

void Potion::use(Hero& hero)
{
    // One drink per filling, so holding the key down drinks only once.
    if (m_used)
    {
        return;
    }
    PotionKinds[m_type].effect(hero);
    m_used = true;
}

void Potion::refill()
{
    m_used = false;
}

void Potion::update(float /*dt*/)
{
    const int shown = m_used ? 0 : 1;
    if (shown != m_textureIndex)
    {
        m_textureIndex = shown;
        m_sprite.setTexture(TextureManager::getTexture(m_textureIds[shown]), false);
    }
}

void Potion::draw(sf::RenderTarget& window)
{
    window.draw(m_sprite, sf::RenderStates::Default);
}

void Potion::setPosition(double x, double y)
{
    // The HUD moves the flask only; the potion's own position stays (0, 0).
    m_sprite.setPosition(static_cast<float>(x), static_cast<float>(y));
}

bool Potion::isUsed() const
{
    return m_used;
}

POTION_TYPE Potion::getType() const
{
    return m_type;
}

int Potion::getShownTextureId() const
{
    return m_textureIds[m_textureIndex];
}
