/*
 * Walks one game through a chain of screens and, on each of them, compares the boxes of the texts
 * that ScreenTexts lists after a draw. Every step starts from the state the step before left, so
 * the order of the table is part of the test. A run recorded beforehand, whole and cut short,
 * feeds the replay screens at the end. The walk is repeated for each language, which is set before
 * the common fixture is set up and released after it is torn down.
 */
#include "GameTestFixture.h"
#include "RecordingCodec.h"
#include "ScreenTexts.h"
#include "SpokenLanguage.h"
#include "TextWords.h"

#include <functional>
#include <string>
#include <vector>

// No text of any screen is drawn over another, nor over the words and keys of the menu's
// controls picture, nor beyond the window, with the mute notice shown on every one of them, in
// every language.

namespace
{
// The boxes of a picture's opaque rows, in the window: each band of rows that holds a pixel,
// as wide as its pixels reach.
std::vector<sf::FloatRect> opaqueBands(const sf::Sprite& sprite)
{
    const sf::Image image = sprite.getTexture()->copyToImage();
    std::vector<sf::FloatRect> bands;
    bool inBand = false;
    unsigned top = 0, left = 0, right = 0;
    // One row past the last is visited on purpose: it reads as empty and so closes a band that
    // reaches the picture's bottom edge.
    for (unsigned y = 0; y <= image.getSize().y; ++y)
    {
        // An empty row keeps left beyond right; in a picture 10 wide, 10 <= 0 is false, while a
        // lone pixel in column 4 gives 4 <= 4.
        unsigned rowLeft = image.getSize().x, rowRight = 0;
        for (unsigned x = 0; y < image.getSize().y && x < image.getSize().x; ++x)
            if (image.getPixel(x, y).a > 0)
            {
                rowLeft = std::min(rowLeft, x);
                rowRight = std::max(rowRight, x);
            }
        const bool opaque = rowLeft <= rowRight;
        // A band opens at its first opaque row, widens with the next ones and closes at the first
        // empty row. Rows 3 to 5 with pixels in columns 2 to 8 close at y = 6 as a box 7 wide and
        // 3 high: right is the last column itself, hence the + 1, while y is already one past.
        if (opaque && !inBand)
        {
            top = y;
            left = rowLeft;
            right = rowRight;
        }
        else if (opaque)
        {
            left = std::min(left, rowLeft);
            right = std::max(right, rowRight);
        }
        else if (inBand)
            bands.push_back(sprite.getTransform().transformRect(sf::FloatRect(
                static_cast<float>(left), static_cast<float>(top),
                static_cast<float>(right - left + 1), static_cast<float>(y - top))));
        inBand = opaque;
    }
    return bands;
}

class ScreenTextsTest : public GameTest
{
protected:
    // A screen of the game, and how the test reaches it from the one before.
    struct Screen
    {
        const char* name;
        // Run once, just before the check; it does nothing for the screen the game starts on.
        std::function<void()> reach;
    };

    // Checks the screen the game shows now.
    void checkScreen(const char* name)
    {
        m_game->draw(0.f);
        const std::vector<ScreenTexts::Shown> shown = ScreenTexts::of(*m_game);
        // Ends only this check, not the walk: the caller goes on to the next screen.
        ASSERT_FALSE(shown.empty()) << name;
        const sf::FloatRect window(0.f, 0.f, 500.f, 500.f);
        bool notice = false;
        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            const sf::FloatRect& box = shown[i].box;
            // Known by its address, so its words may change with the language.
            notice = notice || shown[i].text == &m_game->getSoundSwitch().getNotice();
            // A box without width intersects nothing and would pass the crossing checks unseen.
            EXPECT_GT(box.width, 0.f) << name << ": " << wordsOf(*shown[i].text);
            // contains() leaves out the right and bottom edges, so a box that ends exactly at 500
            // fails.
            EXPECT_TRUE(window.contains(box.left, box.top) &&
                        window.contains(box.left + box.width, box.top + box.height))
                << name << ": \"" << wordsOf(*shown[i].text) << "\" leaves the window, from ("
                << box.left << ", " << box.top << ") to (" << box.left + box.width << ", "
                << box.top + box.height << ")";
            // Crossing is symmetric, so each pair is tried once; boxes that only touch do not
            // cross.
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(box.intersects(shown[j].box))
                    << name << ": \"" << wordsOf(*shown[i].text) << "\" crosses \""
                    << wordsOf(*shown[j].text) << "\"";
        }
        EXPECT_TRUE(notice) << name << ": the mute notice is listed";
        if (m_game->getState() != MAIN_MENU || m_game->getOptions().isOpen())
            return;
        // Compared band by band, so a text may stand in the empty rows between the picture's
        // parts.
        for (const sf::FloatRect& band : opaqueBands(m_game->getControlsPicture()))
            for (const ScreenTexts::Shown& text : shown)
                EXPECT_FALSE(text.box.intersects(band))
                    << name << ": \"" << wordsOf(*text.text)
                    << "\" crosses the controls picture at y " << band.top;
    }

    // Records a short run of the warrior's, ended by the window closing, and goes back to the
    // menu.
    Recording recordRun()
    {
        startRun(WARRIOR);
        hold(sf::Keyboard::S);
        for (int i = 0; i < 200; ++i)
            m_game->stepFrame(16667);
        releaseAll();
        Recording recording;
        std::string why;
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(RecordingCodec::decode(m_game->getRecorder().bytes(), RecordingCodec::gameVersion(),
                                         recording, why),
                  RecordingCodec::None)
            << why;
        return recording;
    }

    void viewerKey(sf::Keyboard::Key key) { m_game->handleEvent(keyPressed(key)); }
};

// A game that speaks a language from its start, as the command line or the settings choose it.
class ScreenTextsOfLanguageTest : public ScreenTextsTest,
                                  public ::testing::WithParamInterface<LANGUAGE>
{
protected:
    void SetUp() override
    {
        m_spoken = std::make_unique<SpokenLanguage>(GetParam());
        // A failure here keeps googletest from running the test's body.
        ASSERT_EQ(m_spoken->complaints(), "");
        ScreenTextsTest::SetUp();
    }

    void TearDown() override
    {
        ScreenTextsTest::TearDown();
        m_spoken.reset();
    }

    // A pointer, so that the language can end in TearDown, before the fixture object does.
    std::unique_ptr<SpokenLanguage> m_spoken;
};
} // namespace

TEST_P(ScreenTextsOfLanguageTest, NoTwoTextsOfAnyScreenCrossNorTheControlsPictureNorLeaveIt)
{
    const Recording recorded = recordRun();
    Recording cut = recorded;
    cut.frames.truncate(100);
    // Drops the checks beyond the cut, from the back, which relies on their rising order: of 60,
    // 100 and 120 only 120 goes.
    while (!cut.checks.empty() && cut.checks.back().first > 100)
        cut.checks.pop_back();
    // A new game, so the recorded run leaves no state in it; it must be muted anew for the notice
    // to be listed.
    m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
    m_game->setMuted(true);

    // In the order a player meets them; a new language is one loop around them.
    const Screen screens[] = {
        {"the menu", [] {}},
        {"the quit question", [this] { press(sf::Keyboard::Escape); }},
        {"the options",
         [this]
         {
             // The first key answers the quit question left open by the step before.
             press(sf::Keyboard::Escape);
             press(sf::Keyboard::O);
         }},
        {"a run",
         [this]
         {
             press(sf::Keyboard::Escape);
             startRun(PALADIN);
             frame();
         }},
        {"the pause",
         [this]
         {
             hold(sf::Keyboard::P);
             frame();
             releaseAll();
             frame();
         }},
        {"the game over",
         [this]
         {
             // P again, to leave the pause before the hero is struck.
             hold(sf::Keyboard::P);
             frame();
             releaseAll();
             frame();
             hero().takeDamage(1e9);
             frame();
             frame();
         }},
        {"the menu after a best run",
         [this]
         {
             hold(sf::Keyboard::R);
             frame();
             releaseAll();
         }},
        {"a recording watched", [this, &recorded] { m_game->watch(recorded, false); }},
        {"a recording paused",
         [this]
         {
             // Stops partway, so that the pause falls inside the recording.
             for (int i = 0; i < 50; ++i)
                 m_game->replayNextFrame();
             viewerKey(sf::Keyboard::Space);
         }},
        {"a recording at 4x",
         [this]
         {
             // Space again lets the replay go on before its speed is raised.
             viewerKey(sf::Keyboard::Space);
             viewerKey(sf::Keyboard::Right);
         }},
        {"a recording cut",
         [this, &cut]
         {
             m_game->handleEvent(keyPressed(sf::Keyboard::Escape));
             m_game->watch(cut, false);
             // Plays on until no frame is left.
             while (m_game->replayNextFrame())
             {
             }
         }},
    };
    for (const Screen& screen : screens)
    {
        screen.reach();
        checkScreen(screen.name);
    }
    // The last screen still stands, so this shows that the replay ended at the cut.
    EXPECT_TRUE(m_game->getReplay() && m_game->getReplay()->standsAtCut());
}

// A new language must be added to this list by hand; its code ends the test's name, so it must be
// unique and fit for one.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenTextsOfLanguageTest,
                         ::testing::Values(PORTUGUESE, ENGLISH),
                         [](const ::testing::TestParamInfo<LANGUAGE>& language)
                         { return std::string(Languages[language.param].code); });
