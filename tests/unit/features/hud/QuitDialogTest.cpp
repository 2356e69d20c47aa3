// The way out of the menu: Esc asks "Sair?", Return then closes the window (the program ends
// as when its close button is pressed), Esc stays, and nothing else is heard meanwhile. The
// menu's lines that tell O and Esc stand clear of everything else the menu draws, with or
// without a best run under the portraits.
#include "GameTestFixture.h"
#include "RecordingCodec.h"
#include "WindowCapture.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "FrameCanvas.h"

namespace
{
const sf::Color Backdrop(49, 47, 44);

// A canvas over the test's window that leaves each frame unshown, to be read back.
class UnshownCanvas : public FrameCanvas
{
public:
    explicit UnshownCanvas(sf::RenderWindow& window) : m_window(window) {}
    sf::RenderTarget& target() override { return m_window; }
    void show() override {}
    bool takeEvent(const sf::Event&) override { return false; }
    void setTitle(const sf::String&) override {}

private:
    sf::RenderWindow& m_window;
};

// Whether every pixel of the frame around bounds, from 2 to 6 pixels out, is the menu's
// backdrop: nothing else is drawn near, let alone under, what bounds holds.
::testing::AssertionResult standsClear(const sf::Image& frame, const sf::FloatRect& bounds)
{
    const int left = static_cast<int>(bounds.left), top = static_cast<int>(bounds.top);
    const int right = static_cast<int>(bounds.left + bounds.width) + 1;
    const int bottom = static_cast<int>(bounds.top + bounds.height) + 1;
    for (int y = top - 6; y <= bottom + 6; ++y)
        for (int x = left - 6; x <= right + 6; ++x)
        {
            const bool inside = x >= left - 2 && x <= right + 2 && y >= top - 2 && y <= bottom + 2;
            if (inside || x < 0 || y < 0 || x >= 500 || y >= 500)
                continue;
            if (frame.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) != Backdrop)
                return ::testing::AssertionFailure() << "something at (" << x << ", " << y << ")";
        }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(GameTest, EscInTheMenuAsksAndOnlyReturnThenQuits)
{
    using K = sf::Keyboard;
    struct Case
    {
        const char* what;
        std::vector<K::Key> keys;
        bool asking;     // after the keys
        bool windowOpen; // after the keys
    };
    const Case cases[] = {
        {"Esc asks", {K::Escape}, true, true},
        {"Esc, Esc: the player stays", {K::Escape, K::Escape}, false, true},
        {"the other keys mean nothing while asked",
         {K::Escape, K::Left, K::Right, K::O, K::V, K::P},
         true,
         true},
        {"Esc, Return: the game ends", {K::Escape, K::Return}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!m_window->isOpen())
            m_window->create(sf::VideoMode(500, 500, 32), "Cavernwright", sf::Style::Close);
        m_game.reset();
        m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
        for (K::Key key : c.keys)
        {
            m_game->handleEvent(keyPressed(key));
            if (m_window->isOpen())
                frame();
        }
        EXPECT_EQ(m_game->getQuitDialog().isOpen(), c.asking);
        EXPECT_EQ(m_window->isOpen(), c.windowOpen);
        EXPECT_EQ(m_game->getState(), MAIN_MENU) << "no run started";
        EXPECT_EQ(m_game->getSelectedClass(), WARRIOR);
        EXPECT_FALSE(m_game->getOptions().isOpen());
    }
    EXPECT_EQ(m_game->getQuitDialog().getQuestion().getString(), "Sair?");
    EXPECT_EQ(m_game->getQuitDialog().getAnswers().getString(), "Enter: sair   Esc: ficar");
    EXPECT_EQ(m_game->getQuitDialog().getMenuLine().getString(), "Esc: sair");
}

TEST_F(GameTest, EscLeavingARecordingOrTheOptionsAsksNothing)
{
    Recording recording;
    std::string why;
    ASSERT_EQ(
        RecordingCodec::load(std::string(CW_SOURCE_DIR) + "/tests/runs/catalogue/warrior-19.cwrun",
                             RecordingCodec::gameVersion(), recording, why),
        RecordingCodec::None)
        << why;
    m_game->watch(recording, false);
    for (int i = 0; i < 5; ++i)
        m_game->replayNextFrame();
    m_game->handleEvent(keyPressed(sf::Keyboard::Escape));
    EXPECT_FALSE(m_game->isWatching());
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
    EXPECT_FALSE(m_game->getQuitDialog().isOpen()) << "after a recording";

    m_game->handleEvent(keyPressed(sf::Keyboard::O));
    ASSERT_TRUE(m_game->getOptions().isOpen());
    m_game->handleEvent(keyPressed(sf::Keyboard::Escape));
    EXPECT_FALSE(m_game->getOptions().isOpen());
    EXPECT_FALSE(m_game->getQuitDialog().isOpen()) << "after the options";
    EXPECT_TRUE(m_window->isOpen());
}

TEST_F(GameTest, TheMenusLinesOfOAndEscStandClearWithOrWithoutABestRun)
{
    UnshownCanvas canvas(*m_window);
    for (bool bestRun : {false, true})
    {
        SCOPED_TRACE(bestRun ? "a warrior's best run and its recording" : "no best run");
        if (bestRun)
        {
            std::filesystem::create_directories(bestRunsFolder() + "/runs");
            std::ofstream(bestRunsFolder() + "/records.txt")
                << "cavernwright-records 1\n"
                << "warrior floor=7 kills=42 date=2026-12-15 seed=3141592653\nend\n";
            std::filesystem::copy_file(std::string(CW_SOURCE_DIR) +
                                           "/tests/runs/catalogue/warrior-19.cwrun",
                                       bestRunsFolder() + "/runs/best-warrior.cwrun");
        }
        m_game.reset();
        m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder(), &canvas);
        // The class card's three lines under the portraits, or its one.
        ASSERT_EQ(m_game->getClassCard().getBestRunText().getString().isEmpty(), !bestRun);
        ASSERT_EQ(m_game->getClassCard().getWatchText().getString().isEmpty(), !bestRun);
        m_game->update(0.f);
        m_game->draw(0.f);
        const sf::Image frame = capture(*m_window);
        const sf::FloatRect options = m_game->getOptions().getMenuLine().getGlobalBounds();
        const sf::FloatRect quit = m_game->getQuitDialog().getMenuLine().getGlobalBounds();
        EXPECT_TRUE(standsClear(frame, options)) << "O: opções";
        EXPECT_TRUE(standsClear(frame, quit)) << "Esc: sair";
        EXPECT_FALSE(options.intersects(quit));
    }
    m_game.reset();
}
