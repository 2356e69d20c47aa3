// The game in English, as `--language en` or the settings choose it: every screen's words,
// its numbers with a decimal point, the controls picture and the window's name while a
// recording plays; a language chosen in the menu changes every screen; and in both languages
// every text keeps to its place and is drawn with letters the font has.
#include "AssetPath.h"
#include "FrameCanvas.h"
#include "GameOverScreen.h"
#include "GameTestFixture.h"
#include "HudStatus.h"
#include "KeyEvents.h"
#include "Language.h"
#include "LockHolder.h"
#include "MessageCatalogue.h"
#include "SpokenLanguage.h"
#include "TextWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Whether a sprite shows the picture of the asset tree at inTree, pixel for pixel.
bool showsPicture(const sf::Sprite& sprite, const std::string& inTree)
{
    sf::Image expected;
    if (!sprite.getTexture() || !expected.loadFromFile(AssetPath::of(inTree)))
        return false;
    const sf::Image shown = sprite.getTexture()->copyToImage();
    return shown.getSize() == expected.getSize() &&
           std::equal(shown.getPixelsPtr(),
                      shown.getPixelsPtr() + 4 * shown.getSize().x * shown.getSize().y,
                      expected.getPixelsPtr());
}

// A game built while English is spoken, as the program builds it after `--language en`.
class EnglishGameTest : public GameTest
{
protected:
    void SetUp() override
    {
        m_english = std::make_unique<SpokenLanguage>(ENGLISH);
        EXPECT_EQ(m_english->complaints(), "");
        GameTest::SetUp();
    }

    void TearDown() override
    {
        GameTest::TearDown();
        m_english.reset();
    }

    // From the game-over screen back to the menu, as R does.
    void backToTheMenu()
    {
        hold(sf::Keyboard::R);
        step();
        releaseAll();
        ASSERT_EQ(m_game->getState(), MAIN_MENU);
    }

    std::unique_ptr<SpokenLanguage> m_english;
};

// A canvas over the game's own window that keeps the names the game gives it.
class NamingCanvas : public FrameCanvas
{
public:
    explicit NamingCanvas(sf::RenderTarget& target) : m_target(target) {}
    sf::RenderTarget& target() override { return m_target; }
    void show() override {}
    bool takeEvent(const sf::Event&) override { return false; }
    void setTitle(const sf::String& title) override
    {
        const auto utf8 = title.toUtf8();
        titles.emplace_back(utf8.begin(), utf8.end());
    }
    std::vector<std::string> titles;

private:
    sf::RenderTarget& m_target;
};
} // namespace

TEST_F(EnglishGameTest, TheMenuTellsEveryClassInEnglishWithDecimalPoints)
{
    const ClassCard& card = m_game->getClassCard();
    const char* names[HeroClassCount] = {"Warrior", "Mage",    "Archer",
                                         "Thief",   "Paladin", "Valkyrie"};
    for (int c = 0; c < HeroClassCount; ++c)
    {
        ASSERT_EQ(m_game->getSelectedClass(), c);
        EXPECT_EQ(wordsOf(card.getNameText()), names[c]);
        press(sf::Keyboard::Right);
    }
    EXPECT_EQ(wordsOf(card.getNumbersText()), "dmg 50  def 15  hp 750  spd 200  1 shot/s");
    press(sf::Keyboard::Right);
    EXPECT_EQ(wordsOf(card.getNumbersText()), "dmg 62.5  def 12.5  hp 650  spd 200  1.33 shots/s");
    EXPECT_EQ(wordsOf(card.getBestRunText()), "") << "no run yet";
    EXPECT_TRUE(showsPicture(m_game->getControlsPicture(), "sprites/ui/spr_controls_en.png"));
    EXPECT_FALSE(showsPicture(m_game->getControlsPicture(), "sprites/ui/spr_controls.png"));
}

TEST_F(EnglishGameTest, TheHudThePauseAndTheMutedNoticeAreEnglish)
{
    startRun(ARCHER);
    frame();
    const HudStatus& hud = m_game->getHudStatus();
    EXPECT_EQ(wordsOf(hud.getFloorText()), "Floor 1");
    EXPECT_EQ(wordsOf(hud.getEnemiesLeftText()),
              std::to_string(m_game->getEnemiesLeft()) + " left");

    hold(sf::Keyboard::Escape);
    frame();
    releaseAll();
    ASSERT_TRUE(m_game->getPause().isPausedByPlayer());
    EXPECT_EQ(wordsOf(m_game->getPauseText()), "Paused");
    EXPECT_EQ(wordsOf(m_game->getPause().getHint()), "Esc to continue");

    m_game->handleEvent(keyPressed(sf::Keyboard::M));
    ASSERT_TRUE(m_game->getSoundSwitch().isMuted());
    EXPECT_EQ(wordsOf(m_game->getSoundSwitch().getNotice()), "Sound off");
    m_game->handleEvent(keyPressed(sf::Keyboard::M));
}

TEST_F(EnglishGameTest, TheGameOverScreenAndTheBestRunsAreEnglish)
{
    startRun(MAGE);
    hero().setHP(0);
    step();
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    EXPECT_EQ(wordsOf(m_game->getGameOverText()), "Game over");
    EXPECT_EQ(wordsOf(m_game->getRestartText()), "Press R");
    EXPECT_EQ(wordsOf(m_game->getFinalKillsText()), "Enemies killed: 0");
    EXPECT_EQ(wordsOf(m_game->getFinalFloorText()), "Final floor: 1");
    const BestRunBoard& records = m_game->getBestRuns();
    ASSERT_TRUE(records.isNewBestRun());
    EXPECT_EQ(wordsOf(records.getNewBestRunText()), "New best run!");
    EXPECT_EQ(wordsOf(records.getSeedText()), "Seed " + std::to_string(m_game->getRunSeed()));

    backToTheMenu();
    const ClassCard& card = m_game->getClassCard();
    EXPECT_EQ(wordsOf(card.getBestRunText()), "Best run: floor 1, 0 enemies");
    EXPECT_EQ(wordsOf(card.getWatchText()), "V: watch the best run");

    // A best run that another game's lock keeps from the file.
    LockHolder otherGame(bestRunsFolder() + "/records.lock");
    startRun(THIEF);
    hero().setHP(0);
    step();
    ASSERT_FALSE(records.isNewBestRunSaved());
    EXPECT_EQ(wordsOf(records.getNewBestRunText()), "Best run not saved");
    backToTheMenu();
    EXPECT_EQ(wordsOf(card.getBestRunText()), "Best run: floor 1, 0 enemies (not saved)");
}

TEST_F(EnglishGameTest, TheWindowSaysInEnglishThatARecordingPlays)
{
    NamingCanvas canvas(*m_window);
    m_game.reset();
    std::srand(seed());
    m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder(), &canvas);
    // A run of a few recorded frames, the best of its class, whose recording is kept.
    startRun(WARRIOR);
    for (int i = 0; i < 30; ++i)
        m_game->stepFrame(16667);
    hero().setHP(0);
    m_game->stepFrame(16667);
    backToTheMenu();
    watchBestRun();
    ASSERT_TRUE(m_game->isWatching());
    m_game->handleEvent(keyPressed(sf::Keyboard::Escape));
    ASSERT_FALSE(m_game->isWatching());
    EXPECT_EQ(canvas.titles,
              (std::vector<std::string>{"Cavernwright - recording", "Cavernwright"}));
}

// The Portuguese game, as every other test has it, given English in the menu and Portuguese
// again: the options screen's language row does this.
TEST_F(GameTest, ALanguageChosenInTheMenuChangesEveryScreen)
{
    SpokenLanguage portugueseAfterwards(PORTUGUESE);
    const ClassCard& card = m_game->getClassCard();
    startRun(WARRIOR);
    hero().setHP(0);
    step();
    hold(sf::Keyboard::R);
    step();
    releaseAll();
    m_game->handleEvent(keyPressed(sf::Keyboard::M));

    struct Words
    {
        LANGUAGE language;
        const char* name;
        const char* bestRun;
        const char* notice;
        const char* controls;
        const char* pause;
        const char* floor;
    };
    const Words languages[] = {
        {ENGLISH, "Warrior", "Best run: floor 1, 0 enemies", "Sound off",
         "sprites/ui/spr_controls_en.png", "Paused", "Floor 1"},
        {PORTUGUESE, "Guerreiro", "Recorde: andar 1, 0 inimigos", "Som desligado",
         "sprites/ui/spr_controls.png", "Pausado", "Andar 1"},
    };
    for (const Words& words : languages)
    {
        SCOPED_TRACE(Languages[words.language].code);
        ASSERT_EQ(m_game->getState(), MAIN_MENU);
        m_game->setLanguage(words.language);
        EXPECT_EQ(Language::chosen(), words.language);
        EXPECT_EQ(wordsOf(card.getNameText()), words.name);
        EXPECT_EQ(wordsOf(card.getBestRunText()), words.bestRun);
        EXPECT_EQ(wordsOf(m_game->getSoundSwitch().getNotice()), words.notice);
        EXPECT_TRUE(showsPicture(m_game->getControlsPicture(), words.controls));
        EXPECT_EQ(wordsOf(m_game->getPauseText()), words.pause);

        startRun(WARRIOR);
        frame();
        EXPECT_EQ(wordsOf(m_game->getHudStatus().getFloorText()), words.floor);
        hero().setHP(0);
        step();
        hold(sf::Keyboard::R);
        step();
        releaseAll();
    }
    m_game->handleEvent(keyPressed(sf::Keyboard::M));
}
