#ifndef CAVERNWRIGHT_SOUNDSWITCH_H
#define CAVERNWRIGHT_SOUNDSWITCH_H

#include <SFML/Graphics.hpp>

// The M key, which mutes and unmutes all sound in every state, and the short notice that
// says so while the game is silent. Muting turns the listener down, since it hears every
// source, the effects and the music alike; unmuting, or the switch going away, gives the
// listener back the volume it found. Muted sounds still run their course, so that unmuting
// finds the game as it is.
class SoundSwitch
{
public:
    // A switch whose notice sits on the bottom rows of a window of windowSize: in the middle,
    // over the HUD's strip between the flasks while playing and under the lines of the other
    // screens; in the menu and its options, in the bottom right corner, beside the controls
    // picture's last line.
    SoundSwitch(const sf::Font& font, sf::Vector2u windowSize);

    // Gives the sound back if the switch muted it.
    ~SoundSwitch();

    SoundSwitch(const SoundSwitch&) = delete;
    SoundSwitch& operator=(const SoundSwitch&) = delete;

    // Sets the notice's words in the language spoken now.
    void relabel();

    // Takes one window event: a press of M flips the sound.
    void handleEvent(const sf::Event& event);

    // Mutes or unmutes all sound. Kept for the session only.
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    // Draws the notice while muted, in the window's own coordinates, in its place for the menu
    // or for the other screens; the window keeps the view it had.
    void draw(sf::RenderTarget& window, bool inMenu);

    // The notice ("Som desligado", in the language spoken).
    const sf::Text& getNotice() const { return m_notice; }

private:
    sf::Text m_notice;
    sf::Vector2u m_windowSize;
    sf::Vector2f m_middle; // the notice's centre on every screen but the menu's
    sf::Vector2f m_corner; // and in the menu
    bool m_muted = false;
    float m_volumeFound = 100.f;
};

#endif
