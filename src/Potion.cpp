#include "Potion.h"

#include "AssetPath.h"
#include "Hero.h"
#include "TextureManager.h"

namespace
{
const char* const PotionNames[4] = {"health", "damage", "defense", "speed"};

// The speed bonus of a speed potion, in pixels per second.
constexpr int SpeedBonus = 100;
} // namespace

Potion::Potion(POTION_TYPE type)
    : Object(), m_type(type), m_used(false), m_textureIds{}, m_textureIndex(1)
{
    // Every potion shares the one empty flask.
    m_textureIds[0] = TextureManager::addTexture(AssetPath::of("sprites/ui/spr_empty_potion.png"));
    m_textureIds[1] = TextureManager::addTexture(
        AssetPath::of(std::string("sprites/ui/spr_") + PotionNames[type] + "_potion.png"));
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
    switch (m_type)
    {
    case HEALTH:
        hero.setHP(hero.getMaxHP());
        break;
    case DAMAGE:
        hero.setBuffDmg(2 * hero.getBuffDmg());
        break;
    case DEFENSE:
        hero.setBuffDef(2 * hero.getBuffDef());
        break;
    case SPEED:
        hero.setBuffSpd(SpeedBonus);
        break;
    }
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
