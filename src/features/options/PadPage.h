#ifndef CAVERNWRIGHT_PADPAGE_H
#define CAVERNWRIGHT_PADPAGE_H

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

// The options' page of the pads: the names of the pads plugged in and what each control of a
// pad does (Gamepads::mapping), in the language spoken. Opened from the options with a pad's Y.
class PadPage
{
public:
    // A page in a window of windowSize, in font, which must outlive it.
    PadPage(const sf::Font& font, sf::Vector2u windowSize);

    // Writes the page again: the pads plugged in now, in the language spoken.
    void refresh(const std::vector<std::string>& padNames);

    // The line of the options that names the pad plugged in (or says there is none), and how to
    // open the page.
    static std::string padLine(const std::vector<std::string>& padNames);

    void draw(sf::RenderTarget& target) const;

    // Every text of the page.
    std::vector<const sf::Text*> texts() const;

private:
    const sf::Font& m_font;
    float m_width;
    sf::Text m_title;
    sf::Text m_pads;
    std::vector<sf::Text> m_controls;
    std::vector<sf::Text> m_does;
    sf::Text m_help;
};

#endif
