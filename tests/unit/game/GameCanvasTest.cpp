#include "FrameCanvas.h"
#include "GameTestFixture.h"
#include "KeyEvents.h"
#include "WindowCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// The frames a game draws. A game given a canvas draws each frame into it, exactly as it would
// into its own 500 x 500 window, and leaves the showing to the canvas: the window of any scale
// shows the same world.

// The game that GameTestFixture.h sets up, under this file's name.
using GameCanvas = GameTest;

namespace
{
// A canvas over a target of the test's own that counts the frames it is asked to show.
class CountingCanvas : public FrameCanvas
{
public:
    explicit CountingCanvas(sf::RenderTarget& target) : m_target(target) {}
    sf::RenderTarget& target() override { return m_target; }
    void show() override { ++shown; }
    bool takeEvent(const sf::Event&) override { return false; }
    void setTitle(const sf::String&) override {}
    int shown = 0;

private:
    sf::RenderTarget& m_target;
};

// The number of pixels that differ between two pictures of the same size.
unsigned int differingPixels(const sf::Image& a, const sf::Image& b)
{
    unsigned int differing = 0;
    for (unsigned int y = 0; y < a.getSize().y; ++y)
        for (unsigned int x = 0; x < a.getSize().x; ++x)
            differing += a.getPixel(x, y) != b.getPixel(x, y);
    return differing;
}
} // namespace

TEST_F(GameCanvas, DrawsIntoACanvasTheFramesItWouldDrawIntoItsWindow)
{
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(500, 500));
    CountingCanvas intoWindow(*m_window), intoTexture(texture);
    m_game.reset();
    // Two games built from the same seed, one drawing into the window (not shown, so that it
    // can be read back), one into the texture; both play the same run.
    std::srand(seed());
    Game windowGame(m_window.get(), bestRunsFolder(), &intoWindow);
    std::srand(seed());
    Game textureGame(m_window.get(), bestRunsFolder(), &intoTexture);
    for (Game* game : {&windowGame, &textureGame})
        game->fixSeed(77);

    struct Moment
    {
        const char* name;
        sf::Keyboard::Key key; // pressed in the menu before the frame; Unknown: none
    };
    const Moment moments[] = {{"the menu", sf::Keyboard::Unknown},
                             {"another class chosen", sf::Keyboard::Right},
                             {"the first frame of a run", sf::Keyboard::Return}};
    int frames = 0;
    for (const Moment& moment : moments)
    {
        SCOPED_TRACE(moment.name);
        for (Game* game : {&windowGame, &textureGame})
        {
            if (moment.key != sf::Keyboard::Unknown)
                game->menuButtonsEvent(keyPressed(moment.key));
            game->update(0.f);
        }
        windowGame.draw(0.f);
        const sf::Image windowFrame = capture(*m_window);
        textureGame.draw(0.f);
        texture.display();
        const sf::Image textureFrame = texture.getTexture().copyToImage();
        ++frames;
        EXPECT_EQ(intoWindow.shown, frames);
        EXPECT_EQ(intoTexture.shown, frames);
        ASSERT_EQ(textureFrame.getSize(), windowFrame.getSize());
        EXPECT_EQ(differingPixels(windowFrame, textureFrame), 0u);
    }
    EXPECT_EQ(textureGame.getState(), PLAYING);
    EXPECT_EQ(textureGame.getRunSeed(), windowGame.getRunSeed());
}

TEST_F(GameCanvas, EveryDrawnFrameMovesEachWalkerOnByOnePictureAtMost)
{
    startRun(MAGE);
    hold(sf::Keyboard::D);
    // A walking hero and hunting enemies, drawn with frames far longer than a picture lasts.
    for (int i = 0; i < 3; ++i)
    {
        step();
        ASSERT_TRUE(hero().isMoving());
        std::vector<int> before;
        for (std::size_t e = 0; e < enemyCount(); ++e)
            before.push_back(enemy(e).getCurrentFrame());
        const int heroBefore = hero().getCurrentFrame();
        m_game->draw(1.f);
        EXPECT_EQ(hero().getCurrentFrame(), (heroBefore + 1) % 8);
        for (std::size_t e = 0; e < enemyCount(); ++e)
        {
            const int expected = enemy(e).isMoving() ? (before[e] + 1) % 8 : before[e];
            EXPECT_EQ(enemy(e).getCurrentFrame(), expected);
        }
    }
}
