#ifndef CAVERNWRIGHT_HUDSTATUS_H
#define CAVERNWRIGHT_HUDSTATUS_H

#include <SFML/Graphics.hpp>

#include <vector>

// What the HUD tells besides the health, the kills and the flasks: how deep the run is and
// how many enemies the floor still holds, at the top right, and under each flask the key that
// drinks it, in the language spoken. Texts drawn over the floor are outlined, so that they read
// over any tint.
class HudStatus
{
public:
    // The texts in the game's font, with a key label for each kind of potion, in the order
    // of the potion table, naming the first key that drinks it.
    explicit HudStatus(const sf::Font& font);

    // Places the floor and enemy texts at the top right of the view and refreshes their
    // numbers; names each flask's first key again and places its label on the HUD's black
    // strip, whose top is at stripTop and whose height is stripHeight, under the flask's centre.
    void update(const sf::View& view, float stripTop, float stripHeight, int floor,
                int enemiesLeft);

    // Draws the texts.
    void draw(sf::RenderTarget& target) const;

    // The floor number ("Andar 3", "Floor 3").
    const sf::Text& getFloorText() const { return m_floorText; }

    // The enemies left on the floor ("Restam 5", "5 left").
    const sf::Text& getEnemiesLeftText() const { return m_enemiesLeftText; }

    // The key labels under the flasks.
    const std::vector<sf::Text>& getFlaskKeyTexts() const { return m_flaskKeys; }

private:
    sf::Text m_floorText;
    sf::Text m_enemiesLeftText;
    std::vector<sf::Text> m_flaskKeys;
};

#endif
