#include "Hud.h"

#include "AssetPath.h"
#include "GameText.h"
#include "TextureManager.h"

#include <string>

namespace
{
// A full health bar is this wide, in pixels of its picture, and this high.
constexpr int HealthBarWidth = 240;
constexpr int HealthBarHeight = 16;

// The flasks stand on the strip, this far above its top edge.
constexpr float FlaskAboveStrip = 20.f;

// Gives a sprite a registered picture of the asset tree, keeping the sprite's texture rectangle.
void givePicture(sf::Sprite& sprite, const std::string& inTree)
{
    sprite.setTexture(TextureManager::getTexture(TextureManager::addTexture(AssetPath::of(inTree))),
                      false);
}
} // namespace

Hud::Hud(const sf::Font& font, float windowWidth)
    // Its last row lies just below the window's edge.
    : m_strip(sf::Vector2f(windowWidth, StripHeight + 1.f)), m_status(font)
{
    m_strip.setFillColor(sf::Color::Black);
    givePicture(m_killsIcon, "sprites/ui/spr_enemies_killed.png");
    GameText::style(m_killsText, font, 16);
    givePicture(m_healthOutline, "sprites/ui/outline_bar.png");
    givePicture(m_healthBar, "sprites/ui/health_bar.png");
}

void Hud::showHealth(double hitPoints, double maxHitPoints)
{
    int width = static_cast<int>(hitPoints * HealthBarWidth / maxHitPoints);
    m_healthBar.setTextureRect(sf::IntRect(0, 0, width, HealthBarHeight));
}

void Hud::update(const sf::View& view, int kills, int floor, int enemiesLeft,
                 std::array<Potion, PotionKindCount>& flasks, float dt)
{
    sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    float left = corner.x;
    float top = corner.y;
    float stripTop = top + view.getSize().y - StripHeight;

    m_killsIcon.setPosition(left + 260, top + 10);
    m_killsText.setPosition(left + 286, top + 6);
    m_killsText.setString(std::to_string(kills));
    m_healthOutline.setPosition(left + 10, top + 10);
    m_healthBar.setPosition(left + 10, top + 10);
    m_strip.setPosition(left, stripTop);

    for (int type = 0; type < PotionKindCount; ++type)
    {
        flasks[type].update(dt);
        flasks[type].setPosition(left + PotionKinds[type].hudX, stripTop - FlaskAboveStrip);
    }
    m_status.update(view, stripTop, StripHeight, floor, enemiesLeft);
}

void Hud::draw(sf::RenderTarget& target, std::array<Potion, PotionKindCount>& flasks) const
{
    target.draw(m_strip);
    target.draw(m_killsIcon);
    target.draw(m_killsText);
    target.draw(m_healthOutline);
    target.draw(m_healthBar);
    for (Potion& flask : flasks)
        flask.draw(target);
    m_status.draw(target);
}
