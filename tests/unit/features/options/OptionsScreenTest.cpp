// The options, played through the window's events as the game receives them: O opens them from
// the menu, the arrows choose and change every row, Return chooses, Esc goes back; the sounds
// and the screen take each change at once, the settings keep what the player left, and the
// menu never hears the keys meant for the options.
#include "FontGlyphs.h"
#include "FrameCanvas.h"
#include "GameTestFixture.h"
#include "SettingsFile.h"
#include "SettingsKeeper.h"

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
        {"Down chooses the way back", K::Down, true, R::BACK, 80, 90, 2, false, Fill, ""},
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
    EXPECT_GE(accented, 4u) << "ç, õ, ú, í and ã are shown";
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
