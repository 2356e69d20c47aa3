#include "AssetPath.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "DisplayProbe.h"
#include "Game.h"
#include "WindowPlacement.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace
{
// Gives the window the game's icon, the torch that the desktop menu shows. The icon is only
// decoration: without its file the window keeps the desktop's default icon, and nothing is
// said about it (not even SFML's own complaint on its error stream).
void showGameIcon(sf::RenderWindow& window)
{
    const std::string path = AssetPath::of("icons/64x64.png");
    if (!std::ifstream(path))
        return;
    sf::Image icon;
    if (icon.loadFromFile(path))
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

// Moves the window to the middle of the desktop, wholly on the screen where it fits.
void placeOnDesktop(sf::RenderWindow& window)
{
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    window.setPosition(WindowPlacement::centredOnDesktop(
        sf::Vector2u(desktop.width, desktop.height), window.getSize()));
}
} // namespace

int main(int argc, char* argv[])
{
    // The command line is answered first: help, version and mistakes need no display.
    const CommandLine commandLine(argc, argv);
    if (commandLine.action() != CommandLine::Play)
        return commandLine.answer(std::cout, std::cerr);

    if (!DisplayProbe::isReachable())
    {
        std::string name = DisplayProbe::displayName();
        std::cerr << "Cavernwright precisa de uma tela grafica: "
                  << (name.empty() ? std::string("a variavel DISPLAY nao esta definida")
                                   : "nao foi possivel abrir o display \"" + name + "\"")
                  << std::endl;
        return 1;
    }

    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    sf::VideoMode mode(500, 500, 32);
    sf::String title("Cavernwright", std::locale());
    sf::ContextSettings settings(0, 0, 0, 1, 1, sf::ContextSettings::Default, false);
    auto window = std::make_unique<sf::RenderWindow>(mode, title, sf::Style::Close, settings);
    showGameIcon(*window);
    placeOnDesktop(*window);
    // The window drops the repeats of a held key that it reads whole; Input tells the halves
    // of one read apart from a real release and press.
    window->setKeyRepeatEnabled(false);

    // The window outlives the game, which only borrows it.
    {
        Game game(window.get(), DataFolder::fromEnvironment());
        if (commandLine.seed())
            game.fixSeed(*commandLine.seed());
        game.run();
    }
    return 0;
}
