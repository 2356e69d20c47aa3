#include "CommandLine.h"
#include "DataFolder.h"
#include "DisplayProbe.h"
#include "Game.h"
#include "GameWindow.h"
#include "Input.h"
#include "Language.h"
#include "PlayerSettings.h"
#include "RecordingCodec.h"
#include "SettingsFile.h"
#include "SettingsKeeper.h"
#include "WindowScale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>

namespace
{
// What this session starts with: the remembered settings, overridden by the command line. A
// scale too large for this desktop, remembered from a larger one or asked for on the command
// line, gives way to the largest that fits (the command line's with a word on standard
// error), so that no part of the window lies off the screen.
PlayerSettings sessionSettings(const PlayerSettings& remembered, const CommandLine& commandLine,
                               sf::Vector2u desktop)
{
    PlayerSettings session = remembered;
    const unsigned int fitting = WindowScale::fitting(desktop);
    session.scale = remembered.scale && *remembered.scale <= fitting ? *remembered.scale : fitting;
    if (const std::optional<unsigned int> asked = commandLine.scale())
    {
        session.scale = std::min(*asked, fitting);
        if (*asked > fitting)
            std::cerr << Language::tr("cavernwright: --scale %s não cabe nesta área de trabalho "
                                      "de %s x %s; a janela abre na escala %s",
                                      {std::to_string(*asked), std::to_string(desktop.x),
                                       std::to_string(desktop.y), std::to_string(fitting)})
                      << std::endl;
    }
    if (commandLine.fullscreen())
        session.fullscreen = *commandLine.fullscreen();
    if (commandLine.language())
        session.language = commandLine.language();
    return session;
}

// Plays a recorded run again as fast as the machine goes, in a window nobody sees (the
// pictures still need the display), and tells how it ended: 0 as recorded, 3 if it drifted.
int verify(Recording recording)
{
    sf::RenderWindow window(sf::VideoMode(500, 500), "Cavernwright", sf::Style::Close);
    window.setVisible(false);
    // The best runs are read as in any session, and a run played back stores nothing.
    Game game(&window, DataFolder::fromEnvironment());
    game.setMuted(true);
    game.watch(std::move(recording), true);
    while (game.replayNextFrame())
    {
    }
    const bool drifted = game.getReplay()->hasDrifted();
    (drifted ? std::cerr : std::cout) << game.replayVerdict() << std::endl;
    return drifted ? 3 : 0;
}
} // namespace

int main(int argc, char* argv[])
{
    // The command line is answered first: help, version and mistakes need no display.
    const CommandLine commandLine(argc, argv);
    const CommandLine::Action action = commandLine.action();
    if (action != CommandLine::Play && action != CommandLine::Replay &&
        action != CommandLine::Verify)
        return commandLine.answer(std::cout, std::cerr);

    // A recording is read whole before a window opens, so that a bad one is told at once.
    std::optional<Recording> recording;
    if (action != CommandLine::Play)
    {
        recording.emplace();
        std::string why;
        // The launcher changes into the asset tree before it starts the game, and says where
        // the player typed the command.
        const char* startFolder = std::getenv("CAVERNWRIGHT_START_FOLDER");
        if (RecordingCodec::load(commandLine.recordingPath(startFolder ? startFolder : ""),
                                 RecordingCodec::gameVersion(), *recording, why) != RecordingCodec::None)
        {
            std::cerr << "cavernwright: " << commandLine.recording() << ": " << why << std::endl;
            return CommandLine::RefusalStatus;
        }
    }

    // The language is chosen before the game says anything else: the command line's, else the
    // one the settings keep (whose own complaints come in the command line's language, or in
    // Portuguese). The settings are read for a session that shows the game, once.
    if (commandLine.language())
        Language::choose(*commandLine.language(), std::cerr);
    SettingsFile settingsFile(
        SettingsFile::folderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), std::cerr);
    const PlayerSettings remembered =
        action == CommandLine::Verify ? PlayerSettings() : settingsFile.load();
    if (!commandLine.language() && remembered.language)
        Language::choose(*remembered.language, std::cerr);

    if (!DisplayProbe::isReachable())
    {
        std::string name = DisplayProbe::displayName();
        std::cerr << Language::tr(
                         "Cavernwright precisa de uma tela gráfica: %s",
                         {name.empty()
                              ? Language::tr("a variável DISPLAY não está definida")
                              : Language::tr("não foi possível abrir o display \"%s\"", {name})})
                  << std::endl;
        return 1;
    }

    // A seed given or recorded decides the floors' tint too, drawn as the game is built, so
    // that one seed looks the same in every session.
    if (recording)
        std::srand(recording->header.seed);
    else if (commandLine.seed())
        std::srand(*commandLine.seed());
    else
        std::srand(static_cast<unsigned int>(std::time(nullptr)));
    if (action == CommandLine::Verify)
        return verify(std::move(*recording));
    // The pads join the keyboard for a session that shows the game.
    Input::startPads(std::cerr);

    const sf::VideoMode desktopMode = sf::VideoMode::getDesktopMode();
    const sf::Vector2u desktop(desktopMode.width, desktopMode.height);
    const PlayerSettings session = sessionSettings(remembered, commandLine, desktop);

    // The player's keys; a recording played back holds actions, whatever the keys.
    Input::bindings() = session.keys;

    // The window outlives the game, which only borrows it and draws into its canvas.
    GameWindow window(desktop, *session.scale, session.fullscreen);
    bool drifted = false;
    {
        Game game(&window.window(), DataFolder::fromEnvironment(), &window);
        game.setMuted(session.muted);
        game.getRunSounds().setMusicVolume(static_cast<int>(session.musicVolume));
        game.getRunSounds().setEffectsVolume(static_cast<int>(session.effectsVolume));
        window.setFit(session.fit);
        if (commandLine.seed())
            game.fixSeed(*commandLine.seed());
        if (recording)
            game.watch(std::move(*recording), true);
        SettingsKeeper keeper(settingsFile, remembered, session);
        window.setFrameListener([&] { keeper.notice(SettingsKeeper::shownBy(game, window)); });
        game.run();
        window.setFrameListener(nullptr);
        drifted = game.getReplay() && game.getReplay()->hasDrifted();
    }
    return drifted ? 3 : 0;
}
