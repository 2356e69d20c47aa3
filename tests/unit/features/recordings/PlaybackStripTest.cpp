#include "FontGlyphs.h"
#include "GameTestFixture.h"
#include "RecordingCodec.h"
#include "SpokenLanguage.h"
#include "TextWords.h"

// The band over a watched recording: which run it is, how far it has come, what the viewer's
// keys did, and where a recording that lost its end stops; played through a run recorded in
// this process.

namespace
{
// 18/12/2026 06:59:30 UTC.
constexpr std::uint64_t RunBegan = 1797577170;

sf::String utf8(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

class PlaybackStripTest : public GameTest
{
protected:
    static constexpr int RunFrames = 240;
    // The frame before which the test kills the hero, in the run and in its playback alike.
    static constexpr int KillFrame = 200;

    // A thief's run walked for a while and then killed, as recorded.
    Recording recordRun()
    {
        startRun(THIEF);
        for (int i = 0; i < RunFrames && m_game->getState() == PLAYING; ++i)
        {
            if (i == 10)
                hold(sf::Keyboard::D);
            if (i == KillFrame)
                m_game->getHero().takeDamage(1e9);
            m_game->stepFrame(16667);
        }
        releaseAll();
        Recording recording;
        std::string why;
        EXPECT_EQ(RecordingCodec::decode(m_game->getRecorder().bytes(), RecordingCodec::gameVersion(),
                                         recording, why),
                  RecordingCodec::None)
            << why;
        recording.header.startedAt = RunBegan;
        return recording;
    }

    // Watches recording in the test's game, back from the menu.
    void watch(const Recording& recording)
    {
        m_game = std::make_unique<Game>(m_window.get(), std::string());
        m_game->watch(recording, false);
        m_game->draw(0.f);
    }

    // Plays frames recorded frames at once and draws the frame.
    void playFrames(int frames)
    {
        for (int i = 0; i < frames && m_game->isWatching(); ++i)
        {
            if (m_game->getReplay()->framesPlayed() == KillFrame)
                m_game->getHero().takeDamage(1e9);
            m_game->replayNextFrame();
        }
        m_game->draw(0.f);
    }

    void viewerKey(sf::Keyboard::Key key, bool pressed)
    {
        m_game->handleEvent(pressed ? keyPressed(key) : keyReleased(key));
        m_game->draw(0.f);
    }

    const PlaybackStrip& strip() const { return m_game->getPlaybackStrip(); }

    // The share of the bar filled.
    float filled() const
    {
        return strip().getPlayedBar().getSize().x / strip().getWholeBar().getSize().x;
    }
};
} // namespace

TEST(PlaybackStrip, WritesWhenARunBeganInUtcAsTheLanguageSpokenWritesDates)
{
    struct Case
    {
        std::uint64_t seconds;
        const char* portuguese;
        const char* english;
    };
    const Case cases[] = {{0, "01/01/1970 00:00", "1970-01-01 00:00"},
                          {RunBegan, "18/12/2026 06:59", "2026-12-18 06:59"},
                          {951782400, "29/02/2000 00:00", "2000-02-29 00:00"},
                          {4102444799, "31/12/2099 23:59", "2099-12-31 23:59"}};
    for (LANGUAGE language : {PORTUGUESE, ENGLISH})
    {
        SpokenLanguage spoken(language);
        ASSERT_EQ(spoken.complaints(), "");
        for (const Case& c : cases)
            EXPECT_EQ(PlaybackStrip::dateOf(c.seconds),
                      language == PORTUGUESE ? c.portuguese : c.english)
                << c.seconds;
    }
}

TEST_F(PlaybackStripTest, TellsTheRunItsProgressAndTheViewersKeys)
{
    const Recording recording = recordRun();
    ASSERT_TRUE(recording.ending);
    ASSERT_TRUE(recording.ending->died);
    const std::size_t all = recording.frames.size();
    ASSERT_GT(all, 100u);
    watch(recording);
    ASSERT_TRUE(strip().isShown());
    EXPECT_EQ(strip().getRunText().getString(),
              utf8("Ladrão  semente " + std::to_string(recording.header.seed) + "  18/12/2026 06:59"));
    EXPECT_EQ(strip().getStateText().getString(), "");
    EXPECT_FLOAT_EQ(filled(), 0.f);

    playFrames(static_cast<int>(all / 2));
    EXPECT_FLOAT_EQ(filled(), static_cast<float>(all / 2) / static_cast<float>(all));

    struct Key
    {
        sf::Keyboard::Key key;
        bool pressed;
        const char* state;
    };
    const Key keys[] = {{sf::Keyboard::Space, true, "Pausado"}, {sf::Keyboard::Space, false, "Pausado"},
                        {sf::Keyboard::Space, true, ""},        {sf::Keyboard::Right, true, "4x"},
                        {sf::Keyboard::Right, false, ""}};
    for (const Key& k : keys)
    {
        viewerKey(k.key, k.pressed);
        EXPECT_EQ(strip().getStateText().getString(), k.state)
            << "key " << k.key << (k.pressed ? " pressed" : " released");
    }
    // Paused while held fast: the pause is what the viewer needs to know.
    viewerKey(sf::Keyboard::Right, true);
    viewerKey(sf::Keyboard::Space, true);
    EXPECT_EQ(strip().getStateText().getString(), "Pausado");
    viewerKey(sf::Keyboard::Space, true);
    viewerKey(sf::Keyboard::Right, false);

    // A whole recording ends in its game-over screen, with no word of a cut.
    playFrames(static_cast<int>(all - all / 2 - 1));
    EXPECT_FLOAT_EQ(filled(), static_cast<float>(all - 1) / static_cast<float>(all));
    EXPECT_EQ(strip().getStateText().getString(), "");
    playFrames(1);
    EXPECT_FALSE(m_game->getReplay()->standsAtCut());
    EXPECT_EQ(m_game->getState(), GAME_OVER);
}

// The band follows the language as it is spoken while the recording plays, chosen in the middle
// of it too: its class, its seed's word, its date and what the playback is doing.
TEST_F(PlaybackStripTest, SpeaksTheLanguageChosenWhileTheRecordingPlays)
{
    SpokenLanguage portugueseAfterwards(PORTUGUESE);
    const Recording recording = recordRun();
    watch(recording);
    playFrames(10);
    viewerKey(sf::Keyboard::Space, true);
    const std::string seed = std::to_string(recording.header.seed);
    struct Words
    {
        LANGUAGE language;
        std::string run;
        const char* state;
    };
    const Words languages[] = {
        {ENGLISH, "Thief  seed " + seed + "  2026-12-18 06:59", "Paused"},
        {PORTUGUESE, "Ladrão  semente " + seed + "  18/12/2026 06:59", "Pausado"},
    };
    for (const Words& words : languages)
    {
        SCOPED_TRACE(Languages[words.language].code);
        m_game->setLanguage(words.language);
        m_game->draw(0.f);
        EXPECT_EQ(wordsOf(strip().getRunText()), words.run);
        EXPECT_EQ(wordsOf(strip().getStateText()), words.state);
    }
}

TEST_F(PlaybackStripTest, ARecordingCutShortSaysSoAtItsLastFrame)
{
    Recording recording = recordRun();
    // As a kill leaves it: whole frames, the checks taken among them, no end.
    const std::uint32_t kept = KillFrame - 50;
    recording.frames.truncate(kept);
    while (!recording.checks.empty() && recording.checks.back().first > kept)
        recording.checks.pop_back();
    recording.ending.reset();
    watch(recording);

    playFrames(static_cast<int>(kept) - 1);
    EXPECT_EQ(strip().getStateText().getString(), "") << "one frame is left";
    playFrames(1);
    ASSERT_FALSE(m_game->isWatching());
    EXPECT_EQ(m_game->getState(), PLAYING) << "the cut run stands at its last frame";
    EXPECT_EQ(strip().getStateText().getString(), utf8("Gravação cortada aqui"));
    EXPECT_FLOAT_EQ(filled(), 1.f);
    // The viewer's pause does not hide where the recording stops.
    viewerKey(sf::Keyboard::Space, true);
    EXPECT_EQ(strip().getStateText().getString(), utf8("Gravação cortada aqui"));

    std::size_t accented = 0;
    for (const sf::Text* text : strip().texts())
        EXPECT_EQ(FontGlyphs::firstLetterNotDrawn(*text, accented), 0u)
            << "in \"" << text->getString().toAnsiString() << "\"";
    EXPECT_GE(accented, 3u) << "ã of Ladrão, ç and ã of the cut";
}
