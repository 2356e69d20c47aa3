#include "GameTestFixture.h"

#include "RecordingCodec.h"
#include "VirtualPad.h"
#include "WindowCapture.h"

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game played with a pad: the menu, a run's walk, shots, flasks, pause and mute, pads
// plugged in and out during a run, and a run played with a pad recorded and played back. The
// pad is SDL's virtual one; its presses reach the game as a frame of Game::run takes them.

namespace
{
class GamePadTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(VirtualPad::startPads());
        m_pad = std::make_unique<VirtualPad>("Pad of the test");
        ASSERT_TRUE(m_pad->isPlugged());
        Input::beginFrame();
        Input::forgivePadLoss();
    }

    void TearDown() override
    {
        m_pad.reset();
        m_other.reset();
        Input::beginFrame();
        Input::forgivePadLoss();
        GameTest::TearDown();
    }

    // One frame as Game::run plays it, without drawing: the window's events are the test's
    // own, then the pads' presses, then the frame, recorded.
    void padFrame()
    {
        Input::beginFrame();
        m_game->followPads();
        m_game->stepFrame(16667);
    }

    // Presses a button for one frame and lets it go in the next.
    void tap(SDL_GameControllerButton button)
    {
        m_pad->button(button, true);
        padFrame();
        m_pad->button(button, false);
        padFrame();
    }

    void startWithThePad()
    {
        tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(m_game->getState(), PLAYING);
    }

    std::unique_ptr<VirtualPad> m_pad;
    std::unique_ptr<VirtualPad> m_other;
};

TEST_F(GamePadTest, TheStickAndTheDPadChooseTheClassAndAStartsTheRun)
{
    const int first = m_game->getSelectedClass();
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(m_game->getSelectedClass(), (first + 1) % HeroClassCount);
    // The stick pushed and held moves once.
    m_pad->stick(true, 30000, 0);
    padFrame();
    padFrame();
    m_pad->stick(true, 0, 0);
    padFrame();
    EXPECT_EQ(m_game->getSelectedClass(), (first + 2) % HeroClassCount);
    m_pad->stick(true, -30000, 1000);
    padFrame();
    m_pad->stick(true, 0, 0);
    padFrame();
    EXPECT_EQ(m_game->getSelectedClass(), (first + 1) % HeroClassCount);

    // A starts; still held, it drinks no flask until pressed again.
    m_pad->button(SDL_CONTROLLER_BUTTON_A, true);
    padFrame();
    ASSERT_EQ(m_game->getState(), PLAYING);
    EXPECT_EQ(m_game->getSelectedClass(), (first + 1) % HeroClassCount);
    padFrame();
    padFrame();
    EXPECT_FALSE(m_game->getPotion(SPEED).isUsed());
    m_pad->button(SDL_CONTROLLER_BUTTON_A, false);
    padFrame();
    m_pad->button(SDL_CONTROLLER_BUTTON_A, true);
    padFrame();
    EXPECT_TRUE(m_game->getPotion(SPEED).isUsed());
}

TEST_F(GamePadTest, ThePadWalksAsTheKeysDo)
{
    startWithThePad();
    outlastSafeStart();
    clearTheField(0);
    struct WalkCase
    {
        SDL_GameControllerButton button;
        int stickX, stickY;
        sf::Keyboard::Key key;
    };
    const WalkCase cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0, -30000, sf::Keyboard::W},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 30000, sf::Keyboard::S},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -30000, 0, sf::Keyboard::A},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 30000, 0, sf::Keyboard::D},
    };
    // From a cell of the floor with room around it, wherever the walls are.
    const sf::Vector2f from = floorCellAwayFrom(hero().getPosition(), 100);
    int moved = 0;
    for (const WalkCase& c : cases)
    {
        auto walk = [&](const std::function<void(bool)>& hold)
        {
            hero().setPosition(from.x, from.y);
            hold(true);
            for (int i = 0; i < 10; ++i)
                padFrame();
            hold(false);
            padFrame();
            return hero().getPosition();
        };
        const sf::Vector2f byKey =
            walk([&](bool down) { down ? this->hold(c.key) : release(c.key); });
        const sf::Vector2f byDPad = walk([&](bool down) { m_pad->button(c.button, down); });
        const sf::Vector2f byStick =
            walk([&](bool down) { m_pad->stick(true, down ? c.stickX : 0, down ? c.stickY : 0); });
        EXPECT_EQ(byDPad, byKey) << "d-pad " << c.button;
        EXPECT_EQ(byStick, byKey) << "stick " << c.stickX << ", " << c.stickY;
        moved += byKey != from;
    }
    EXPECT_GT(moved, 0) << "the test's cell lets the hero walk somewhere";
}

TEST_F(GamePadTest, TheRightStickShootsInFourDirections)
{
    startWithThePad();
    const struct
    {
        int x, y;
        sf::Vector2f flight;
    } cases[] = {
        {0, -30000, {0.f, -1.f}},
        {0, 30000, {0.f, 1.f}},
        {30000, 5000, {1.f, 0.f}},
        {-30000, -5000, {-1.f, 0.f}},
    };
    for (const auto& c : cases)
    {
        chargeAttack();
        const std::size_t before = m_game->getProjectiles().size();
        m_pad->stick(false, c.x, c.y);
        Input::beginFrame();
        m_game->keyboardUpdate();
        m_pad->stick(false, 0, 0);
        Input::beginFrame();
        ASSERT_EQ(m_game->getProjectiles().size(), before + 1) << c.x << ", " << c.y;
        Projectile& shot = *m_game->getProjectiles().back();
        const sf::Vector2f start = shot.getPosition();
        shot.update(0.01f);
        const sf::Vector2f step = shot.getPosition() - start;
        EXPECT_EQ(sf::Vector2f(std::copysign(step.x != 0.f, step.x),
                               std::copysign(step.y != 0.f, step.y)),
                  c.flight)
            << c.x << ", " << c.y;
    }
}

TEST_F(GamePadTest, TheFaceButtonsDrinkStartPausesAndResumesBackMutes)
{
    startWithThePad();
    const struct
    {
        SDL_GameControllerButton button;
        POTION_TYPE flask;
    } flasks[] = {
        {SDL_CONTROLLER_BUTTON_B, HEALTH},
        {SDL_CONTROLLER_BUTTON_Y, DAMAGE},
        {SDL_CONTROLLER_BUTTON_X, DEFENSE},
        {SDL_CONTROLLER_BUTTON_A, SPEED},
    };
    for (const auto& f : flasks)
    {
        ASSERT_FALSE(m_game->getPotion(f.flask).isUsed());
        tap(f.button);
        EXPECT_TRUE(m_game->getPotion(f.flask).isUsed()) << "button " << f.button;
    }

    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(m_game->isPaused());
    EXPECT_TRUE(m_game->getPause().isPausedByPlayer());
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(m_game->isPaused());

    tap(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(m_game->getSoundSwitch().isMuted());
    tap(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_FALSE(m_game->getSoundSwitch().isMuted());
}

TEST_F(GamePadTest, APadPluggedInMidRunWorksAndOneUnpluggedPausesIt)
{
    startWithThePad();
    outlastSafeStart();
    clearTheField(0);
    m_other = std::make_unique<VirtualPad>("Second pad");
    m_other->button(SDL_CONTROLLER_BUTTON_B, true);
    padFrame();
    EXPECT_TRUE(m_game->getPotion(HEALTH).isUsed()) << "the new pad drinks at its first frame";
    m_other->button(SDL_CONTROLLER_BUTTON_B, false);

    m_pad->unplug();
    padFrame();
    EXPECT_TRUE(m_game->isPaused());
    EXPECT_FALSE(m_game->getPause().isPausedByPlayer());
    EXPECT_TRUE(Input::isPadLost());
    m_game->draw(0.f);
    EXPECT_EQ(m_game->getPause().getPadLostText().getString(), "Controle desconectado");

    // The window's focus leaving and coming back does not end it; Start on the other pad does.
    Input::setFocus(false);
    padFrame();
    Input::setFocus(true);
    padFrame();
    EXPECT_TRUE(m_game->isPaused());
    m_other->button(SDL_CONTROLLER_BUTTON_START, true);
    padFrame();
    EXPECT_FALSE(m_game->isPaused());
    EXPECT_FALSE(m_game->getPause().isPausedByPlayer()) << "the press ended the stand-still only";
}

TEST_F(GamePadTest, APadUnpluggedInTheMenuStandsNoRunStill)
{
    m_other = std::make_unique<VirtualPad>("Second pad");
    padFrame();
    m_other.reset();
    padFrame();
    startWithThePad();
    padFrame();
    EXPECT_FALSE(m_game->isPaused());
}

TEST_F(GamePadTest, ARunPlayedWithAPadIsRecordedAndPlaysBackTheSame)
{
    startWithThePad();
    // Walk and shoot about, drink, pause and go on, lose the second pad and go on; the run's
    // recording so far plays back to the same state.
    m_other = std::make_unique<VirtualPad>("Second pad");
    for (int i = 0; i < 600 && m_game->getState() == PLAYING; ++i)
    {
        const double turn = i / 40.0;
        m_pad->stick(true, int(30000 * std::cos(turn)), int(30000 * std::sin(turn * 1.3)));
        m_pad->stick(false, i % 90 < 45 ? 30000 : -20000, i % 60 < 30 ? -25000 : 28000);
        m_pad->button(SDL_CONTROLLER_BUTTON_X, i == 100);
        if (i == 300)
            m_other.reset();
        m_pad->button(SDL_CONTROLLER_BUTTON_START, i == 200 || i == 230 || i == 330);
        padFrame();
    }
    ASSERT_EQ(m_game->getState(), PLAYING) << "a run long enough to tell";
    const StateCheck end = m_game->stateCheck();

    Recording recording;
    std::string why;
    ASSERT_EQ(RecordingCodec::decode(m_game->getRecorder().bytes(), RecordingCodec::gameVersion(),
                                     recording, why),
              RecordingCodec::None)
        << why;
    m_pad.reset();
    Input::beginFrame();
    Input::forgivePadLoss();
    m_game->watch(recording, false);
    while (m_game->replayNextFrame())
    {
    }
    ASSERT_NE(m_game->getReplay(), nullptr);
    EXPECT_FALSE(m_game->getReplay()->hasDrifted()) << m_game->replayVerdict();
    EXPECT_EQ(m_game->stateCheck(), end);
}

TEST_F(GamePadTest, YWatchesTheBestRunAndAOrStartLeaveTheGameOverScreen)
{
    for (SDL_GameControllerButton leave : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START})
    {
        startWithThePad();
        for (int i = 0; i < 30; ++i)
            padFrame();
        // Dying with B held to drink: the screen stays until a new press.
        m_pad->button(SDL_CONTROLLER_BUTTON_B, true);
        hero().setHP(0);
        padFrame();
        padFrame();
        m_pad->button(SDL_CONTROLLER_BUTTON_B, false);
        ASSERT_EQ(m_game->getState(), GAME_OVER);
        tap(leave);
        ASSERT_EQ(m_game->getState(), MAIN_MENU) << "button " << leave;
    }
    tap(SDL_CONTROLLER_BUTTON_Y);
    // The recording is read away from the frame: a menu frame after the reading watches it.
    m_game->getRecorder().waitForBestRun();
    padFrame();
    EXPECT_TRUE(m_game->isWatching());
}
} // namespace

namespace
{
// A text's words in UTF-8, as the sources write them.
std::string utf8(const sf::Text& text)
{
    const auto bytes = text.getString().toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(GamePadTest, TheOptionsNameThePadAndItsPageTellsTheMapping)
{
    press(sf::Keyboard::O);
    m_game->draw(0.f);
    const OptionsScreen& options = m_game->getOptions();
    EXPECT_EQ(utf8(options.getPadLine()), "Controle: Pad of the test   (V ou Y: botões)");

    // Y on the pad opens the page and closes it again; V and Esc too.
    struct PageCase
    {
        const char* what;
        std::function<void()> press;
        bool open;
    };
    const PageCase cases[] = {
        {"Y opens", [this] { tap(SDL_CONTROLLER_BUTTON_Y); }, true},
        {"Y closes", [this] { tap(SDL_CONTROLLER_BUTTON_Y); }, false},
        {"V opens", [this] { press(sf::Keyboard::V); }, true},
        {"Esc closes", [this] { press(sf::Keyboard::Escape); }, false},
    };
    for (const PageCase& c : cases)
    {
        c.press();
        m_game->draw(0.f);
        ASSERT_TRUE(options.isOpen()) << c.what;
        ASSERT_EQ(options.isPadPageOpen(), c.open) << c.what;
        EXPECT_FALSE(m_game->isWatching()) << c.what;
    }
    tap(SDL_CONTROLLER_BUTTON_Y);
    m_game->draw(0.f);
    std::vector<std::string> shown;
    for (const sf::Text* text : options.texts())
        shown.push_back(utf8(*text));
    for (const char* line : {"Pad of the test", "Analógico direito", "B", "Poção vermelha (vida)",
                             "Desligar ou ligar o som"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;

    // Unplugged, the options say so.
    m_pad->unplug();
    Input::beginFrame();
    press(sf::Keyboard::Escape);
    m_game->draw(0.f);
    EXPECT_EQ(utf8(options.getPadLine()), "Nenhum controle   (V ou Y: botões)");
}
} // namespace

namespace
{
// The window as the game's canvas, never shown, so that a test reads what a frame drew.
class QuietCanvas : public FrameCanvas
{
public:
    explicit QuietCanvas(sf::RenderTarget& target) : m_target(target) {}
    sf::RenderTarget& target() override { return m_target; }
    void show() override {}
    bool takeEvent(const sf::Event&) override { return false; }
    void setTitle(const sf::String&) override {}

private:
    sf::RenderTarget& m_target;
};

TEST_F(GamePadTest, TheMenuShowsThePadsButtonsWhileAPadIsPluggedIn)
{
    QuietCanvas canvas(*m_window);
    m_game.reset();
    m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder(), &canvas);
    // The rows of the controls picture, under the class card.
    auto controlsShown = [this]
    {
        m_game->draw(0.f);
        const sf::Image frame = capture(*m_window);
        std::vector<sf::Color> rows;
        for (unsigned y = 340; y < 495; y += 2)
            for (unsigned x = 40; x < 460; x += 2)
                rows.push_back(frame.getPixel(x, y));
        return rows;
    };
    const sf::Sprite& pad = m_game->getPadControlsPicture();
    ASSERT_EQ(pad.getTexture()->getSize(), sf::Vector2u(440, 170)) << "the pad's picture is there";
    EXPECT_EQ(pad.getPosition(), m_game->getControlsPicture().getPosition());

    const std::vector<sf::Color> withPad = controlsShown();
    m_pad->unplug();
    Input::beginFrame();
    const std::vector<sf::Color> keysOnly = controlsShown();
    EXPECT_NE(withPad, keysOnly) << "a pad plugged in changes the picture";
    m_pad = std::make_unique<VirtualPad>("Pad of the test");
    Input::beginFrame();
    EXPECT_EQ(controlsShown(), withPad) << "and plugged in again, it comes back";
}
} // namespace
