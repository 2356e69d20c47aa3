#ifndef CAVERNWRIGHT_QUITDIALOG_H
#define CAVERNWRIGHT_QUITDIALOG_H

#include <SFML/Graphics.hpp>

// The way out of the game from the menu: Esc asks "Sair?" in a small box over the menu, which
// darkens behind it; Return then quits, by closing the window as its close button does, and
// Esc stays. The menu's line "Esc: sair" tells the key.
class QuitDialog
{
public:
    // A box in the middle of a window of windowSize, in font.
    QuitDialog(const sf::Font& font, sf::Vector2u windowSize);

    // Takes a key press of the menu. Closed, it takes only Esc, which asks; asking, every key
    // press is its own: Return closes window, Esc stays. True when the press was taken.
    bool takeEvent(const sf::Event& event, sf::Window& window);

    // Whether the question is asked.
    bool isOpen() const { return m_open; }

    // Draws the question over the menu while it is asked, else the menu's line.
    void draw(sf::RenderTarget& target) const;

    // The question ("Sair?") and the line under it that tells the answers.
    const sf::Text& getQuestion() const { return m_question; }
    const sf::Text& getAnswers() const { return m_answers; }

    // The menu's line that tells how to quit.
    const sf::Text& getMenuLine() const { return m_menuLine; }

    // Sets the question, its answers and the menu's line again in the language spoken.
    void relabel();

private:
    float m_width;
    sf::RectangleShape m_shade;
    sf::RectangleShape m_box;
    sf::Text m_question;
    sf::Text m_answers;
    sf::Text m_menuLine;
    bool m_open = false;
};

#endif
