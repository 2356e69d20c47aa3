#ifndef CAVERNWRIGHT_GAMEOVERSCREEN_H
#define CAVERNWRIGHT_GAMEOVERSCREEN_H

#include <SFML/Graphics.hpp>

// The four lines of the game-over screen, in the language spoken: "Fim de jogo", "Aperte R"
// (or the key the player gave the way back to the menu), the enemies killed and the last floor.
// They follow the camera through the run, so that the screen shows them in the view the run
// ended in.
class GameOverScreen
{
public:
    // The lines in the game's font.
    explicit GameOverScreen(const sf::Font& font);

    // Sets the title and the hint to press R again, in the language spoken now.
    void relabel();

    // Places the lines for the camera's view and refreshes the numbers of the run.
    void update(const sf::View& view, int kills, int floor);

    // Draws the four lines.
    void draw(sf::RenderTarget& target) const;

    const sf::Text& getTitle() const { return m_title; }
    const sf::Text& getRestartHint() const { return m_restart; }
    const sf::Text& getKills() const { return m_kills; }
    const sf::Text& getFloor() const { return m_floor; }

private:
    // Names the way back's first key in its line.
    void nameTheKey();

    sf::Text m_title;
    sf::Text m_restart;
    sf::Text m_kills;
    sf::Text m_floor;
};

#endif
