/*
 * Starts the program: without a reachable display it prints a message and returns 1 before
 * creating a window; otherwise it seeds rand(), opens the window and runs the game until that
 * window closes.
 */
#include "DisplayProbe.h"
#include "Game.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

int main()
{
    if (!DisplayProbe::isReachable())
    {
        std::string name = DisplayProbe::displayName();
        std::cerr << "Cavernwright precisa de uma tela grafica: "
                  << (name.empty() ? std::string("a variavel DISPLAY nao esta definida")
                                   : "nao foi possivel abrir o display \"" + name + "\"")
                  << std::endl;
        return 1;
    }

    // Must come before the Game is built, because its constructor already draws the track with
    // rand().
    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    sf::VideoMode mode(500, 500, 32);
    sf::String title("Cavernwright", std::locale());
    sf::ContextSettings settings(0, 0, 0, 1, 1, sf::ContextSettings::Default, false);
    auto window = std::make_unique<sf::RenderWindow>(mode, title, sf::Style::Close, settings);

    // The window outlives the game, which only borrows it.
    {
        Game game(window.get());
        game.run();
    }
    return 0;
}
