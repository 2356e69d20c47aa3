#ifndef CAVERNWRIGHT_RUNPAUSE_H
#define CAVERNWRIGHT_RUNPAUSE_H

#include <SFML/Graphics.hpp>

// The pause of a run. A run stands still while the player has paused it (Esc or P, or the keys
// the player gave the pause), and while the window lacks the focus: nothing of it moves,
// counts or runs out, and the frozen scene is drawn darkened under "Pausado" (in the language
// spoken). The two causes
// are kept apart: a run paused by the player stays paused when the focus leaves and comes
// back, and a run paused by the focus goes on when the focus returns. A pad unplugged during
// the run takes the focus away until the pause is pressed, and a line says so.
class RunPause
{
public:
    // A pause whose dark layer and words cover a window of windowSize.
    RunPause(const sf::Font& font, sf::Vector2u windowSize);

    // Sets the words of the pause in the language spoken now.
    void relabel();

    // Decides, at the start of a frame, whether the run stands still during it: a new press of
    // a pause key toggles the player's pause while a run is on, and the window's focus does the
    // rest. True while paused.
    bool update(bool running);

    // Whether the run stands still, for either cause.
    bool isPaused() const { return m_paused; }

    // Whether the player paused the run with the pause key.
    bool isPausedByPlayer() const { return m_byPlayer; }

    // Covers the whole window with the dark layer and the words of a paused run; the world's
    // view is given back to the window afterwards.
    void draw(sf::RenderTarget& window, const sf::View& worldView) const;

    // The word over a paused run.
    const sf::Text& getText() const { return m_text; }

    // The line under it that says how to go on, shown when the player paused or a pad was
    // unplugged: the pause's first key, as it is when the pause begins.
    const sf::Text& getHint() const { return m_hint; }

    // The line over it that tells of a pad unplugged during the run.
    const sf::Text& getPadLostText() const { return m_padLost; }

private:
    // Names the pause's first key in the hint.
    void nameTheKey();

    bool m_paused = false;
    bool m_byPlayer = false;
    bool m_padWasLost = false;
    sf::RectangleShape m_shade;
    sf::Text m_text;
    sf::Text m_hint;
    sf::Text m_padLost;
};

#endif
