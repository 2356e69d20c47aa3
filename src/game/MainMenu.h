#ifndef CAVERNWRIGHT_MAINMENU_H
#define CAVERNWRIGHT_MAINMENU_H

#include "BestRunBoard.h"
#include "ButtonList.h"
#include "ClassCard.h"
#include "GameActions.h"
#include "MenuPictures.h"
#include "OptionsScreen.h"
#include "QuitDialog.h"
#include "Recording.h"
#include "RecordingWriter.h"
#include "RunSounds.h"

#include <SFML/Graphics.hpp>

// What the player chose in the class menu, for the game to carry out.
enum MENU_CHOICE : int
{
    MENU_STAYS,
    MENU_STARTS_RUN,
    MENU_WATCHES_BEST_RUN
};

// The class menu's controls: the previous and next class, a run started with the one selected,
// its best run's recording watched, the options and the question before quitting. A key of the
// window and a pad's button reach the same actions. Everything it shows and steers belongs to
// the game, which must outlive it.
class MainMenu
{
public:
    MainMenu(ButtonList& classes, ClassCard& card, MenuPictures& pictures, OptionsScreen& options,
             QuitDialog& quit, RunSounds& sounds, const BestRunBoard& bestRuns,
             RecordingWriter& recorder);

    // Takes one window event of the menu: the options and the question before quitting take
    // every key while they are open; otherwise a key of a menu action is taken as takeAction
    // takes it.
    MENU_CHOICE takeEvent(const sf::Event& event, sf::Window& window);

    // Takes one of the menu's actions, from a key or a pad: the previous or next class
    // (MENU_PREVIOUS, MENU_NEXT), a run started (MENU_START), the best run's recording asked
    // for (WATCH_BEST_RUN), which is read away from the frame. Nothing while the options or
    // the question before quitting are open.
    MENU_CHOICE takeAction(GAME_ACTION action);

    // Once a frame in the menu: MENU_WATCHES_BEST_RUN once the recording asked for has been
    // read and can be played (takeRecording() then hands it over), unless the options or the
    // question before quitting are open then; a spoiled one makes the class's line say so.
    MENU_CHOICE followReading();

    // Takes the menu's actions that a pad pressed in this frame, in the order takeEvent asks
    // for keys; the first that is not MENU_STAYS ends them.
    MENU_CHOICE takePadPresses();

    // The best run's recording that the last MENU_WATCHES_BEST_RUN read.
    Recording takeRecording();

    // The class selected.
    HERO_CLASS selectedClass() const { return static_cast<HERO_CLASS>(m_classes.getIndex()); }

    // Tells the class selected under the row of portraits, with its best run and whether its
    // recording can be watched.
    void showSelectedClass();

    // Draws the menu's pictures and texts, and the question before quitting when it is asked.
    void draw(sf::RenderTarget& target);

private:
    ButtonList& m_classes;
    ClassCard& m_card;
    MenuPictures& m_pictures;
    OptionsScreen& m_options;
    QuitDialog& m_quit;
    RunSounds& m_sounds;
    const BestRunBoard& m_bestRuns;
    RecordingWriter& m_recorder;
    Recording m_recording;
};

#endif
