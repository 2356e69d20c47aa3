#ifndef CAVERNWRIGHT_SOUNDSWITCH_H
#define CAVERNWRIGHT_SOUNDSWITCH_H

#include "SoundBoard.h"

#include <SFML/Graphics.hpp>

// The M key, which mutes and unmutes all sound in every state, and the short notice that
// says so while the game is silent.
class SoundSwitch
{
public:
    // A switch for board, which must outlive it.
    explicit SoundSwitch(SoundBoard& board);

    // Prepares the notice, at the bottom middle of a window of windowSize: over the HUD's
    // strip between the flasks while playing, under the controls picture in the menu.
    void load(const sf::Font& font, sf::Vector2u windowSize);

    // Takes one window event: a press of M flips the sound.
    void handleEvent(const sf::Event& event);

    // Draws the notice while muted, in the window's own coordinates; the window keeps the
    // view it had.
    void draw(sf::RenderTarget& window) const;

    // The notice ("Som desligado").
    const sf::Text& getNotice() const { return m_notice; }

private:
    SoundBoard& m_board;
    sf::Text m_notice;
};

#endif
