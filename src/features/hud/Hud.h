#ifndef CAVERNWRIGHT_HUD_H
#define CAVERNWRIGHT_HUD_H

#include "HudStatus.h"
#include "Potion.h"

#include <SFML/Graphics.hpp>

#include <array>

// The HUD of a run: the health bar in its frame and the kill count at the top, the black strip
// with the four flasks and their keys at the bottom, and the status at the top right. It has
// no view of its own: it is placed in the world at fixed offsets from the camera's corner, so
// that it keeps its place on the screen while the world scrolls.
class Hud
{
public:
    // The strip under the flasks is this high, in pixels.
    static constexpr float StripHeight = 35.f;

    // A HUD in the game's font, as wide as a window of windowWidth.
    Hud(const sf::Font& font, float windowWidth);

    // Crops the health bar to the hero's share of its hit points.
    void showHealth(double hitPoints, double maxHitPoints);

    // Places every element (and the flasks, which the game owns) for the camera's view and
    // refreshes the numbers. Moves the flasks' animation on by dt.
    void update(const sf::View& view, int kills, int floor, int enemiesLeft,
                std::array<Potion, PotionKindCount>& flasks, float dt);

    // Draws the HUD over the world, the flasks on their strip.
    void draw(sf::RenderTarget& target, std::array<Potion, PotionKindCount>& flasks) const;

    const HudStatus& getStatus() const { return m_status; }
    const sf::Text& getKillsText() const { return m_killsText; }
    const sf::Sprite& getKillsIcon() const { return m_killsIcon; }
    const sf::Sprite& getHealthBar() const { return m_healthBar; }
    const sf::Sprite& getHealthOutline() const { return m_healthOutline; }
    const sf::RectangleShape& getStrip() const { return m_strip; }

private:
    sf::RectangleShape m_strip;
    sf::Sprite m_killsIcon;
    sf::Text m_killsText;
    sf::Sprite m_healthOutline;
    sf::Sprite m_healthBar;
    HudStatus m_status;
};

#endif
