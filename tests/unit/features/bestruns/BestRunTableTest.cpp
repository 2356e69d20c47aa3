// The table of best runs: each class's best kept across sessions and between games playing at
// once, and a file or a folder that cannot be trusted or written costing no more than the best
// runs.
#include "BestRunTable.h"

#include "DataFolder.h"

#include "BestRunSamples.h"
#include "FileText.h"
#include "LockHolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(BestRunTable, KeepsEachClassesBestRunAcrossSessions)
{
    TempFolder home;
    const std::string folder = home / "data/cavernwright";
    std::ostringstream complaints;
    {
        BestRunTable table(folder, complaints);
        EXPECT_FALSE(table.best(MAGE));
        // The first run of a class is its best; a worse one is not, and changes nothing.
        EXPECT_TRUE(table.submit(MAGE, run(3, 10, 11)));
        const std::string written = contentsOf(table.filePath());
        EXPECT_FALSE(table.submit(MAGE, run(3, 10, 12)));
        EXPECT_FALSE(table.submit(MAGE, run(2, 50, 13)));
        EXPECT_EQ(contentsOf(table.filePath()), written);
        EXPECT_TRUE(table.submit(MAGE, run(3, 11, 14)));
        EXPECT_TRUE(table.submit(PALADIN, run(1, 0, 15)));
        EXPECT_EQ(table.best(MAGE), run(3, 11, 14));
        EXPECT_TRUE(table.isSaved(MAGE));
        EXPECT_TRUE(table.isSaved(PALADIN));
    }
    EXPECT_EQ(complaints.str(), "");

    // The missing folders were made, only for the player; the temporary file is gone.
    struct stat status;
    ASSERT_EQ(stat((home / "data").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"records.lock", "records.txt"}));

    BestRunTable later(folder, complaints);
    EXPECT_EQ(later.best(MAGE), run(3, 11, 14));
    EXPECT_EQ(later.best(PALADIN), run(1, 0, 15));
    EXPECT_FALSE(later.best(WARRIOR));
    EXPECT_EQ(complaints.str(), "");
}

TEST(BestRunTable, TwoGamesAtOnceKeepEachOthersRecords)
{
    TempFolder folder;
    std::ostringstream complaints;
    // Both open the empty folder before either writes.
    BestRunTable first(folder.path(), complaints);
    BestRunTable second(folder.path(), complaints);

    EXPECT_TRUE(first.submit(WARRIOR, run(5, 20, 1)));
    EXPECT_TRUE(second.submit(MAGE, run(3, 9, 2)));
    // The second game learns of the first one's warrior when it writes, and ranks against it.
    EXPECT_FALSE(second.submit(WARRIOR, run(4, 90, 3)));
    EXPECT_EQ(second.best(WARRIOR), run(5, 20, 1));
    EXPECT_TRUE(first.submit(ARCHER, run(2, 2, 4)));
    // The first game knew nothing of the mage when its own was stored.
    EXPECT_TRUE(first.submit(MAGE, run(3, 10, 5)));
    EXPECT_TRUE(second.submit(WARRIOR, run(6, 0, 6)));

    BestRunTable third(folder.path(), complaints);
    EXPECT_EQ(third.best(WARRIOR), run(6, 0, 6));
    EXPECT_EQ(third.best(MAGE), run(3, 10, 5));
    EXPECT_EQ(third.best(ARCHER), run(2, 2, 4));
    EXPECT_EQ(complaints.str(), "");
}

// Another game holds the lock: the run is the session's best at once, unsaved, after a wait
// of no more than a quarter of a frame (the pauses between the tries, counted); the other
// game's records are merged, and this one's stored, at the next end of a run.
TEST(BestRunTable, ALockHeldElsewhereCostsTheRunItsPlaceInTheFileUntilTheNextRun)
{
    TempFolder folder;
    writeFile(folder / "records.txt", GoodFile);
    std::ostringstream complaints;
    BestRunTable table(folder.path(), complaints);
    {
        LockHolder otherGame(folder / "records.lock");
        EXPECT_TRUE(table.submit(MAGE, run(4, 4)));
        ASSERT_NE(table.file(), nullptr);
        EXPECT_GT(table.file()->lastLockWait(), 0) << "the lock was tried again before giving up";
        EXPECT_LE(table.file()->lastLockWait(), BestRunFile::LockPatienceMicroseconds);
        EXPECT_LE(BestRunFile::LockPatienceMicroseconds, 1000000 / 60 / 4);
        EXPECT_EQ(table.best(MAGE), run(4, 4));
        EXPECT_FALSE(table.isSaved(MAGE));
        EXPECT_TRUE(table.isSaved(WARRIOR)) << "read from the file";
        EXPECT_TRUE(table.isSaved(ARCHER)) << "never played";
        EXPECT_EQ(contentsOf(folder / "records.txt"), GoodFile);
        // The other game writes its own record meanwhile.
        writeFile(folder / "records.txt", "cavernwright-records 1\n"
                                          "paladin floor=9 kills=1 date=2026-12-14 seed=5\n"
                                          "end\n");
        EXPECT_FALSE(table.submit(MAGE, run(2, 2)));
        EXPECT_FALSE(table.isSaved(MAGE));
    }
    const std::vector<std::string> said = linesOf(complaints.str());
    ASSERT_EQ(said.size(), 1u) << complaints.str();
    EXPECT_NE(said[0].find("trancar"), std::string::npos) << said[0];

    EXPECT_FALSE(table.submit(THIEF, run(1, 0)));
    EXPECT_TRUE(table.isSaved(MAGE));
    BestRunTable later(folder.path(), complaints);
    EXPECT_EQ(later.best(PALADIN), run(9, 1, 5, "2026-12-14"));
    EXPECT_EQ(later.best(MAGE), run(4, 4));
    EXPECT_EQ(later.best(WARRIOR), run(7, 42, 3141592653u)) << "what the session read at start";
    EXPECT_EQ(linesOf(complaints.str()).size(), 1u) << complaints.str();
}

TEST(BestRunTable, DoesNotTrustABadFileAndSetsItAsideOnce)
{
    const std::string good = GoodFile;
    std::string binary = "cavernwright-records 1\n";
    for (int i = 0; i < 200; ++i)
        binary += static_cast<char>((i * 37) % 256);
    std::string huge = "cavernwright-records 1\n";
    while (huge.size() < 10 * 1000 * 1000)
        huge += "warrior floor=7 kills=42 date=2026-12-15 seed=3141592653\n";

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {"empty", "", "vazio"},
        {"cut inside a line", good.substr(0, good.size() - 12), "truncado"},
        {"cut after a line", good.substr(0, good.size() - 4), "truncado"},
        {"end line cut", good.substr(0, good.size() - 1), "truncado"},
        {"another version", "cavernwright-records 2\nend\n", "versão 2"},
        {"not a records file", "[records]\nwarrior=7\n", "não é um arquivo de recordes"},
        {"binary junk", binary, "não é texto"},
        {"a NUL byte", "cavernwright-records 1\nend\n" + std::string(1, '\0'), "não é texto"},
        {"floor 0", "cavernwright-records 1\nmage floor=0 kills=1 date=2026-12-15 seed=1\nend\n",
         "linha 2: andar"},
        {"floor too deep",
         "cavernwright-records 1\nmage floor=1000000000 kills=1 date=2026-12-15 seed=1\nend\n",
         "andar"},
        {"negative kills",
         "cavernwright-records 1\nmage floor=1 kills=-1 date=2026-12-15 seed=1\nend\n", "inimigos"},
        {"seed beyond 32 bits",
         "cavernwright-records 1\nmage floor=1 kills=1 date=2026-12-15 seed=4294967296\nend\n",
         "semente"},
        {"no such day",
         "cavernwright-records 1\nmage floor=1 kills=1 date=2026-02-29 seed=1\nend\n", "data"},
        {"unknown class",
         "cavernwright-records 1\nnecromancer floor=1 kills=1 date=2026-12-15 seed=1\nend\n",
         "classe desconhecida"},
        {"duplicate class",
         "cavernwright-records 1\nmage floor=1 kills=1 date=2026-12-15 seed=1\n"
         "mage floor=2 kills=1 date=2026-12-15 seed=1\nend\n",
         "linha 3: classe repetida"},
        {"fields out of order",
         "cavernwright-records 1\nmage kills=1 floor=1 date=2026-12-15 seed=1\nend\n", "ordem"},
        {"text after the end", good + "mage floor=1 kills=1 date=2026-12-15 seed=1\n", "depois"},
        // A file past the largest size is refused by its size: read whole, its repeated
        // class would be the complaint.
        {"huge", huge, "grande demais"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeFile(folder / "records.txt", c.bytes);

        std::ostringstream complaints;
        BestRunTable table(folder.path(), complaints);
        for (std::size_t i = 0; i < BestRunTable::ClassCount; ++i)
            EXPECT_FALSE(table.best(HERO_CLASS(i)));
        const std::vector<std::string> said = linesOf(complaints.str());
        ASSERT_EQ(said.size(), 1u) << complaints.str();
        EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(table.filePath() + ".bad"), std::string::npos) << said[0];
        EXPECT_FALSE(fs::exists(table.filePath()));
        EXPECT_TRUE(contentsOf(table.filePath() + ".bad") == c.bytes);

        // The next end of a run writes a fresh file and leaves the set-aside one alone.
        EXPECT_TRUE(table.submit(MAGE, run(1, 1)));
        EXPECT_TRUE(contentsOf(table.filePath() + ".bad") == c.bytes);
        BestRunTable later(folder.path(), complaints);
        EXPECT_EQ(later.best(MAGE), run(1, 1));
        EXPECT_EQ(linesOf(complaints.str()).size(), 1u) << complaints.str();
    }
}

TEST(BestRunTable, NeitherAFolderNorAPipeInTheFilesPlaceStopsIt)
{
    const std::function<void(const std::string&)> makers[] = {
        [](const std::string& path) { fs::create_directory(path); },
        // Opening a pipe for reading would wait for a writer forever.
        [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
    };
    for (const auto& make : makers)
    {
        TempFolder folder;
        make(folder / "records.txt");
        std::ostringstream complaints;
        BestRunTable table(folder.path(), complaints);
        EXPECT_EQ(linesOf(complaints.str()).size(), 1u) << complaints.str();
        EXPECT_NE(complaints.str().find("não é um arquivo comum"), std::string::npos);
        EXPECT_TRUE(table.submit(ARCHER, run(4, 4)));
        EXPECT_EQ(BestRunTable(folder.path(), complaints).best(ARCHER), run(4, 4));
        EXPECT_EQ(linesOf(complaints.str()).size(), 1u) << complaints.str();
    }
}

TEST(BestRunTable, KeepsTheFirstSetAsideFileAndReadsNoLaterBadOne)
{
    TempFolder folder;
    writeFile(folder / "records.txt.bad", "the first bad file\n");
    writeFile(folder / "records.txt", "the second bad file\n");
    std::ostringstream complaints;
    BestRunTable table(folder.path(), complaints);
    EXPECT_EQ(linesOf(complaints.str()).size(), 1u) << complaints.str();
    EXPECT_NE(complaints.str().find(folder / "records.txt.bad2"), std::string::npos)
        << complaints.str();
    EXPECT_EQ(contentsOf(folder / "records.txt.bad"), "the first bad file\n");
    EXPECT_EQ(contentsOf(folder / "records.txt.bad2"), "the second bad file\n");

    EXPECT_TRUE(table.submit(VALKYRIE, run(2, 3)));
    EXPECT_EQ(contentsOf(folder / "records.txt.bad"), "the first bad file\n");
    EXPECT_EQ(contentsOf(folder / "records.txt.bad2"), "the second bad file\n");
    EXPECT_EQ(BestRunTable(folder.path(), complaints).best(VALKYRIE), run(2, 3));
}

// Every set-aside name taken: the bad file is the player's to look at, so the session's runs
// wait unsaved rather than replace it, and that is said once.
TEST(BestRunTable, ABadFileThatCannotBeSetAsideIsNeitherReadNorWrittenOver)
{
    TempFolder folder;
    const std::vector<std::string> asideNames = {
        "records.txt.bad",  "records.txt.bad2", "records.txt.bad3",
        "records.txt.bad4", "records.txt.bad5", "records.txt.bad6",
        "records.txt.bad7", "records.txt.bad8", "records.txt.bad9",
    };
    for (const std::string& name : asideNames)
        writeFile(folder / name, name);
    writeFile(folder / "records.txt", "the tenth bad file\n");
    std::ostringstream complaints;
    BestRunTable table(folder.path(), complaints);
    EXPECT_TRUE(table.submit(MAGE, run(2, 2)));
    EXPECT_TRUE(table.submit(MAGE, run(3, 3)));
    EXPECT_EQ(table.best(MAGE), run(3, 3));
    EXPECT_FALSE(table.isSaved(MAGE));
    EXPECT_EQ(contentsOf(folder / "records.txt"), "the tenth bad file\n");
    for (const std::string& name : asideNames)
        EXPECT_EQ(contentsOf(folder / name), name);
    const std::vector<std::string> said = linesOf(complaints.str());
    ASSERT_EQ(said.size(), 1u) << complaints.str();
    EXPECT_NE(said[0].find(folder / "records.txt.bad9"), std::string::npos) << said[0];

    // The player frees a name: the next end of a run sets the file aside there and stores
    // the session's best runs.
    fs::remove(folder / "records.txt.bad5");
    EXPECT_FALSE(table.submit(MAGE, run(1, 1)));
    EXPECT_TRUE(table.isSaved(MAGE));
    EXPECT_EQ(contentsOf(folder / "records.txt.bad5"), "the tenth bad file\n");
    EXPECT_EQ(BestRunTable(folder.path(), complaints).best(MAGE), run(3, 3));
}

TEST(BestRunTable, AFileSpoiledDuringASessionIsSetAsideWhenARunEnds)
{
    TempFolder folder;
    writeFile(folder / "records.txt", GoodFile);
    std::ostringstream complaints;
    BestRunTable table(folder.path(), complaints);
    writeFile(folder / "records.txt", "cavernwright-records 1\nwarrior floor=7 kil");

    EXPECT_TRUE(table.submit(MAGE, run(2, 2)));
    const std::vector<std::string> said = linesOf(complaints.str());
    ASSERT_EQ(said.size(), 1u) << complaints.str();
    EXPECT_NE(said[0].find("truncado"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("tomam o seu lugar"), std::string::npos) << said[0];
    EXPECT_EQ(contentsOf(folder / "records.txt.bad"),
              "cavernwright-records 1\nwarrior floor=7 kil");
    // What the session read at its start is not lost with the spoiled file.
    BestRunTable later(folder.path(), complaints);
    EXPECT_EQ(later.best(WARRIOR), run(7, 42, 3141592653u));
    EXPECT_EQ(later.best(MAGE), run(2, 2));
}

namespace
{
// A game whose data folder cannot be made or written: it plays on, knows its best runs and
// says so once, however many runs end.
void expectPlaysOnWithoutStoring(const std::string& folder)
{
    std::ostringstream complaints;
    BestRunTable table(folder, complaints);
    EXPECT_TRUE(table.submit(THIEF, run(2, 5)));
    EXPECT_FALSE(table.submit(THIEF, run(1, 5)));
    EXPECT_TRUE(table.submit(THIEF, run(3, 1)));
    EXPECT_EQ(table.best(THIEF), run(3, 1));
    EXPECT_FALSE(table.isSaved(THIEF));
    EXPECT_TRUE(table.isSaved(MAGE));
    EXPECT_EQ(linesOf(complaints.str()).size(), 1u) << complaints.str();
    EXPECT_NE(complaints.str().find("recordes"), std::string::npos) << complaints.str();
}
} // namespace

TEST(BestRunTable, WithoutAFolderTheGamePlaysOnAndSaysSoOnce)
{
    TempFolder home;
    writeFile(home / "file", "a file, where a folder is expected\n");
    {
        SCOPED_TRACE("no HOME");
        expectPlaysOnWithoutStoring(DataFolder::of(nullptr, nullptr));
    }
    {
        SCOPED_TRACE("under a file");
        expectPlaysOnWithoutStoring(DataFolder::of((home / "file").c_str(), nullptr));
    }
    EXPECT_EQ(namesIn(home.path()), std::vector<std::string>{"file"});
}

TEST(BestRunTable, AReadOnlyHomeOrAnUnreadableFileCostsOnlyTheRecords)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    TempFolder home;
    fs::create_directory(home / "locked");
    fs::permissions(home / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    expectPlaysOnWithoutStoring(DataFolder::of(nullptr, (home / "locked").c_str()));

    TempFolder folder;
    writeFile(folder / "records.txt", GoodFile);
    fs::permissions(folder / "records.txt", fs::perms::none);
    std::ostringstream complaints;
    BestRunTable table(folder.path(), complaints);
    EXPECT_FALSE(table.best(WARRIOR));
    EXPECT_NE(complaints.str().find("ilegível"), std::string::npos) << complaints.str();
    EXPECT_TRUE(fs::exists(folder / "records.txt.bad"));
}
