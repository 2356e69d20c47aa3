// What the player is told of the best runs: the game-over line of a new best run, and the menu's
// best-run line, when the best runs are stored and when they cannot be.
#include "BestRunBoard.h"
#include "TextWords.h"

#include "LockHolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
const sf::View GameOverView(sf::FloatRect(0.f, 0.f, 500.f, 500.f));
} // namespace

// For each way the best runs can be lost, the player reads it on the game-over screen and in the
// menu; when they are stored, neither says anything of the kind.
TEST(BestRunBoard, SayOnScreenWhenARecordCannotBeSaved)
{
    struct Case
    {
        const char* name;
        // Makes the data folder under the data home, or not; returns the folder to use.
        std::function<std::string(const TempFolder&)> folder;
        bool saved;
        // Needs permissions that stop the user running the test.
        bool needsPermissions;
    };
    const Case cases[] = {
        {"a folder that can be written",
         [](const TempFolder& home) { return home / "cavernwright"; }, true, false},
        {"no home at all", [](const TempFolder&) { return std::string(); }, false, false},
        {"a regular file where the folder's parent should be",
         [](const TempFolder& home)
         {
             std::ofstream(home / "file") << "not a folder\n";
             return home / "file/cavernwright";
         },
         false, false},
        {"a read-only folder",
         [](const TempFolder& home)
         {
             fs::create_directory(home / "cavernwright");
             fs::permissions(home / "cavernwright", fs::perms::owner_read | fs::perms::owner_exec);
             return home / "cavernwright";
         },
         false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && geteuid() == 0)
        {
            std::cout << "[          ] skipped " << c.name << ": permissions do not stop the superuser"
                      << std::endl;
            continue;
        }
        TempFolder home;
        BestRunBoard records(c.folder(home));
        records.finishRun(MAGE, 3, 7, 42, GameOverView);
        EXPECT_TRUE(records.isNewBestRun());
        EXPECT_EQ(records.isNewBestRunSaved(), c.saved);
        EXPECT_EQ(wordsOf(records.getNewBestRunText()),
                  c.saved ? "Novo recorde!" : "Recorde não salvo");
        EXPECT_EQ(records.getSeedText().getString(), "Semente 42");
        const std::string line = "Recorde: andar 3, 7 inimigos";
        EXPECT_EQ(records.bestRunLine(MAGE), c.saved ? line : line + " (não salvo)");
        EXPECT_EQ(records.bestRunLine(ARCHER), "");

        // A run that sets no record says nothing of saving, and changes no line.
        records.finishRun(MAGE, 2, 50, 43, GameOverView);
        EXPECT_FALSE(records.isNewBestRun());
        EXPECT_TRUE(records.isNewBestRunSaved());
        EXPECT_EQ(records.bestRunLine(MAGE), c.saved ? line : line + " (não salvo)");
        EXPECT_EQ(records.bestRunLine(ARCHER), "");
    }
}

// The lock held by another game: the same lines, until a run ends with the lock free.
TEST(BestRunBoard, SayOnScreenWhenAnotherGameHeldTheLock)
{
    TempFolder home;
    fs::create_directory(home / "cavernwright");
    BestRunBoard records(home / "cavernwright");
    {
        LockHolder otherGame(home / "cavernwright/records.lock");
        records.finishRun(WARRIOR, 2, 1, 9, GameOverView);
        EXPECT_TRUE(records.isNewBestRun());
        EXPECT_EQ(wordsOf(records.getNewBestRunText()), "Recorde não salvo");
        EXPECT_EQ(records.bestRunLine(WARRIOR), "Recorde: andar 2, 1 inimigo (não salvo)");
    }
    records.finishRun(ARCHER, 1, 0, 10, GameOverView);
    EXPECT_EQ(records.getNewBestRunText().getString(), "Novo recorde!");
    EXPECT_EQ(records.bestRunLine(WARRIOR), "Recorde: andar 2, 1 inimigo");
    EXPECT_EQ(records.bestRunLine(ARCHER), "Recorde: andar 1, 0 inimigos");
    EXPECT_EQ(BestRunBoard(home / "cavernwright").bestRunLine(WARRIOR), "Recorde: andar 2, 1 inimigo");
}
