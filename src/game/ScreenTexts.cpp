/*
 * Collects the texts on screen by asking the game's state which screen is up, then reading that
 * screen's parts through the game's getters. Each group goes through one helper, which drops empty
 * strings and shifts the boxes of texts placed in the world into window coordinates. The result
 * points at the game's own text objects, so it must not outlive them.
 */
#include "ScreenTexts.h"

#include <algorithm>

namespace
{
// Adds each text of texts that holds something, its box moved by offset into the window.
void add(std::vector<ScreenTexts::Shown>& shown, const std::vector<const sf::Text*>& texts,
         sf::Vector2f offset = sf::Vector2f())
{
    for (const sf::Text* text : texts)
    {
        if (text->getString().isEmpty())
            continue;
        sf::FloatRect box = text->getGlobalBounds();
        box.left += offset.x;
        box.top += offset.y;
        shown.push_back({text, box});
    }
}
} // namespace

std::vector<ScreenTexts::Shown> ScreenTexts::of(const Game& game)
{
    std::vector<Shown> shown;
    // Texts placed in the world follow the camera: the view's corner is the window's.
    const sf::View& view = game.getView();
    // Counts one world unit as one pixel: an 800 by 600 view centred on (1000, 900) gives (-600,
    // -600), so a text at (610, 620) lands at (10, 20).
    const sf::Vector2f world = view.getSize() / 2.f - view.getCenter();
    const OptionsScreen& options = game.getOptions();
    switch (game.getState())
    {
    case MAIN_MENU:
        if (options.isOpen())
        {
            std::vector<const sf::Text*> open = options.texts();
            // Matches by address, not by wording; if the line is not in the list, nothing is
            // erased.
            open.erase(std::remove(open.begin(), open.end(), &options.getMenuLine()), open.end());
            add(shown, open);
            break;
        }
        {
            const ClassCard& card = game.getClassCard();
            const QuitDialog& quit = game.getQuitDialog();
            add(shown, {&card.getNameText(), &card.getNumbersText(), &card.getBestRunText(),
                        &card.getWatchText(), &options.getMenuLine()});
            add(shown, quit.isOpen() ? std::vector<const sf::Text*>{&quit.getQuestion(), &quit.getAnswers()}
                                     : std::vector<const sf::Text*>{&quit.getMenuLine()});
        }
        break;
    case PLAYING:
    {
        const HudStatus& status = game.getHudStatus();
        add(shown, {&game.getKillsText(), &status.getFloorText(), &status.getEnemiesLeftText()},
            world);
        for (const sf::Text& key : status.getFlaskKeyTexts())
            add(shown, {&key}, world);
        // The pause texts take no offset, and the hint joins the word only when the player paused.
        if (game.isPaused())
            add(shown, game.getPause().isPausedByPlayer()
                           ? std::vector<const sf::Text*>{&game.getPauseText(), &game.getPause().getHint()}
                           : std::vector<const sf::Text*>{&game.getPauseText()});
        if (game.getReplay())
            add(shown, game.getPlaybackStrip().texts());
        break;
    }
    case GAME_OVER:
        add(shown, {&game.getGameOverText(), &game.getRestartText(), &game.getFinalKillsText(),
                    &game.getFinalFloorText(), &game.getBestRuns().getSeedText()},
            world);
        if (game.getBestRuns().isNewBestRun())
            add(shown, {&game.getBestRuns().getNewBestRunText()}, world);
        break;
    }
    // Stands after the switch so that the notice counts in every state, also over the open
    // options.
    if (game.getSoundSwitch().isMuted())
        add(shown, {&game.getSoundSwitch().getNotice()});
    return shown;
}
