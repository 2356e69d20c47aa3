#include "MainMenu.h"

#include "Input.h"

#include <utility>

MainMenu::MainMenu(ButtonList& classes, ClassCard& card, MenuPictures& pictures,
                   OptionsScreen& options, QuitDialog& quit, RunSounds& sounds,
                   const BestRunBoard& bestRuns, RecordingWriter& recorder)
    : m_classes(classes), m_card(card), m_pictures(pictures), m_options(options), m_quit(quit),
      m_sounds(sounds), m_bestRuns(bestRuns), m_recorder(recorder)
{
}

namespace
{
// The menu's own actions, in the order a key or a pad is asked for them.
constexpr GAME_ACTION MenuActions[] = {MENU_NEXT, MENU_PREVIOUS, MENU_START, WATCH_BEST_RUN};
} // namespace

MENU_CHOICE MainMenu::takeEvent(const sf::Event& event, sf::Window& window)
{
    if (event.type != sf::Event::KeyPressed)
        return MENU_STAYS;
    // The options and the question before quitting take every key while they are open.
    if ((!m_quit.isOpen() && m_options.takeEvent(event)) || m_quit.takeEvent(event, window))
        return MENU_STAYS;
    for (GAME_ACTION action : MenuActions)
        if (Input::isKeyFor(event.key, action))
            return takeAction(action);
    return MENU_STAYS;
}

MENU_CHOICE MainMenu::takePadPresses()
{
    if (Input::padPressed(WATCH_BEST_RUN) && m_options.takePadPress(WATCH_BEST_RUN))
        return MENU_STAYS;
    for (GAME_ACTION action : MenuActions)
        if (MENU_CHOICE choice = Input::padPressed(action) ? takeAction(action) : MENU_STAYS)
            return choice;
    return MENU_STAYS;
}

MENU_CHOICE MainMenu::takeAction(GAME_ACTION action)
{
    if (m_options.isOpen() || m_quit.isOpen())
        return MENU_STAYS;
    switch (action)
    {
    case MENU_NEXT:
    case MENU_PREVIOUS:
        if (action == MENU_NEXT)
            m_classes.toNext();
        else
            m_classes.toPrevious();
        showSelectedClass();
        m_sounds.menuMoved();
        return MENU_STAYS;
    case MENU_START:
        // The button that started the run is no flask's until it is let go of.
        Input::letGoOfPads();
        return MENU_STARTS_RUN;
    case WATCH_BEST_RUN:
        // Only read here: followReading() watches it once it has been read.
        m_recorder.startLoadingBestRun(selectedClass());
        return MENU_STAYS;
    default:
        return MENU_STAYS;
    }
}

MENU_CHOICE MainMenu::followReading()
{
    if (m_options.isOpen() || m_quit.isOpen())
        return MENU_STAYS;
    switch (m_recorder.takeLoadedBestRun(m_recording))
    {
    case RecordingWriter::Loading::Loaded:
        return MENU_WATCHES_BEST_RUN;
    case RecordingWriter::Loading::Spoiled:
        showSelectedClass(); // the recording's frames were found spoiled: the line says so
        return MENU_STAYS;
    default:
        return MENU_STAYS;
    }
}

Recording MainMenu::takeRecording()
{
    return std::move(m_recording);
}

void MainMenu::showSelectedClass()
{
    m_card.show(selectedClass(), m_bestRuns.bestRunLine(selectedClass()),
                m_recorder.watchable(selectedClass()));
}

void MainMenu::draw(sf::RenderTarget& target)
{
    m_pictures.draw(target, Input::pads().isAnyPlugged());
    m_classes.draw(target);
    m_card.draw(target);
    // The lines that tell O and Esc, and over everything the question before quitting.
    m_options.draw(target);
    m_quit.draw(target);
}
