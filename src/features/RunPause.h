#ifndef CAVERNWRIGHT_RUNPAUSE_H
#define CAVERNWRIGHT_RUNPAUSE_H

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/Graphics.hpp>

#include <array>

// The pause of a run. A run stands still while the player has paused it with Esc or P, and
// while the window lacks the focus: nothing of it moves, counts or runs out, the music waits,
// and the frozen scene is drawn darkened under "Pausado". The two causes are kept apart: a
// run paused by the player stays paused when the focus leaves and comes back, and a run paused
// by the focus goes on when the focus returns.
class RunPause
{
public:
    // A pause that holds and resumes the given music; the music must outlive the pause.
    explicit RunPause(sf::SoundSource& music);

    // Prepares the dark layer and the words over a paused run, for a window of windowSize.
    void load(const sf::Font& font, sf::Vector2u windowSize);

    // Decides, at the start of a frame, whether the run stands still during it: the pause key
    // (a new press of Esc or P) toggles the player's pause while a run is on, and the window's
    // focus does the rest. Holds the music when the run stops and resumes it when it goes on.
    // True while paused.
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

    // The line under it that says how to go on, shown when the player paused.
    const sf::Text& getHint() const { return m_hint; }

private:
    // Whether a pause key went down since the last frame.
    bool pauseKeyPressed();

    // Holds or resumes the music as the run stops or goes on.
    void holdMusic(bool paused);

    sf::SoundSource& m_music;
    bool m_paused = false;
    bool m_byPlayer = false;
    static constexpr std::array<sf::Keyboard::Key, 2> PauseKeys = {sf::Keyboard::Escape,
                                                                   sf::Keyboard::P};
    std::array<bool, PauseKeys.size()> m_keyWasDown{};
    sf::RectangleShape m_shade;
    sf::Text m_text;
    sf::Text m_hint;
};

#endif
