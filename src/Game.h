#ifndef CAVERNWRIGHT_GAME_H
#define CAVERNWRIGHT_GAME_H

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics.hpp>

// What the frame loop is doing: the class menu, a run, or the game-over screen.
enum GAME_STATE : int
{
    MAIN_MENU = 0,
    PLAYING = 1,
    GAME_OVER = 3
};

// The whole game: it owns every actor, the floor, the menu and the HUD, and runs the frames.
class Game
{
public:
    // Builds the game in the given window, which it uses but does not own.
    explicit Game(sf::RenderWindow* window);

    // Runs frames until the window is closed.
    void run();

    // Advances the game by dt seconds.
    void update(float dt);

    // Draws the current state and shows the frame.
    void draw(float dt);

    // The time step of a frame measured from previous to now: never negative, and capped so
    // that a stall cannot carry actors through walls or off the grid in one step.
    static float frameTime(float previous, float now);

    // Longest time step a frame may take, in seconds.
    static constexpr float MaxFrameTime = 0.1f;

private:
    // Opens a random level track, without playing it.
    void setMusic(GAME_STATE state);

    sf::RenderWindow* m_window;
    GAME_STATE m_state;
    sf::Clock m_clock;
    sf::View m_view;
    sf::Font m_font;
};

// The one music stream of the program.
extern sf::Music m_track;

#endif
