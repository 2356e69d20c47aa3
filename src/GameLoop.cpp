#include "Game.h"

#include <cstdlib>
#include <ctime>
#include <memory>

int main()
{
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
