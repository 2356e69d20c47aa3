#include "CommandLine.h"
#include "DataFolder.h"
#include "DisplayProbe.h"
#include "Game.h"
#include "GameWindow.h"
#include "PlayerSettings.h"
#include "SettingsFile.h"
#include "SettingsKeeper.h"
#include "WindowScale.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>

namespace
{
// What this session starts with: the remembered settings, overridden by the command line. A
// remembered scale too large for this desktop (kept on a larger one) gives way to the largest
// that fits; a scale asked for on the command line is taken as it is.
PlayerSettings sessionSettings(const PlayerSettings& remembered, const CommandLine& commandLine,
                               sf::Vector2u desktop)
{
    PlayerSettings session = remembered;
    const unsigned int fitting = WindowScale::fitting(desktop);
    session.scale = remembered.scale && *remembered.scale <= fitting ? *remembered.scale : fitting;
    if (commandLine.scale())
        session.scale = commandLine.scale();
    if (commandLine.fullscreen())
        session.fullscreen = *commandLine.fullscreen();
    return session;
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

    // The one place that reads where the settings live.
    SettingsFile settingsFile(
        SettingsFile::folderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), std::cerr);
    const PlayerSettings remembered = settingsFile.load();
    const sf::VideoMode desktopMode = sf::VideoMode::getDesktopMode();
    const sf::Vector2u desktop(desktopMode.width, desktopMode.height);
    const PlayerSettings session = sessionSettings(remembered, commandLine, desktop);

    // The window outlives the game, which only borrows it and draws into its canvas.
    GameWindow window(desktop, *session.scale, session.fullscreen);
    {
        Game game(&window.window(), DataFolder::fromEnvironment(), &window);
        game.setMuted(session.muted);
        if (commandLine.seed())
            game.fixSeed(*commandLine.seed());
        SettingsKeeper keeper(settingsFile, remembered, session);
        window.setFrameListener([&] {
            PlayerSettings now;
            now.scale = window.scale();
            now.fullscreen = window.isFullscreen();
            now.muted = game.getSoundSwitch().isMuted();
            keeper.notice(now);
        });
        game.run();
        window.setFrameListener(nullptr);
    }
    return 0;
}
