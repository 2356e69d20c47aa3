/*
 * Runs the options screen: a list of rows for sound, window, language and keys, and a pad page
 * that takes the list's place. takeEvent passes a key press to the key rows while they wait for
 * one, else to the pad page if it is open, else to the list, where move, change and choose act on
 * m_selected. The values themselves live with the sounds, the screen control, the language and the
 * bindings; refresh reads them back and rewrites the texts, after each press taken and before each
 * draw of the open screen.
 */
#include "OptionsScreen.h"

#include "GameText.h"
#include "Input.h"
#include "Language.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int TitleSize = 32;
constexpr unsigned int RowSize = 16;

// Where things stand, in the world's pixels: the rows' names from the left margin, their
// values up to the right one.
constexpr float Margin = 40.f;
constexpr float TitleCentre = 34.f;
constexpr float FirstRowTop = 72.f;
constexpr float RowHeight = 22.f;
// Under the screen's rows and the language's: the keys' heading, the fixed keys in two
// columns, then the room of the rows of the player's own keys, above the way back.
constexpr float KeysHeadingTop = FirstRowTop + OptionsScreen::KEYS * RowHeight + 10.f;
constexpr float FixedKeysTop = KeysHeadingTop + RowHeight;
constexpr float FixedKeyHeight = 18.f;
// The 2 stands for the lines fixedKeyLines gives; a third would run into the room. With KEYS at 6,
// as its place in RowNames has it, the heading is at 214, the fixed keys at 236 and the room at
// 280, and five rows of 22 end at 390.
constexpr float KeyRoomTop = FixedKeysTop + 2 * FixedKeyHeight + 8.f;
constexpr int KeyRoomRows = KeyRows::Shown;
constexpr float BackTop = 412.f;
// A row added above the keys pushes the room down, and this stops the build once it would reach
// the way back.
static_assert(KeyRoomTop + KeyRoomRows * RowHeight <= BackTop, "the keys' room ends above Voltar");
constexpr float HelpTop = 462.f;
// Between the way back and the help: the pad plugged in.
constexpr float PadLineTop = 437.f;
// The menu's line, below the title picture's box (which ends at 175) and above the portraits.
constexpr float MenuLineTop = 178.f;

const sf::Color ChosenColour(250, 200, 90);
const sf::Color QuietColour(200, 190, 170);
const sf::Color OutcomeColour(240, 120, 90);

sf::String fromUtf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

// The window's keys, which the player cannot change, and what they do, as the options list
// them above the rows of the player's own.
std::vector<std::string> fixedKeyLines()
{
    return {Language::tr("%s: tela cheia", {KeyRows::keysText(FULLSCREEN)}),
            Language::tr("%s e %s: escala da janela",
                         {KeyRows::keysText(SCALE_UP), KeyRows::keysText(SCALE_DOWN)})};
}

// The three help lines are kept untranslated and go through tr when refresh shows them, so they
// follow a change of language.
const char* const Help = Language::trLater("Setas: escolher e mudar   Esc: voltar");
const char* const KeyHelp = Language::trLater("Enter: trocar a tecla   Esc: voltar");
const char* const WaitingHelp = Language::trLater("Esc: cancelar");

// The keys' row has no name of its own: the heading "Teclas" and the rows of KeyRows stand in
// its place.
const char* const RowNames[OptionsScreen::ROW_COUNT] = {
    Language::trLater("Música"),
    Language::trLater("Efeitos"),
    Language::trLater("Escala da janela"),
    Language::trLater("Tela cheia"),
    Language::trLater("Ajuste da tela cheia"),
    Language::trLater("Idioma"),
    "",
    Language::trLater("Voltar"),
};

// The language after language in the table, or before it, round from the last to the first.
LANGUAGE nextLanguage(LANGUAGE language, bool up)
{
    // Adding LanguageCount - 1 steps back without a negative number before the %: with three
    // languages, 0 goes back to (0 + 2) % 3 = 2, the last.
    return static_cast<LANGUAGE>((language + (up ? 1 : LanguageCount - 1)) % LanguageCount);
}
} // namespace

OptionsScreen::OptionsScreen(const sf::Font& font, sf::Vector2u windowSize, RunSounds& sounds,
                             ScreenControl* screen, LanguageControl* language)
    : m_sounds(sounds), m_screen(screen), m_language(language),
      m_width(static_cast<float>(windowSize.x)),
      m_keyRows(font, Margin, static_cast<float>(windowSize.x) - Margin, KeyRoomTop, RowHeight),
      m_padPage(font, windowSize)
{
    GameText::style(m_padLine, font, RowSize);
    m_padLine.setFillColor(QuietColour);
    GameText::style(m_title, font, TitleSize);
    m_title.setPosition(std::round(m_width / 2.f), TitleCentre);
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        GameText::style(m_labels[row], font, RowSize);
        GameText::style(m_values[row], font, RowSize);
        // The way back stands apart, below the room of the key rows; the others follow each other
        // at 72, 94, 116 and so on.
        const float top = row == BACK ? BackTop : FirstRowTop + static_cast<float>(row) * RowHeight;
        m_labels[row].setPosition(Margin, top);
        m_values[row].setPosition(m_width - Margin, top);
    }
    GameText::style(m_keysHeading, font, RowSize);
    m_keysHeading.setFillColor(QuietColour);
    m_keysHeading.setPosition(Margin, KeysHeadingTop);
    // relabel writes one text for each of these lines and relies on this size.
    m_fixedKeys.resize(fixedKeyLines().size());
    for (std::size_t i = 0; i < m_fixedKeys.size(); ++i)
    {
        GameText::style(m_fixedKeys[i], font, RowSize);
        m_fixedKeys[i].setPosition(Margin, FixedKeysTop + static_cast<float>(i) * FixedKeyHeight);
    }
    GameText::style(m_help, font, RowSize);
    GameText::style(m_menuLine, font, RowSize);
    m_menuLine.setFillColor(QuietColour);
    // Comes last because relabel measures texts to place them, and they need their font and size
    // first.
    relabel();
}

void OptionsScreen::relabel()
{
    GameText::setCentred(m_title, Language::tr("Opções"));
    for (int row = 0; row < ROW_COUNT; ++row)
        m_labels[row].setString(fromUtf8(*RowNames[row] ? Language::tr(RowNames[row]) : ""));
    m_keysHeading.setString(fromUtf8(Language::tr("Teclas")));
    const std::vector<std::string> lines = fixedKeyLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        m_fixedKeys[i].setString(fromUtf8(lines[i]));
    m_menuLine.setString(
        fromUtf8(Language::tr("%s: opções", {Input::bindings().firstLabel(OPEN_OPTIONS)})));
    // Centred on a third of the width, once the words are set: 500 wide with a line of 80, 166.7 -
    // 40 rounds to 127.
    m_menuLine.setPosition(std::round(m_width / 3.f - m_menuLine.getLocalBounds().width / 2.f),
                           MenuLineTop);
    m_keyRows.relabel();
    // Has to follow the key rows' relabel, which takes the mark off the chosen row; this puts it
    // back.
    refresh();
}

bool OptionsScreen::takeEvent(const sf::Event& event)
{
    if (event.type != sf::Event::KeyPressed)
        return false;
    const sf::Event::KeyEvent& key = event.key;
    // What the last choice of a key came to is shown until the next press.
    m_keyRows.clearOutcome();
    // The order of the tests matters. An awaited key goes to the key rows before it can mean
    // anything else, so an arrow can be bound and Esc only ends the wait. The pad page comes next
    // and swallows every press, closing on two of them, so the list behind it does not move.
    if (!m_open)
    {
        if (!Input::isKeyFor(key, OPEN_OPTIONS))
            return false;
        // Each opening starts alike: the pad page shut, the music row chosen and the key rows
        // scrolled to their first.
        m_open = true;
        m_padPageOpen = false;
        m_selected = MUSIC_VOLUME;
        m_keyRows.enter(true);
    }
    else if (m_keyRows.isWaiting())
        m_keyRows.takeKey(key);
    else if (m_padPageOpen)
        m_padPageOpen = !Input::isKeyFor(key, MENU_BACK) && !Input::isKeyFor(key, WATCH_BEST_RUN);
    else if (Input::isKeyFor(key, WATCH_BEST_RUN))
        m_padPageOpen = true;
    else if (Input::isKeyFor(key, MENU_BACK))
        m_open = false;
    else if (Input::isKeyFor(key, MENU_UP) || Input::isKeyFor(key, MENU_DOWN))
        move(Input::isKeyFor(key, MENU_UP) ? -1 : 1);
    else if (Input::isKeyFor(key, MENU_PREVIOUS) || Input::isKeyFor(key, MENU_NEXT))
        change(Input::isKeyFor(key, MENU_NEXT));
    else if (Input::isKeyFor(key, MENU_START))
        choose();
    refresh();
    // An open screen takes every key press, even one that does nothing or has just closed it, so
    // the menu does not act on it as well.
    return true;
}

bool OptionsScreen::takePadPress(GAME_ACTION action)
{
    // Left alone while a key is awaited, as the page would cover the prompt while key presses
    // still went to the waiting row.
    if (!m_open || action != WATCH_BEST_RUN || m_keyRows.isWaiting())
        return false;
    // No refresh is needed here: draw does one before it shows the page.
    m_padPageOpen = !m_padPageOpen;
    return true;
}

void OptionsScreen::move(int rows)
{
    // Inside the keys, the key rows move first; when they answer false the step went past one of
    // their ends, and the list moves on to the row beyond.
    if (m_selected != KEYS || !m_keyRows.move(rows))
    {
        // ROW_COUNT is added so that a step up from the first row stays positive: with eight rows,
        // (0 - 1 + 8) % 8 = 7, the way back. This holds for single steps, which is what takeEvent
        // sends.
        m_selected = static_cast<Row>((m_selected + rows + ROW_COUNT) % ROW_COUNT);
        if (m_selected == KEYS)
            m_keyRows.enter(rows > 0);
    }
    m_sounds.menuMoved();
}

void OptionsScreen::change(bool up)
{
    switch (m_selected)
    {
    case MUSIC_VOLUME:
        m_sounds.setMusicVolume(steppedVolume(m_sounds.musicVolume(), up));
        break;
    case EFFECTS_VOLUME:
        m_sounds.setEffectsVolume(steppedVolume(m_sounds.effectsVolume(), up));
        // A sound at the new volume, to hear it by.
        m_sounds.menuMoved();
        break;
    case WINDOW_SCALE:
        // Without a screen control the three window rows do nothing, and refresh shows them as
        // "-".
        if (m_screen)
            m_screen->stepScale(up);
        break;
    case FULL_SCREEN:
        // With two states there is no up or down, so both arrows do the same; the fit below works
        // likewise.
        if (m_screen)
            m_screen->toggleFullscreen();
        break;
    case SCREEN_FIT:
        if (m_screen)
            m_screen->setFit(m_screen->fit() == ScreenFit::Sharp ? ScreenFit::Fill
                                                                 : ScreenFit::Sharp);
        break;
    case SPOKEN_LANGUAGE:
        // The game sets every text again, this screen's among them.
        if (m_language)
            m_language->setLanguage(nextLanguage(Language::chosen(), up));
        break;
    // Left and right mean nothing on these rows; they answer to choose.
    case KEYS:
    case BACK:
    case ROW_COUNT:
        break;
    }
}

void OptionsScreen::choose()
{
    // Return also flips the rows with two states. Volumes, scale and language need a direction, so
    // Return leaves them as they are.
    if (m_selected == BACK)
        m_open = false;
    else if (m_selected == FULL_SCREEN || m_selected == SCREEN_FIT)
        change(true);
    else if (m_selected == KEYS)
        m_keyRows.choose();
}

int OptionsScreen::steppedVolume(int percent, bool up)
{
    const int step = VolumeStep;
    // Goes to the next multiple of the step rather than a full step away, so an uneven value falls
    // into line. Were the step 10, 73 would go up to 80 or down to 70, and 70 down to 60; rounding
    // up before the subtraction is what keeps 73 from dropping to 60.
    const int stepped = up ? (percent / step + 1) * step : ((percent + step - 1) / step - 1) * step;
    // Past the ends the value stays put: at a step of 10, 0 down gives -10 and comes back as 0,
    // 100 up gives 110 and comes back as 100.
    return std::clamp(stepped, 0, 100);
}

void OptionsScreen::refresh()
{
    // Entries not filled below stay empty, and an empty value gets no arrows, as on the way back's
    // row.
    std::array<std::string, ROW_COUNT> values;
    values[MUSIC_VOLUME] = std::to_string(m_sounds.musicVolume()) + "%";
    values[EFFECTS_VOLUME] = std::to_string(m_sounds.effectsVolume()) + "%";
    values[WINDOW_SCALE] = m_screen ? std::to_string(m_screen->scale()) + "x" : "-";
    values[FULL_SCREEN] = !m_screen                  ? "-"
                          : m_screen->isFullscreen() ? Language::tr("sim")
                                                     : Language::tr("não");
    values[SCREEN_FIT] = !m_screen                             ? "-"
                         : m_screen->fit() == ScreenFit::Sharp ? Language::tr("nítido")
                                                               : Language::tr("preencher");
    values[SPOKEN_LANGUAGE] = Languages[Language::chosen()].name;
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        // The key rows colour and write their own texts, further down.
        if (row == KEYS)
            continue;
        const bool chosen = row == m_selected;
        m_labels[row].setFillColor(chosen ? ChosenColour : sf::Color::White);
        m_values[row].setFillColor(chosen ? ChosenColour : sf::Color::White);
        // The chosen row's value shows the arrows that change it.
        const std::string shown = values[row].empty() ? ""
                                  : chosen            ? "< " + values[row] + " >"
                                                      : values[row];
        m_values[row].setString(fromUtf8(shown));
        // Right-aligned on the margin.
        m_values[row].setOrigin(std::round(m_values[row].getLocalBounds().width), 0.f);
    }
    // Tells the key rows whether the choice is among them; otherwise they show no row as chosen,
    // though they remember one.
    m_keyRows.refresh(m_selected == KEYS);
    const std::vector<std::string> pads = Input::pads().names();
    const sf::String padLine = fromUtf8(PadPage::padLine(pads));
    // refresh runs at each draw, so the line is set and centred again only when the pads have
    // changed its words.
    if (m_padLine.getString() != padLine)
    {
        m_padLine.setString(padLine);
        m_padLine.setPosition(std::round((m_width - m_padLine.getLocalBounds().width) / 2.f),
                              PadLineTop);
    }
    if (m_padPageOpen)
        m_padPage.refresh(pads);
    // The prompt of a wait comes first, then the outcome of the last key choice, which the next
    // press clears, and only then the help for the chosen row.
    if (m_keyRows.isWaiting())
        showHelp(Language::tr(WaitingHelp), QuietColour);
    else if (!m_keyRows.outcome().empty())
        showHelp(m_keyRows.outcome(), OutcomeColour);
    else
        showHelp(Language::tr(m_selected == KEYS ? KeyHelp : Help), QuietColour);
}

void OptionsScreen::showHelp(const std::string& line, const sf::Color& colour)
{
    const sf::String shown = fromUtf8(line);
    // Set before the early return, so the colour is right even when the words are the same as
    // before.
    m_help.setFillColor(colour);
    if (m_help.getString() == shown)
        return;
    m_help.setString(shown);
    m_help.setPosition(std::round((m_width - m_help.getLocalBounds().width) / 2.f), HelpTop);
}

void OptionsScreen::draw(sf::RenderTarget& target)
{
    if (!m_open)
        return target.draw(m_menuLine);
    // Refreshed here as well as after key presses, so that a change from elsewhere, such as a pad
    // plugged in, shows at once.
    refresh();
    if (m_padPageOpen)
        return m_padPage.draw(target);
    target.draw(m_title);
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        if (row == KEYS)
            continue;
        target.draw(m_labels[row]);
        target.draw(m_values[row]);
    }
    m_keyRows.draw(target);
    target.draw(m_padLine);
    target.draw(m_keysHeading);
    for (const sf::Text& line : m_fixedKeys)
        target.draw(line);
    target.draw(m_help);
}

std::vector<const sf::Text*> OptionsScreen::texts() const
{
    if (isPadPageOpen())
        return m_padPage.texts();
    // The menu's line is listed too, though draw shows it only while the screen is closed. The
    // pointers lead to this object's own texts and last no longer than it does.
    std::vector<const sf::Text*> all{&m_title, &m_keysHeading, &m_help, &m_menuLine, &m_padLine};
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        if (row == KEYS)
            continue;
        all.push_back(&m_labels[row]);
        all.push_back(&m_values[row]);
    }
    for (const sf::Text& line : m_fixedKeys)
        all.push_back(&line);
    // Only the key rows in sight are given, so the list has to be asked for again after a scroll.
    for (const sf::Text* text : m_keyRows.texts())
        all.push_back(text);
    return all;
}
