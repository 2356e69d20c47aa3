#include "GameTestFixture.h"
#include "RecordingCodec.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <map>

// A run recorded as it is played is played back exactly: the same state after every frame,
// through walks, shots, potions, both pauses, a descent and a death, whatever keys played it;
// and a run that no longer plays as recorded says so at the first check after the change.

namespace
{
class RecordingReplayTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Keys come as the window's events, as in the game, so that the pause's letting go of
        // the held keys acts on them.
        Input::setScript(Input::Script());
    }

    // The key the player presses for a default key: the same, unless the test moved it.
    sf::Keyboard::Key keyFor(sf::Keyboard::Key key) const
    {
        auto moved = m_moved.find(key);
        return moved == m_moved.end() ? key : moved->second;
    }

    // What the player does before frame i of the session, in the default keys.
    void play(int i) const
    {
        struct Span
        {
            int from, to;
            sf::Keyboard::Key key;
        };
        static const Span spans[] = {
            {5, 90, sf::Keyboard::D},        {40, 45, sf::Keyboard::Right},
            {60, 200, sf::Keyboard::S},      {100, 102, sf::Keyboard::Down},
            {150, 152, sf::Keyboard::Num2},  {210, 215, sf::Keyboard::P},  // the player's pause
            {230, 330, sf::Keyboard::A},     {260, 262, sf::Keyboard::P},  // over, A held across
            {300, 302, sf::Keyboard::Left},  {340, 480, sf::Keyboard::W},
            {420, 423, sf::Keyboard::Num4},  {500, 503, sf::Keyboard::Up},
            {560, 700, sf::Keyboard::D},     {640, 642, sf::Keyboard::Num1},
            {720, 900, sf::Keyboard::S},     {760, 762, sf::Keyboard::Right},
        };
        for (const Span& span : spans)
        {
            if (i == span.from)
                Input::handleEvent(keyPressed(keyFor(span.key)));
            if (i == span.to)
                Input::handleEvent(keyReleased(keyFor(span.key)));
        }
        if (i == 380)
            Input::handleEvent(focusLost());
        if (i == 440)
            Input::handleEvent(focusGained());
    }

    // What the test itself does to the run before frame i, the same in the recording and the
    // playback: the floor cleared at once, and later a deadly blow.
    static void intervene(Game& game, int i)
    {
        if (i == 600)
            for (const auto& enemy : game.getEnemies())
                enemy->takeDamage(1e9);
        if (i == 950)
            game.getHero().takeDamage(1e9);
    }

    // Everything the rules decide after a frame.
    struct State
    {
        GAME_STATE state;
        bool paused;
        StateCheck check;
        sf::Vector2f hero;
        int left;
        std::array<bool, PotionKindCount> used;

        bool operator==(const State& o) const
        {
            return state == o.state && paused == o.paused && check == o.check && hero == o.hero &&
                   left == o.left && used == o.used;
        }
    };

    static State stateOf(Game& game)
    {
        State s{game.getState(), game.isPaused(), game.stateCheck(), game.getHero().getPosition(),
                game.getEnemiesLeft(), {}};
        for (int type = 0; type < PotionKindCount; ++type)
            s.used[static_cast<std::size_t>(type)] =
                game.getPotion(static_cast<POTION_TYPE>(type)).isUsed();
        return s;
    }

    static constexpr int SessionFrames = 1000;

    // Plays the scripted session as an archer, recording it; returns the state after each
    // frame, and the recording.
    std::vector<State> recordSession(Recording& recording)
    {
        startRun(ARCHER);
        std::vector<State> states;
        for (int i = 0; i < SessionFrames && m_game->getState() == PLAYING; ++i)
        {
            Input::beginFrame();
            play(i);
            intervene(*m_game, i);
            // The measured steps of a real window: never quite the same.
            m_game->stepFrame(16667 + (i * 37) % 900 - 450);
            states.push_back(stateOf(*m_game));
        }
        std::string why;
        EXPECT_EQ(RecordingCodec::decode(m_game->getRecorder().bytes(), RecordingCodec::gameVersion(), recording,
                                    why),
                  RecordingCodec::None)
            << why;
        return states;
    }

    // A new game that plays recording back, with plant done to it before frame i.
    std::unique_ptr<Game> playBack(const Recording& recording, std::vector<State>& states,
                                   const std::function<void(Game&, int)>& plant = {})
    {
        m_game.reset();
        auto game = std::make_unique<Game>(m_window.get(), std::string());
        game->watch(recording, false);
        for (int i = 0; game->isWatching(); ++i)
        {
            intervene(*game, i);
            if (plant)
                plant(*game, i);
            game->replayNextFrame();
            states.push_back(stateOf(*game));
        }
        return game;
    }

    // The default keys the player presses in their place.
    std::map<sf::Keyboard::Key, sf::Keyboard::Key> m_moved;
};
} // namespace

TEST_F(RecordingReplayTest, ARecordedSessionPlaysBackTheSameAfterEveryFrame)
{
    Recording recording;
    std::vector<State> recorded = recordSession(recording);

    // The session did what it is meant to show.
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back().state, GAME_OVER);
    EXPECT_EQ(recorded.back().check.floor, 2u) << "a descent";
    EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(), [](const State& s) { return s.paused; }));
    EXPECT_TRUE(recorded[200].used[DAMAGE]);
    EXPECT_GT(recorded[600].check.projectiles + recorded[110].check.projectiles, 0u);
    ASSERT_TRUE(recording.ending);
    EXPECT_TRUE(recording.ending->died);
    EXPECT_EQ(recording.ending->frames, recorded.size());
    EXPECT_EQ(recording.checks.size(), recorded.size() / RecordingCodec::CheckInterval);

    std::vector<State> replayed;
    std::unique_ptr<Game> game = playBack(recording, replayed);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i)
        ASSERT_TRUE(replayed[i] == recorded[i]) << "frame " << i + 1;
    EXPECT_FALSE(game->getReplay()->hasDrifted());
    EXPECT_NE(game->replayVerdict().find(": ok"), std::string::npos) << game->replayVerdict();
    // A watched run is not stored among the best runs.
    EXPECT_FALSE(game->getBestRuns().isNewBestRun());
}

TEST_F(RecordingReplayTest, ARunPlayedWithOtherKeysRecordsTheSameActionsAndPlaysBackWithAnyKeys)
{
    Recording withDefaults;
    const std::vector<State> played = recordSession(withDefaults);

    // The same session in a new game, every key of it moved to another one.
    struct Move
    {
        GAME_ACTION action;
        sf::Keyboard::Key from, to;
    };
    const Move moves[] = {
        {WALK_UP, sf::Keyboard::W, sf::Keyboard::I},
        {WALK_DOWN, sf::Keyboard::S, sf::Keyboard::K},
        {WALK_LEFT, sf::Keyboard::A, sf::Keyboard::J},
        {WALK_RIGHT, sf::Keyboard::D, sf::Keyboard::L},
        {SHOOT_UP, sf::Keyboard::Up, sf::Keyboard::T},
        {SHOOT_DOWN, sf::Keyboard::Down, sf::Keyboard::G},
        {SHOOT_RIGHT, sf::Keyboard::Right, sf::Keyboard::H},
        {SHOOT_LEFT, sf::Keyboard::Left, sf::Keyboard::F},
        {DRINK_HEALTH, sf::Keyboard::Num1, sf::Keyboard::Numpad7},
        {DRINK_DAMAGE, sf::Keyboard::Num2, sf::Keyboard::Numpad8},
        {DRINK_SPEED, sf::Keyboard::Num4, sf::Keyboard::Numpad9},
        {PAUSE, sf::Keyboard::P, sf::Keyboard::Tab},
    };
    for (const Move& move : moves)
    {
        ASSERT_EQ(Input::bindings().setKeys(move.action, {move.to}), "") << GameActions[move.action].word;
        m_moved[move.from] = move.to;
    }
    m_game.reset();
    std::srand(seed());
    m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
    Recording withMoved;
    const std::vector<State> playedMoved = recordSession(withMoved);
    ASSERT_EQ(playedMoved.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i)
        ASSERT_TRUE(playedMoved[i] == played[i]) << "frame " << i + 1;
    ASSERT_EQ(withMoved.frames.size(), withDefaults.frames.size());
    for (std::size_t i = 0; i < withMoved.frames.size(); ++i)
        ASSERT_TRUE(withMoved.frames[i].input == withDefaults.frames[i].input) << "frame " << i + 1;

    // Played back with the default keys again: the same run, to its end.
    Input::bindings().reset();
    std::vector<State> replayed;
    std::unique_ptr<Game> game = playBack(withMoved, replayed);
    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i)
        ASSERT_TRUE(replayed[i] == played[i]) << "frame " << i + 1;
    EXPECT_NE(game->replayVerdict().find(": ok"), std::string::npos) << game->replayVerdict();
}

TEST_F(RecordingReplayTest, AChangedRuleShowsAtTheFirstCheckAfterIt)
{
    Recording recording;
    recordSession(recording);
    struct Plant
    {
        const char* what;
        int frame;
        std::function<void(Game&)> change;
        const char* told;
    };
    const Plant plants[] = {
        {"an enemy a pixel aside", 130,
         [](Game& g)
         {
             Enemy& enemy = *g.getEnemies().back();
             enemy.setPosition(enemy.getPosition().x, enemy.getPosition().y + 1.f);
         },
         "positions or hit points"},
        {"the hero a pixel aside", 250,
         [](Game& g)
         {
             sf::Vector2f at = g.getHero().getPosition();
             g.getHero().setPosition(at.x + 1.f, at.y);
         },
         "positions or hit points"},
        {"a hit on the hero", 700, [](Game& g) { g.getHero().takeDamage(40); }, "hit points"},
    };
    for (const Plant& plant : plants)
    {
        std::vector<State> replayed;
        std::unique_ptr<Game> game =
            playBack(recording, replayed, [&](Game& g, int i) { if (i == plant.frame) plant.change(g); });
        const std::uint32_t firstCheck =
            (plant.frame / RecordingCodec::CheckInterval + 1) * RecordingCodec::CheckInterval;
        ASSERT_TRUE(game->getReplay()->hasDrifted()) << plant.what;
        EXPECT_EQ(game->getReplay()->framesPlayed(), firstCheck) << plant.what;
        EXPECT_NE(game->replayVerdict().find("drifted at frame " + std::to_string(firstCheck)),
                  std::string::npos)
            << plant.what << ": " << game->replayVerdict();
        EXPECT_NE(game->replayVerdict().find(plant.told), std::string::npos)
            << plant.what << ": " << game->replayVerdict();
    }
}

TEST_F(RecordingReplayTest, ARecordRunIsKeptAndVInTheMenuPlaysItBack)
{
    Recording recording;
    recordSession(recording);
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    ASSERT_TRUE(m_game->getBestRuns().isNewBestRun());
    const std::string runs = bestRunsFolder() + "/runs/";
    EXPECT_TRUE(std::filesystem::exists(runs + "last.cwrun"));
    EXPECT_TRUE(std::filesystem::exists(runs + "best-archer.cwrun"));

    // R: the menu tells that the archer's best run's recording can be watched.
    Input::handleEvent(keyPressed(sf::Keyboard::R));
    step();
    Input::handleEvent(keyReleased(sf::Keyboard::R));
    ASSERT_EQ(m_game->getState(), MAIN_MENU);
    EXPECT_EQ(m_game->getClassCard().getWatchText().getString(), "V: ver o recorde");
    press(sf::Keyboard::Right);
    EXPECT_EQ(m_game->getClassCard().getWatchText().getString(), "") << "no thief's run yet";
    watchBestRun();
    EXPECT_FALSE(m_game->isWatching());
    press(sf::Keyboard::Left);

    // V only starts reading the recording: the menu's frames go on, and one after the reading
    // watches it.
    press(sf::Keyboard::V);
    EXPECT_FALSE(m_game->isWatching());
    EXPECT_EQ(m_game->getState(), MAIN_MENU);
    m_game->getRecorder().waitForBestRun();
    m_game->stepFrame(16667);
    ASSERT_TRUE(m_game->isWatching());
    EXPECT_EQ(m_game->getSelectedClass(), ARCHER);
    for (int i = 0; m_game->isWatching(); ++i)
    {
        intervene(*m_game, i);
        m_game->replayNextFrame();
    }
    EXPECT_FALSE(m_game->getReplay()->hasDrifted()) << m_game->replayVerdict();
    EXPECT_EQ(m_game->getState(), GAME_OVER);
    EXPECT_FALSE(m_game->getBestRuns().isNewBestRun()) << "a run watched again sets no record";
}

TEST_F(RecordingReplayTest, ABestRunRecordingThatCannotBePlayedIsToldInPlaceOfV)
{
    // A header as this game writes it, and a run's end after it.
    auto recordingBy = [](const std::string& version)
    {
        return RecordingCodec::header({version, ARCHER, 77u, 0u}) + RecordingCodec::ending({false, 1, 0, 0});
    };
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* before; // the line when the menu shows
        const char* after;  // the line once V is pressed
    };
    const Case cases[] = {
        {"another version", recordingBy("0.0.0-other"), "gravação de outra versão",
         "gravação de outra versão"},
        {"another format", "CWRUN\x01" + recordingBy("x").substr(6), "gravação de outra versão",
         "gravação de outra versão"},
        {"a cut header", recordingBy(RecordingCodec::gameVersion()).substr(0, 9),
         "gravação danificada", "gravação danificada"},
        {"no recording", "GIF89a and more", "gravação danificada", "gravação danificada"},
        // Only the header is read when the menu shows: spoiled frames are found by V.
        {"spoiled frames", RecordingCodec::header({RecordingCodec::gameVersion(), ARCHER, 77u, 0u}) +
                               "\x05\x09",
         "V: ver o recorde", "gravação danificada"},
    };
    const std::string runs = bestRunsFolder() + "/runs";
    std::filesystem::create_directories(runs);
    for (const Case& c : cases)
    {
        std::ofstream(runs + "/best-archer.cwrun", std::ios::binary) << c.bytes;
        m_game.reset();
        m_game = std::make_unique<Game>(m_window.get(), bestRunsFolder());
        while (m_game->getSelectedClass() != ARCHER)
            press(sf::Keyboard::Right);
        const auto line = [this] { return m_game->getClassCard().getWatchText().getString(); };
        EXPECT_EQ(line(), sf::String::fromUtf8(c.before, c.before + std::strlen(c.before))) << c.what;
        watchBestRun();
        EXPECT_FALSE(m_game->isWatching()) << c.what;
        EXPECT_EQ(m_game->getState(), MAIN_MENU) << c.what;
        EXPECT_EQ(line(), sf::String::fromUtf8(c.after, c.after + std::strlen(c.after))) << c.what;
    }
}
