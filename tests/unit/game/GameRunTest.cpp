#include "GameTestFixture.h"
#include "LockHolder.h"
#include "RecordingCodec.h"
#include "RecordingWriter.h"
#include "TextWords.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// What a run leaves behind and what it sounds like: the seed that decides its floors, the
// records it sets, and a sound for every shot, hit, kill, wound, potion, descent and death.

namespace
{
class GameRun : public GameTest
{
protected:
    // Everything of the floor that the seed decides: its cells, its enemies and their kinds,
    // statistics and places.
    std::string floorPrint()
    {
        std::string print = "floor " + std::to_string(level().getRoomNumber()) + ":";
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                print += std::to_string(level().getTile(x, y)->m_type) + ",";
        for (const auto& e : m_game->getEnemies())
            print += " " + std::to_string(e->getKind()) + "/" + std::to_string(e->getHP()) + "@" +
                     std::to_string(e->getPosition().x) + "," + std::to_string(e->getPosition().y);
        return print;
    }

    // Clears the floor and lets the game descend.
    void descend()
    {
        for (const auto& e : m_game->getEnemies())
            e->setHP(0);
        step();
        step();
    }

    // The first floors of a warrior's run; between floors the hero walks and shoots for a
    // while, or not, as asked.
    std::vector<std::string> runFloors(bool play)
    {
        startRun(WARRIOR);
        hero().setBaseDef(1e9);
        std::vector<std::string> floors;
        for (int floor = 1; floor <= 5; ++floor)
        {
            floors.push_back(floorPrint());
            if (play)
            {
                hold(sf::Keyboard::D);
                hold(sf::Keyboard::Down);
                for (int i = 0; i < 40; ++i)
                    step();
                releaseAll();
            }
            descend();
        }
        hero().setHP(0);
        step();
        hold(sf::Keyboard::R);
        step();
        releaseAll();
        return floors;
    }

    int started(SOUND sound) { return m_game->getSounds().timesStarted(sound); }
};
} // namespace

TEST_F(GameRun, TheSameSeedPlaysTheSameFloorsWhateverThePlayerDoes)
{
    m_game->fixSeed(4242);
    std::vector<std::string> quiet = runFloors(false);
    EXPECT_EQ(m_game->getRunSeed(), 4242u);
    std::vector<std::string> busy = runFloors(true);
    ASSERT_EQ(quiet.size(), 5u);
    for (std::size_t i = 0; i < quiet.size(); ++i)
        EXPECT_EQ(quiet[i], busy[i]) << "floor " << i + 1;

    m_game->fixSeed(4243);
    EXPECT_NE(runFloors(false)[0], quiet[0]);
}

TEST_F(GameRun, AnUnseededRunDrawsItsSeedAndTheGameOverScreenShowsIt)
{
    startRun(MAGE);
    std::uint32_t first = m_game->getRunSeed();
    std::string floor = floorPrint();
    hero().setHP(0);
    step();
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    EXPECT_EQ(m_game->getBestRuns().getSeedText().getString(), "Semente " + std::to_string(first));

    // The seed's line and "Novo recorde!" keep clear of the four lines of the screen.
    step();
    std::vector<sf::FloatRect> lines = {
        m_game->getGameOverText().getGlobalBounds(), m_game->getRestartText().getGlobalBounds(),
        m_game->getFinalKillsText().getGlobalBounds(), m_game->getFinalFloorText().getGlobalBounds()};
    for (const sf::Text* text :
         {&m_game->getBestRuns().getSeedText(), &m_game->getBestRuns().getNewBestRunText()})
    {
        sf::FloatRect box = text->getGlobalBounds();
        for (const sf::FloatRect& line : lines)
            EXPECT_FALSE(box.intersects(line)) << std::string(text->getString());
        sf::Vector2f corner = m_window->getView().getCenter() - m_window->getView().getSize() / 2.f;
        EXPECT_GE(box.top, corner.y);
        EXPECT_LE(box.top + box.height, corner.y + 500.f);
    }

    hold(sf::Keyboard::R);
    step();
    releaseAll();
    startRun(MAGE);
    EXPECT_NE(m_game->getRunSeed(), first);
    EXPECT_NE(floorPrint(), floor);
}

TEST_F(GameRun, AFinishedRunBecomesItsClassRecordShownInTheMenu)
{
    EXPECT_EQ(m_game->getClassCard().getBestRunText().getString(), "");
    startRun(ARCHER);
    hero().setBaseDef(1e9);
    enemy(0).setHP(0);
    step();
    descend();
    ASSERT_EQ(level().getRoomNumber(), 2);
    hero().setHP(0);
    step();
    ASSERT_EQ(m_game->getState(), GAME_OVER);
    int kills = m_game->getEnemiesKilled();
    EXPECT_TRUE(m_game->getBestRuns().isNewBestRun());
    hold(sf::Keyboard::R);
    step();
    releaseAll();
    ASSERT_EQ(m_game->getSelectedClass(), ARCHER);
    EXPECT_EQ(m_game->getClassCard().getBestRunText().getString(),
              "Recorde: andar 2, " + std::to_string(kills) + " inimigos");
    // Under the class line, above the controls picture, whose drawing starts at 320.
    sf::FloatRect bestRun = m_game->getClassCard().getBestRunText().getGlobalBounds();
    sf::FloatRect line = m_game->getClassCard().getNumbersText().getGlobalBounds();
    EXPECT_GT(bestRun.top, line.top + line.height);
    EXPECT_LE(bestRun.top + bestRun.height, 320.f);

    // A shallower run of the class is no record; another class has none yet.
    press(sf::Keyboard::Return);
    hero().setHP(0);
    step();
    EXPECT_FALSE(m_game->getBestRuns().isNewBestRun());
    hold(sf::Keyboard::R);
    step();
    releaseAll();
    press(sf::Keyboard::Right);
    EXPECT_EQ(m_game->getClassCard().getBestRunText().getString(), "");

    // The record is in the file, for the next game.
    BestRunTable table(bestRunsFolder());
    ASSERT_TRUE(table.best(ARCHER).has_value());
    EXPECT_EQ(table.best(ARCHER)->floor, 2);
}

TEST_F(GameRun, ARunEndedByClosingTheWindowCountsWithItsRecording)
{
    startRun(ARCHER);
    hero().setBaseDef(1e9);
    enemy(0).setHP(0);
    // Frames as the window's loop plays them, recorded.
    for (int i = 0; i < 70; ++i)
    {
        Input::beginFrame();
        m_game->stepFrame(16667);
    }
    const int kills = m_game->getEnemiesKilled();
    ASSERT_GT(kills, 0);
    ASSERT_EQ(m_game->getState(), PLAYING);
    m_window->close();
    m_game->run();

    BestRunTable table(bestRunsFolder());
    ASSERT_TRUE(table.best(ARCHER).has_value()) << "a closed run is stored as a best run";
    EXPECT_EQ(table.best(ARCHER)->floor, 1);
    EXPECT_EQ(table.best(ARCHER)->kills, kills);
    const std::string best = bestRunsFolder() + "/runs/" + RecordingWriter::bestRunName(ARCHER);
    ASSERT_TRUE(std::filesystem::exists(best)) << "its recording is kept as the best run's";
    Recording recording;
    std::string why;
    ASSERT_EQ(RecordingCodec::load(best, RecordingCodec::gameVersion(), recording, why),
              RecordingCodec::None)
        << why;
    ASSERT_TRUE(recording.ending);
    EXPECT_FALSE(recording.ending->died) << "the recording ends as closed";
    EXPECT_EQ(recording.ending->floor, 1u);
    EXPECT_EQ(recording.ending->kills, static_cast<std::uint32_t>(kills));
    EXPECT_EQ(recording.ending->frames, recording.frames.size());
    EXPECT_GE(recording.frames.size(), 70u);
}

// Another game holds the best runs lock when the hero dies: the death frame ends the run at
// once, having waited for the lock no longer than a frame lasts (the pauses it took between
// its tries, counted, not timed), and the game-over screen says the record is not saved.
TEST_F(GameRun, ALockHeldByAnotherGameNeitherFreezesTheDeathFrameNorHidesTheLoss)
{
    std::filesystem::create_directories(bestRunsFolder());
    LockHolder otherGame(bestRunsFolder() + "/records.lock");
    startRun(THIEF);
    hero().setHP(0);
    step();
    ASSERT_EQ(m_game->getState(), GAME_OVER) << "the run ends in its death frame";
    const BestRunBoard& records = m_game->getBestRuns();
    ASSERT_NE(records.getTable().file(), nullptr);
    EXPECT_LE(records.getTable().file()->lastLockWait(), 1000000 / 60);
    EXPECT_TRUE(records.isNewBestRun());
    EXPECT_FALSE(records.isNewBestRunSaved());
    EXPECT_EQ(wordsOf(records.getNewBestRunText()), "Recorde não salvo");
    hold(sf::Keyboard::R);
    step();
    releaseAll();
    EXPECT_EQ(wordsOf(m_game->getClassCard().getBestRunText()),
              "Recorde: andar 1, 0 inimigos (não salvo)");

    // What the other game writes under its lock is not lost: once it is done, the next run
    // that ends stores both games' records.
    std::ofstream(bestRunsFolder() + "/records.txt")
        << "cavernwright-records 1\nmage floor=5 kills=9 date=2026-12-15 seed=3\nend\n";
    otherGame.release();
    startRun(THIEF);
    hero().setHP(0);
    step();
    EXPECT_FALSE(records.isNewBestRun());
    hold(sf::Keyboard::R);
    step();
    releaseAll();
    EXPECT_EQ(m_game->getClassCard().getBestRunText().getString(), "Recorde: andar 1, 0 inimigos");
    BestRunTable table(bestRunsFolder());
    ASSERT_TRUE(table.best(THIEF).has_value());
    EXPECT_EQ(table.best(THIEF)->floor, 1);
    ASSERT_TRUE(table.best(MAGE).has_value());
    EXPECT_EQ(table.best(MAGE)->floor, 5);
}

// The floor the mix test (tests/program/sound_mix.sh) plays: on seed 154 the archer, shooting
// up and left from its start cell for twenty seconds, is never touched, hits nobody, and no
// enemy moves, so that only the shots and the music are heard.
TEST_F(GameRun, TheMixTestsFloorKeepsEveryEnemyOutOfReach)
{
    m_game->fixSeed(154);
    startRun(ARCHER);
    const double health = hero().getHP();
    std::vector<std::pair<sf::Vector2f, double>> enemies;
    for (const auto& e : m_game->getEnemies())
    {
        EXPECT_GT(Game::calculateDistance(hero().getPosition(), e->getPosition()),
                  2 * Game::HuntDistance);
        enemies.emplace_back(e->getPosition(), e->getHP());
    }
    const int shots = started(SHOT_ARROW);
    for (int second = 0; second < 20; ++second)
    {
        hold(second % 2 == 0 ? sf::Keyboard::Up : sf::Keyboard::Left);
        for (int frame = 0; frame < 60; ++frame)
            step();
        releaseAll();
    }
    EXPECT_GE(started(SHOT_ARROW) - shots, 20);
    EXPECT_EQ(hero().getHP(), health);
    ASSERT_EQ(m_game->getEnemies().size(), enemies.size());
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        EXPECT_EQ(enemy(i).getPosition(), enemies[i].first) << "enemy " << i;
        EXPECT_EQ(enemy(i).getHP(), enemies[i].second) << "enemy " << i;
    }
    for (SOUND heard : {SKELETON_HIT, GOBLIN_HIT, SKELETON_KILLED, GOBLIN_KILLED, HERO_HURT})
        EXPECT_EQ(started(heard), 0) << SoundBoard::fileName(heard);
}

TEST_F(GameRun, EachEventOfARunPlaysItsSound)
{
    // The menu.
    press(sf::Keyboard::Right);
    EXPECT_EQ(started(MENU_MOVE), 1);
    press(sf::Keyboard::Left);
    EXPECT_EQ(started(MENU_MOVE), 1) << "one start of a sound per frame";
    step();
    press(sf::Keyboard::Left);
    EXPECT_EQ(started(MENU_MOVE), 2);

    // A shot of each class sounds as its own, and only while a run is on.
    hold(sf::Keyboard::Up);
    step();
    releaseAll();
    for (int c = 0; c < HeroClassCount; ++c)
        EXPECT_EQ(started(HeroClasses[c].shotSound), 0) << "a shot heard in the menu";
    for (int c = 0; c < HeroClassCount; ++c)
    {
        SCOPED_TRACE(HeroClasses[c].word);
        int runStarts = started(RUN_START);
        startRun(static_cast<HERO_CLASS>(c));
        EXPECT_EQ(started(RUN_START), runStarts + 1);
        clearTheField(0);
        step();
        std::vector<int> before;
        for (int other = 0; other < HeroClassCount; ++other)
            before.push_back(started(HeroClasses[other].shotSound));
        fire(sf::Keyboard::Up);
        for (int other = 0; other < HeroClassCount; ++other)
            EXPECT_EQ(started(HeroClasses[other].shotSound) - before[other], other == c ? 1 : 0);
        hero().setHP(0);
        int deaths = started(HERO_DIED);
        step();
        EXPECT_EQ(started(HERO_DIED), deaths + 1);
        hold(sf::Keyboard::R);
        step();
        releaseAll();
    }
}

TEST_F(GameRun, HitsKillsWoundsPotionsAndTheDescentSound)
{
    startRun(WARRIOR);
    hero().setBaseDef(0);
    outlastSafeStart();
    clearTheField(2);
    sf::Vector2f at = hero().getPosition();

    // A hit and a kill sound as the enemy's kind.
    for (std::size_t i = 0; i < 2; ++i)
    {
        const EnemyKindRow& kind = EnemyKinds[enemy(i).getKind()];
        SCOPED_TRACE(kind.word);
        int hits = started(kind.hitSound), kills = started(kind.killedSound);
        enemy(i).setHP(1e9);
        sf::Vector2f cell = level().getActualTileLocation(level().getTile(at)->m_columnIndex,
                                                          level().getTile(at)->m_rowIndex);
        enemy(i).setPosition(cell.x, cell.y);
        fire(sf::Keyboard::Up);
        step();
        EXPECT_EQ(started(kind.hitSound), hits + 1);
        enemy(i).setHP(0);
        step();
        EXPECT_EQ(started(kind.killedSound), kills + 1);
        sf::Vector2f far = floorCellAwayFrom(at, 400);
        if (i + 1 < enemyCount())
            enemy(i + 1).setPosition(far.x, far.y);
    }

    // The hero hurt by contact: once per damage window, not once per frame.
    ASSERT_FALSE(m_game->getEnemies().empty());
    int wounds = started(HERO_HURT);
    for (int i = 0; i < 20; ++i)
    {
        enemy(0).setPosition(hero().getPosition().x, hero().getPosition().y);
        enemy(0).setSteps({});
        step(0.05f);
    }
    EXPECT_EQ(started(HERO_HURT), wounds + 5);

    // A full flask sounds as its kind when drunk; an empty one is silent.
    for (int type = 0; type < PotionKindCount; ++type)
    {
        const PotionKindRow& kind = PotionKinds[type];
        for (int press = 0; press < 2; ++press)
        {
            hold(Input::bindings().keysOf(kind.drink).front().key);
            step();
            releaseAll();
        }
        EXPECT_EQ(started(kind.drinkSound), 1) << kind.word;
    }

    hero().setBaseDef(1e9);
    descend();
    EXPECT_EQ(started(FLOOR_CLEARED), 1);
}

TEST_F(GameRun, APausedRunIsSilentAndMSwitchesAllSoundOffAndOn)
{
    startRun(THIEF);
    clearTheField(0);
    step();
    hold(sf::Keyboard::P);
    step();
    releaseAll();
    ASSERT_TRUE(m_game->isPaused());
    EXPECT_TRUE(m_game->getSounds().isPaused());
    EXPECT_EQ(m_game->getSounds().voicesPlaying(), 0);
    hold(sf::Keyboard::Num1);
    step();
    releaseAll();
    EXPECT_EQ(started(POTION_HEALTH), 0);
    hold(sf::Keyboard::P);
    step();
    releaseAll();
    EXPECT_FALSE(m_game->getSounds().isPaused());

    // M in every state, through the window's events.
    for (GAME_STATE state : {PLAYING, GAME_OVER, MAIN_MENU})
    {
        if (state == GAME_OVER)
        {
            hero().setHP(0);
            step();
        }
        if (state == MAIN_MENU)
        {
            hold(sf::Keyboard::R);
            step();
            releaseAll();
        }
        ASSERT_EQ(m_game->getState(), state);
        m_game->handleEvent(keyPressed(sf::Keyboard::M));
        EXPECT_TRUE(m_game->getSoundSwitch().isMuted());
        EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
        EXPECT_EQ(m_game->getSoundSwitch().getNotice().getString(), "Som desligado");
        m_game->handleEvent(keyPressed(sf::Keyboard::M));
        EXPECT_FALSE(m_game->getSoundSwitch().isMuted());
        EXPECT_EQ(sf::Listener::getGlobalVolume(), 100.f);
    }
}

TEST_F(GameRun, TheMutedNoticeLeavesTheCameraWhereItWas)
{
    startRun(WARRIOR);
    clearTheField(0);
    hold(sf::Keyboard::D);
    for (int i = 0; i < 20; ++i)
        frame();
    releaseAll();
    m_game->handleEvent(keyPressed(sf::Keyboard::M));
    frame();
    EXPECT_EQ(m_window->getView().getCenter(), m_game->getView().getCenter());
    // Paused, the game sets no view of its own before drawing: the notice must not move it.
    hold(sf::Keyboard::Escape);
    for (int i = 0; i < 3; ++i)
        frame();
    releaseAll();
    ASSERT_TRUE(m_game->isPaused());
    EXPECT_EQ(m_window->getView().getCenter(), m_game->getView().getCenter());
    m_game->handleEvent(keyPressed(sf::Keyboard::M));
}
