// The options, played through the window's events as the game receives them: O opens them from
// the menu, the arrows choose and change every row, Return chooses, Esc goes back; the sounds,
// the screen and the key bindings take each change at once, the settings keep what the player
// left, and the menu never hears the keys meant for the options.
#include "FileText.h"
#include "FontGlyphs.h"
#include "FrameCanvas.h"
#include "GameTestFixture.h"
#include "SettingsFile.h"
#include "SettingsKeeper.h"
#include "SpokenLanguage.h"
#include "TextWords.h"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
// The game's window as the options see it: the test's window, with a scale from 1 to 3, a
// full screen and a fit that only remember what they are told.
class ScreenDouble : public FrameCanvas, public ScreenControl
{
public:
    explicit ScreenDouble(sf::RenderWindow& window) : m_window(window) {}

    sf::RenderTarget& target() override { return m_window; }
    void show() override { m_window.display(); }
    bool takeEvent(const sf::Event&) override { return false; }
    void setTitle(const sf::String&) override {}
    ScreenControl* screenControl() override { return this; }

    unsigned int scale() const override { return m_scale; }
    void stepScale(bool up) override
    {
        m_scale = up ? std::min(m_scale + 1, 3u) : std::max(m_scale - 1, 1u);
    }
    bool isFullscreen() const override { return m_fullscreen; }
    void toggleFullscreen() override { m_fullscreen = !m_fullscreen; }
    ScreenFit fit() const override { return m_fit; }
    void setFit(ScreenFit fit) override { m_fit = fit; }

private:
    sf::RenderWindow& m_window;
    unsigned int m_scale = 1;
    bool m_fullscreen = false;
    ScreenFit m_fit = ScreenFit::Sharp;
};

class OptionsTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_game.reset();
        m_screen = std::make_unique<ScreenDouble>(*m_window);
        m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder(), m_screen.get());
    }

    void TearDown() override
    {
        GameTest::TearDown();
        m_screen.reset();
    }

    // A key pressed as the window reports it, then a frame.
    void key(sf::Keyboard::Key code)
    {
        m_game->handleEvent(keyPressed(code));
        frame();
    }

    const OptionsScreen& options() { return m_game->getOptions(); }

    std::unique_ptr<ScreenDouble> m_screen;
};

sf::String utf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}
} // namespace

TEST_F(OptionsTest, EveryRowIsChosenAndChangedWithTheArrowsAndTakenAtOnce)
{
    using K = sf::Keyboard;
    using R = OptionsScreen;
    struct Step
    {
        const char* what;
        K::Key key;
        bool open;
        R::Row row;
        int music, effects;
        unsigned int scale;
        bool fullscreen;
        ScreenFit fit;
        const char* shown; // the chosen row's value as shown
        int presses = 1;    // how many times the key is pressed
    };
    const ScreenFit Sharp = ScreenFit::Sharp, Fill = ScreenFit::Fill;
    const Step steps[] = {
        {"O opens the options on the music", K::O, true, R::MUSIC_VOLUME, 100, 100, 1, false, Sharp,
         "< 100% >"},
        {"Left turns the music down a step", K::Left, true, R::MUSIC_VOLUME, 90, 100, 1, false,
         Sharp, "< 90% >"},
        {"and another", K::Left, true, R::MUSIC_VOLUME, 80, 100, 1, false, Sharp, "< 80% >"},
        {"Down chooses the effects", K::Down, true, R::EFFECTS_VOLUME, 80, 100, 1, false, Sharp,
         "< 100% >"},
        {"Right stops at 100", K::Right, true, R::EFFECTS_VOLUME, 80, 100, 1, false, Sharp,
         "< 100% >"},
        {"Left turns the effects down", K::Left, true, R::EFFECTS_VOLUME, 80, 90, 1, false, Sharp,
         "< 90% >"},
        {"Down chooses the window's scale", K::Down, true, R::WINDOW_SCALE, 80, 90, 1, false, Sharp,
         "< 1x >"},
        {"Right: one scale larger", K::Right, true, R::WINDOW_SCALE, 80, 90, 2, false, Sharp,
         "< 2x >"},
        {"Down chooses the full screen", K::Down, true, R::FULL_SCREEN, 80, 90, 2, false, Sharp,
         "< não >"},
        {"Right switches it on", K::Right, true, R::FULL_SCREEN, 80, 90, 2, true, Sharp, "< sim >"},
        {"Return switches it off", K::Return, true, R::FULL_SCREEN, 80, 90, 2, false, Sharp,
         "< não >"},
        {"Down chooses the fit", K::Down, true, R::SCREEN_FIT, 80, 90, 2, false, Sharp,
         "< nítido >"},
        {"Right fills the screen", K::Right, true, R::SCREEN_FIT, 80, 90, 2, false, Fill,
         "< preencher >"},
        {"Left is sharp again", K::Left, true, R::SCREEN_FIT, 80, 90, 2, false, Sharp,
         "< nítido >"},
        {"Return fills it", K::Return, true, R::SCREEN_FIT, 80, 90, 2, false, Fill,
         "< preencher >"},
        {"Down chooses the language", K::Down, true, R::SPOKEN_LANGUAGE, 80, 90, 2, false, Fill,
         "< Português >"},
        {"Down chooses the first row of the keys", K::Down, true, R::KEYS, 80, 90, 2, false, Fill,
         ""},
        {"Up goes back to the language", K::Up, true, R::SPOKEN_LANGUAGE, 80, 90, 2, false, Fill,
         "< Português >"},
        {"Down past the language and the sixteen rows of the keys chooses the way back", K::Down,
         true, R::BACK, 80, 90, 2, false, Fill, "", 17},
        {"Right changes nothing there", K::Right, true, R::BACK, 80, 90, 2, false, Fill, ""},
        {"Down goes round to the first row", K::Down, true, R::MUSIC_VOLUME, 80, 90, 2, false, Fill,
         "< 80% >"},
        {"Up goes round to the last", K::Up, true, R::BACK, 80, 90, 2, false, Fill, ""},
        {"Return goes back to the menu", K::Return, false, R::BACK, 80, 90, 2, false, Fill, ""},
        {"O opens them again on the first row", K::O, true, R::MUSIC_VOLUME, 80, 90, 2, false, Fill,
         "< 80% >"},
        {"Right turns the music up", K::Right, true, R::MUSIC_VOLUME, 90, 90, 2, false, Fill,
         "< 90% >"},
        {"Esc goes back to the menu", K::Escape, false, R::MUSIC_VOLUME, 90, 90, 2, false, Fill,
         ""},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        for (int i = 0; i < s.presses; ++i)
            key(s.key);
        ASSERT_EQ(options().isOpen(), s.open);
        if (s.open)
        {
            EXPECT_EQ(options().selected(), s.row);
            EXPECT_EQ(options().getValue(s.row).getString(), utf8(s.shown));
        }
        EXPECT_EQ(m_game->getRunSounds().musicVolume(), s.music);
        EXPECT_EQ(m_game->getRunSounds().effectsVolume(), s.effects);
        EXPECT_FLOAT_EQ(m_track.getVolume(), 0.75f * static_cast<float>(s.music));
        for (int voice = 0; voice < SoundBoard::Voices; ++voice)
            EXPECT_FLOAT_EQ(m_game->getSounds().voiceVolume(voice), static_cast<float>(s.effects));
        EXPECT_EQ(m_screen->scale(), s.scale);
        EXPECT_EQ(m_screen->isFullscreen(), s.fullscreen);
        EXPECT_EQ(m_screen->fit(), s.fit);
        // The menu heard none of it: no class chosen, no run started, no question asked.
        EXPECT_EQ(m_game->getState(), MAIN_MENU);
        EXPECT_EQ(m_game->getSelectedClass(), WARRIOR);
        EXPECT_FALSE(m_game->getQuitDialog().isOpen());
    }
    // Back in the menu, its keys are its own again.
    key(sf::Keyboard::Right);
    EXPECT_EQ(m_game->getSelectedClass(), MAGE);
    EXPECT_EQ(options().getMenuLine().getString(), utf8("O: opções"));
}

TEST_F(OptionsTest, ShowTheScreenAsItIsAfterItsOwnKeysChangedIt)
{
    key(sf::Keyboard::O);
    key(sf::Keyboard::Down);
    key(sf::Keyboard::Down);
    key(sf::Keyboard::Down);
    // F11 and the scale keys are the window's, which the options never see.
    m_screen->toggleFullscreen();
    m_screen->stepScale(true);
    frame();
    EXPECT_EQ(options().getValue(OptionsScreen::FULL_SCREEN).getString(), utf8("< sim >"));
    EXPECT_EQ(options().getValue(OptionsScreen::WINDOW_SCALE).getString(), utf8("2x"));
}

TEST_F(OptionsTest, TheSettingsKeepWhatThePlayerLeftThere)
{
    const std::string folder = m_dataHome / "config";
    std::ostringstream complaints;
    SettingsFile file(folder, complaints);
    const PlayerSettings session = SettingsKeeper::shownBy(*m_game, *m_screen);
    SettingsKeeper keeper(file, PlayerSettings(), session);
    // Music down two steps, effects down one, the fit filled, back with Esc: the window's
    // frame listener tells the keeper after every frame.
    for (sf::Keyboard::Key code :
         {sf::Keyboard::O, sf::Keyboard::Left, sf::Keyboard::Left, sf::Keyboard::Down,
          sf::Keyboard::Left, sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Down,
          sf::Keyboard::Right, sf::Keyboard::Escape})
    {
        key(code);
        keeper.notice(SettingsKeeper::shownBy(*m_game, *m_screen));
    }
    std::ifstream in(folder + "/settings.txt");
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The scale stays as remembered: the player never changed it.
    EXPECT_EQ(kept, "cavernwright-settings 1\nscale auto\nfullscreen off\nmute off\nmusic 80\n"
                    "effects 90\nfit fill\n");
    EXPECT_EQ(complaints.str(), "");
}

// The language's row switches the game between its languages at once, every screen's words
// with it, and the settings keep the player's choice for the next session.
TEST_F(OptionsTest, TheLanguageRowSpeaksEachLanguageAtOnceAndTheSettingsKeepIt)
{
    SpokenLanguage portugueseAfterwards(PORTUGUESE);
    const std::string folder = m_dataHome / "config";
    std::ostringstream complaints;
    SettingsFile file(folder, complaints);
    // A session that nothing chose a language for, as without --language or a language line.
    PlayerSettings session = SettingsKeeper::shownBy(*m_game, *m_screen);
    ASSERT_EQ(session.language, PORTUGUESE);
    session.language = std::nullopt;
    SettingsKeeper keeper(file, PlayerSettings(), session);
    keeper.notice(SettingsKeeper::shownBy(*m_game, *m_screen));
    EXPECT_FALSE(std::filesystem::exists(folder + "/settings.txt")) << "Portuguese is no choice";
    key(sf::Keyboard::O);
    for (int i = 0; i < OptionsScreen::SPOKEN_LANGUAGE; ++i)
        key(sf::Keyboard::Down);
    ASSERT_EQ(options().selected(), OptionsScreen::SPOKEN_LANGUAGE);

    struct Step
    {
        sf::Keyboard::Key key;
        LANGUAGE spoken;
        const char* shown;
        // A word of each kind of screen the change reaches.
        const char* title;
        const char* row;
        const char* firstKeyRow;
        const char* help;
        const char* quitLine;
        const char* className;
        const char* pause;
    };
    const Step steps[] = {
        {sf::Keyboard::Right, ENGLISH, "< English >", "Options", "Language", "Walk up",
         "Arrows: choose and change   Esc: back", "Esc: quit", "Warrior", "Paused"},
        {sf::Keyboard::Right, PORTUGUESE, "< Português >", "Opções", "Idioma", "Andar para cima",
         "Setas: escolher e mudar   Esc: voltar", "Esc: sair", "Guerreiro", "Pausado"},
        {sf::Keyboard::Left, ENGLISH, "< English >", "Options", "Language", "Walk up",
         "Arrows: choose and change   Esc: back", "Esc: quit", "Warrior", "Paused"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(Languages[step.spoken].code);
        key(step.key);
        keeper.notice(SettingsKeeper::shownBy(*m_game, *m_screen));
        EXPECT_EQ(Language::spoken(), step.spoken);
        EXPECT_EQ(wordsOf(options().getValue(OptionsScreen::SPOKEN_LANGUAGE)), step.shown);
        EXPECT_EQ(wordsOf(options().getLabel(OptionsScreen::SPOKEN_LANGUAGE)), step.row);
        EXPECT_EQ(wordsOf(options().keyRows().getLabel(0)), step.firstKeyRow);
        EXPECT_EQ(wordsOf(options().getHelp()), step.help);
        EXPECT_EQ(wordsOf(m_game->getQuitDialog().getMenuLine()), step.quitLine);
        EXPECT_EQ(wordsOf(m_game->getClassCard().getNameText()), step.className);
        EXPECT_EQ(wordsOf(m_game->getPauseText()), step.pause);
        const std::vector<const sf::Text*> texts = options().texts();
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [&](const sf::Text* text) { return wordsOf(*text) == step.title; }),
                  texts.end());
        EXPECT_EQ(contentsOf(folder + "/settings.txt"),
                  std::string("cavernwright-settings 1\nscale auto\nfullscreen off\nmute off\n"
                              "music 100\neffects 100\nfit sharp\nlanguage ") +
                      Languages[step.spoken].code + "\n");
        // The next session starts in the language the player left.
        EXPECT_EQ(SettingsFile(folder, complaints).load().language, step.spoken);
    }
    EXPECT_EQ(complaints.str(), "");
}

TEST_F(OptionsTest, WithoutAScreenToChangeItsRowsShowADashAndChangeNothing)
{
    // The game as --verify runs it, drawing straight into its window.
    m_game.reset();
    m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
    key(sf::Keyboard::O);
    key(sf::Keyboard::Down);
    for (OptionsScreen::Row row :
         {OptionsScreen::WINDOW_SCALE, OptionsScreen::FULL_SCREEN, OptionsScreen::SCREEN_FIT})
    {
        key(sf::Keyboard::Down);
        EXPECT_EQ(options().selected(), row);
        key(sf::Keyboard::Right);
        key(sf::Keyboard::Return);
        EXPECT_EQ(options().getValue(row).getString(), "< - >");
    }
    EXPECT_TRUE(options().isOpen());
}

namespace
{
// The rows of the keys as the options list them: the first row of the keys is six Downs from
// the music, the actions in the order of their numbers, then the reset.
constexpr int KeysFromMusic = 6;
constexpr int WalkUpRow = 0, WalkRightRow = 3, ResetRow = 15;

// The keys of an action as the bindings hold them.
std::vector<sf::Keyboard::Key> keysOf(GAME_ACTION action)
{
    std::vector<sf::Keyboard::Key> keys;
    for (const KeyChord& chord : Input::bindings().keysOf(action))
        keys.push_back(chord.key);
    return keys;
}
} // namespace

class OptionsKeysTest : public OptionsTest
{
protected:
    // Opens the options and chooses a row of the keys.
    void chooseKeyRow(int row)
    {
        key(sf::Keyboard::O);
        for (int i = 0; i < KeysFromMusic + row; ++i)
            key(sf::Keyboard::Down);
        ASSERT_EQ(options().selected(), OptionsScreen::KEYS);
        ASSERT_EQ(options().keyRows().chosen(), row);
    }

    const sf::Text& keysShown(int row) { return options().keyRows().getValue(row); }

    // Holds a key through frames of a run and tells how far the hero went.
    sf::Vector2f walkWith(sf::Keyboard::Key code, int frames = 20)
    {
        const sf::Vector2f from = hero().getPosition();
        hold(code);
        for (int i = 0; i < frames; ++i)
            frame();
        release(code);
        frame();
        return hero().getPosition() - from;
    }
};

TEST_F(OptionsKeysTest, TheRowsListEveryActionThePlayerMayRebindWithItsKeysThenTheReset)
{
    chooseKeyRow(WalkUpRow);
    const KeyRows& rows = options().keyRows();
    int row = 0;
    for (int a = 0; a < GameActionCount; ++a)
    {
        const GAME_ACTION action = static_cast<GAME_ACTION>(a);
        if (!KeyBindings::isRebindable(action))
            continue;
        GAME_ACTION listed;
        ASSERT_TRUE(rows.actionOf(row, listed)) << KeyBindings::actionName(action);
        EXPECT_EQ(listed, action);
        ++row;
    }
    ASSERT_EQ(row, ResetRow);
    GAME_ACTION none;
    EXPECT_FALSE(rows.actionOf(ResetRow, none));
    EXPECT_EQ(rows.count(), ResetRow + 1);
    EXPECT_EQ(rows.getLabel(ResetRow).getString(), "Restaurar teclas");
    EXPECT_EQ(rows.getLabel(WalkUpRow).getString(), "Andar para cima");
    EXPECT_EQ(keysShown(WalkUpRow).getString(), "W ou Z");
    // The rows scroll: each one chosen is drawn, in its colour, the others left as they are.
    for (int chosen = 0; chosen < rows.count(); ++chosen)
    {
        ASSERT_EQ(rows.chosen(), chosen);
        std::vector<const sf::Text*> shown = rows.texts();
        EXPECT_EQ(shown.size(), 2u * KeyRows::Shown);
        EXPECT_NE(std::find(shown.begin(), shown.end(), &rows.getLabel(chosen)), shown.end());
        EXPECT_EQ(rows.getLabel(chosen).getFillColor(), sf::Color(250, 200, 90));
        key(sf::Keyboard::Down);
    }
    EXPECT_EQ(options().selected(), OptionsScreen::BACK);
    EXPECT_EQ(rows.getLabel(ResetRow).getFillColor(), sf::Color::White);
    key(sf::Keyboard::Up);
    EXPECT_EQ(rows.chosen(), ResetRow) << "Up from the way back chooses the last row of the keys";
}

TEST_F(OptionsKeysTest, AKeyMovedToAnotherActionWalksThereAndNoLongerWhereItDid)
{
    // D walks right; it is freed first, by giving walking right L, then given to walking up.
    chooseKeyRow(WalkRightRow);
    key(sf::Keyboard::Return);
    EXPECT_TRUE(options().isWaitingForKey());
    EXPECT_EQ(keysShown(WalkRightRow).getString(), "Aperte uma tecla");
    EXPECT_EQ(options().getHelp().getString(), "Esc: cancelar");
    key(sf::Keyboard::L);
    EXPECT_FALSE(options().isWaitingForKey());
    EXPECT_EQ(keysShown(WalkRightRow).getString(), "L");
    for (int i = WalkRightRow; i > WalkUpRow; --i)
        key(sf::Keyboard::Up);
    key(sf::Keyboard::Return);
    key(sf::Keyboard::D);
    EXPECT_EQ(keysShown(WalkUpRow).getString(), "D");
    EXPECT_EQ(keysOf(WALK_UP), std::vector<sf::Keyboard::Key>{sf::Keyboard::D});
    EXPECT_EQ(keysOf(WALK_RIGHT), std::vector<sf::Keyboard::Key>{sf::Keyboard::L});
    EXPECT_EQ(options().getHelp().getString(), "Enter: trocar a tecla   Esc: voltar");
    EXPECT_EQ(m_game->getState(), MAIN_MENU);

    // Back in the menu, Return starts a run played with the keys as they are now.
    key(sf::Keyboard::Escape);
    key(sf::Keyboard::Return);
    ASSERT_EQ(m_game->getState(), PLAYING);
    const sf::Vector2f up = walkWith(sf::Keyboard::D);
    EXPECT_LT(up.y, 0.f);
    EXPECT_EQ(up.x, 0.f);
    EXPECT_EQ(walkWith(sf::Keyboard::W), sf::Vector2f()) << "W no longer walks up";
    const sf::Vector2f right = walkWith(sf::Keyboard::L);
    EXPECT_GT(right.x, 0.f);
    EXPECT_EQ(right.y, 0.f);
    EXPECT_EQ(walkWith(sf::Keyboard::Z), sf::Vector2f()) << "Z, up's other key, went with W";

}

TEST_F(OptionsKeysTest, AKeyThatDoesSomethingElseIsRefusedWithTheBindingsLine)
{
    struct Case
    {
        const char* what;
        sf::Keyboard::Key key;
        const char* line;
    };
    // M mutes in every screen, and is refused without muting: an awaited key does nothing else.
    const Case cases[] = {
        {"a key of the run", sf::Keyboard::S, "S já serve para \"Andar para baixo\""},
        {"an arrow that shoots", sf::Keyboard::Up, "Up já serve para \"Atirar para cima\""},
        {"the mute's key", sf::Keyboard::M, "M já serve para \"Ligar e desligar o som\""},
    };
    chooseKeyRow(WalkUpRow);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        key(sf::Keyboard::Return);
        key(c.key);
        EXPECT_FALSE(options().isWaitingForKey());
        EXPECT_EQ(wordsOf(options().getHelp()), c.line);
        EXPECT_EQ(keysShown(WalkUpRow).getString(), "W ou Z");
        EXPECT_EQ(Input::bindings(), KeyBindings());
        EXPECT_FALSE(m_game->getSoundSwitch().isMuted());
        EXPECT_TRUE(options().isOpen());
    }
    // The line lasts until the next key press.
    key(sf::Keyboard::Down);
    EXPECT_EQ(options().getHelp().getString(), "Enter: trocar a tecla   Esc: voltar");
}

TEST_F(OptionsKeysTest, EscWhileWaitingGivesUpAndLeavesTheKeysAsTheyWere)
{
    chooseKeyRow(WalkUpRow);
    key(sf::Keyboard::Return);
    ASSERT_TRUE(options().isWaitingForKey());
    key(sf::Keyboard::Escape);
    EXPECT_FALSE(options().isWaitingForKey());
    EXPECT_TRUE(options().isOpen()) << "Esc gave up waiting, it did not leave the options";
    EXPECT_EQ(keysShown(WalkUpRow).getString(), "W ou Z");
    EXPECT_EQ(Input::bindings(), KeyBindings());
    key(sf::Keyboard::Escape);
    EXPECT_FALSE(options().isOpen());
}

TEST_F(OptionsKeysTest, RestaurarTeclasGivesEveryActionItsDefaultKeys)
{
    chooseKeyRow(WalkUpRow);
    key(sf::Keyboard::Return);
    key(sf::Keyboard::I);
    key(sf::Keyboard::Down);
    key(sf::Keyboard::Return);
    key(sf::Keyboard::K);
    ASSERT_NE(Input::bindings(), KeyBindings());
    // From the way back, Up chooses the last row of the keys: the reset.
    for (int i = 0; i < KeysFromMusic + 1; ++i)
        key(sf::Keyboard::Up);
    key(sf::Keyboard::Up);
    ASSERT_EQ(options().selected(), OptionsScreen::BACK);
    key(sf::Keyboard::Up);
    ASSERT_EQ(options().keyRows().chosen(), ResetRow);
    key(sf::Keyboard::Return);
    EXPECT_EQ(Input::bindings(), KeyBindings());
    EXPECT_FALSE(options().isWaitingForKey());
    EXPECT_EQ(options().getHelp().getString(), "Teclas restauradas");
    for (int i = ResetRow; i > WalkUpRow; --i)
        key(sf::Keyboard::Up);
    EXPECT_EQ(keysShown(WalkUpRow).getString(), "W ou Z");
    EXPECT_EQ(keysShown(WalkUpRow + 1).getString(), "S");
}

TEST_F(OptionsKeysTest, TheSettingsKeepTheKeysThePlayerGave)
{
    const std::string folder = m_dataHome / "config";
    std::ostringstream complaints;
    SettingsFile file(folder, complaints);
    const PlayerSettings session = SettingsKeeper::shownBy(*m_game, *m_screen);
    SettingsKeeper keeper(file, PlayerSettings(), session);
    chooseKeyRow(WalkRightRow);
    for (sf::Keyboard::Key code : {sf::Keyboard::Return, sf::Keyboard::L, sf::Keyboard::Escape})
    {
        key(code);
        keeper.notice(SettingsKeeper::shownBy(*m_game, *m_screen));
    }
    EXPECT_EQ(contentsOf(folder + "/settings.txt"),
              "cavernwright-settings 1\nscale auto\nfullscreen off\nmute off\nmusic 100\n"
              "effects 100\nfit sharp\nkey walk-right L\n");
    EXPECT_EQ(complaints.str(), "");
}

TEST_F(OptionsKeysTest, NothingShownOverlapsOrLeavesTheWorldWhereverTheKeysScroll)
{
    SpokenLanguage portugueseAfterwards(PORTUGUESE);
    const sf::FloatRect world(0.f, 0.f, 500.f, 500.f);
    for (LANGUAGE language : {PORTUGUESE, ENGLISH})
    {
        SCOPED_TRACE(Languages[language].code);
        m_game->setLanguage(language);
        key(sf::Keyboard::O);
        // Every row chosen in turn, round to the first again.
        for (int i = 0; i <= KeysFromMusic + ResetRow + 1; ++i)
        {
            std::vector<const sf::Text*> texts = options().texts();
            // The menu's line is not drawn with the options.
            texts.erase(std::find(texts.begin(), texts.end(), &options().getMenuLine()));
            for (std::size_t a = 0; a < texts.size(); ++a)
            {
                const sf::FloatRect box = texts[a]->getGlobalBounds();
                const std::string name = wordsOf(*texts[a]);
                EXPECT_TRUE(world.contains(box.left, box.top) &&
                            world.contains(box.left + box.width, box.top + box.height))
                    << "\"" << name << "\" leaves the world at row " << i;
                for (std::size_t b = a + 1; b < texts.size(); ++b)
                    EXPECT_FALSE(box.intersects(texts[b]->getGlobalBounds()))
                        << "\"" << name << "\" and \"" << wordsOf(*texts[b]) << "\" at row " << i;
            }
            key(sf::Keyboard::Down);
        }
        key(sf::Keyboard::Escape);
        ASSERT_FALSE(options().isOpen());
    }
}

TEST_F(OptionsTest, EveryLetterOfTheOptionsAndOfTheQuestionIsInTheFont)
{
    // Every text in each of its states: both values of the switches, the question asked.
    std::vector<sf::Text> shown;
    auto keep = [&shown](const std::vector<const sf::Text*>& texts)
    {
        for (const sf::Text* text : texts)
            shown.push_back(*text);
    };
    key(sf::Keyboard::O);
    keep(options().texts());
    // Every row of the keys, the reset chosen, one row awaiting a key, a refusal.
    for (int row = 0; row < KeysFromMusic + ResetRow; ++row)
    {
        key(sf::Keyboard::Down);
        keep(options().texts());
    }
    key(sf::Keyboard::Return);
    keep(options().texts());
    key(sf::Keyboard::Up);
    key(sf::Keyboard::Return);
    keep(options().texts());
    key(sf::Keyboard::S);
    keep(options().texts());
    m_screen->toggleFullscreen();
    m_screen->setFit(ScreenFit::Fill);
    frame();
    keep(options().texts());
    key(sf::Keyboard::Escape);
    key(sf::Keyboard::Escape);
    ASSERT_TRUE(m_game->getQuitDialog().isOpen());
    const QuitDialog& quit = m_game->getQuitDialog();
    keep({&quit.getQuestion(), &quit.getAnswers(), &quit.getMenuLine()});

    // A letter the font lacks is drawn as its missing glyph; an accent the font lacks, as
    // the plain letter or the missing glyph.
    std::size_t accented = 0;
    for (const sf::Text& text : shown)
        EXPECT_EQ(FontGlyphs::firstLetterNotDrawn(text, accented), 0u)
            << "in \"" << text.getString().toAnsiString() << "\"";
    EXPECT_GE(accented, 5u) << "ç, õ, ú, í and ã are shown";
}

TEST(OptionsScreen, AVolumeStepsByTenWithinZeroAndAHundred)
{
    struct Case
    {
        int from;
        bool up;
        int to;
    };
    const Case cases[] = {{100, true, 100}, {100, false, 90}, {90, true, 100}, {10, false, 0},
                          {0, false, 0},    {0, true, 10},    {85, true, 90},  {85, false, 80},
                          {5, false, 0},    {95, true, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(OptionsScreen::steppedVolume(c.from, c.up), c.to)
            << c.from << (c.up ? " up" : " down");
}
