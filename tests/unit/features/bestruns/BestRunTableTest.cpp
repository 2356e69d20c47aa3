#include "DataFolder.h"
#include "BestRunTable.h"
#include "BestRunText.h"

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

void PrintTo(const BestRun& bestRun, std::ostream* out)
{
    *out << "floor " << bestRun.floor << ", " << bestRun.kills << " kills, " << bestRun.date
         << ", seed " << bestRun.seed;
}

namespace
{
BestRun run(int floor, int kills, std::uint32_t seed = 7, const char* date = "2026-12-15")
{
    return BestRun{floor, kills, date, seed};
}

const char* const GoodFile = "cavernwright-records 1\n"
                             "warrior floor=7 kills=42 date=2026-12-15 seed=3141592653\n"
                             "thief floor=2 kills=0 date=2024-02-29 seed=0\n"
                             "end\n";
} // namespace

TEST(BestRunFolder, ComesFromTheEnvironment)
{
    struct Case
    {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/ana", "/data/cavernwright"},
        {nullptr, "/home/ana", "/home/ana/.local/share/cavernwright"},
        {"", "/home/ana", "/home/ana/.local/share/cavernwright"},
        // The XDG base directories ignore a relative XDG_DATA_HOME.
        {"data", "/home/ana", "/home/ana/.local/share/cavernwright"},
        {"/data", nullptr, "/data/cavernwright"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"data", "home/ana", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::of(c.xdgDataHome, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
}

TEST(BestRunText, RanksDeeperRunsFirstThenMoreKills)
{
    EXPECT_TRUE(run(3, 0).beats(run(2, 99)));
    EXPECT_TRUE(run(3, 10).beats(run(3, 9)));
    EXPECT_FALSE(run(3, 10).beats(run(3, 10, 8, "2027-01-01")));
    EXPECT_FALSE(run(2, 99).beats(run(3, 0)));
}

TEST(BestRunText, ReadsWhatItWritesAndAFileWrittenByHand)
{
    BestRuns none;
    BestRuns full;
    for (std::size_t i = 0; i < BestRunTable::ClassCount; ++i)
        full[i] = run(int(i) + 1, int(i) * 3, std::uint32_t(i) * 1000);
    full[0] = run(BestRunText::MaxCount, BestRunText::MaxCount, UINT32_MAX, "9999-12-31");
    full[1] = run(1, 0, 0, "1970-01-01");
    BestRuns some;
    some[THIEF] = run(12, 340, 99, "2028-02-29");

    for (const BestRuns& records : {none, full, some})
    {
        const std::string text = BestRunText::format(records);
        std::string why;
        std::optional<BestRuns> read = BestRunText::parse(text, why);
        ASSERT_TRUE(read) << why << "\n" << text;
        EXPECT_TRUE(*read == records) << text;
        EXPECT_EQ(linesOf(text).front(), "cavernwright-records 1");
    }

    // The format a player may read and edit: one line per class, by its word.
    std::string why;
    std::optional<BestRuns> read = BestRunText::parse(GoodFile, why);
    ASSERT_TRUE(read) << why;
    BestRuns expected;
    expected[WARRIOR] = run(7, 42, 3141592653u, "2026-12-15");
    expected[THIEF] = run(2, 0, 0, "2024-02-29");
    EXPECT_TRUE(*read == expected);
    EXPECT_EQ(BestRunText::format(expected), GoodFile);
}

// A file copied through a system that ends its lines with CR LF keeps its best runs; a CR
// anywhere else is still no text of ours.
TEST(BestRunText, ReadsLinesEndedWithCrLf)
{
    std::string crlf;
    for (const std::string& line : linesOf(GoodFile))
        crlf += line + "\r\n";
    std::string why;
    const std::optional<BestRuns> lf = BestRunText::parse(GoodFile, why);
    ASSERT_TRUE(lf) << why;
    const std::optional<BestRuns> read = BestRunText::parse(crlf, why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(*read == *lf);
    for (const std::string& spoiled :
         {std::string("cavernwright-records 1\rend\n"), crlf.substr(0, crlf.size() - 1),
          std::string("cavernwright-records 1\r\r\nend\r\n")})
        EXPECT_FALSE(BestRunText::parse(spoiled, why)) << spoiled;

    // Read from the disk, not set aside, and written back with the game's own line ends.
    TempFolder folder;
    writeFile(folder / "records.txt", crlf);
    std::ostringstream complaints;
    BestRunTable table(folder.path(), complaints);
    EXPECT_EQ(complaints.str(), "");
    EXPECT_EQ(table.best(WARRIOR), run(7, 42, 3141592653u));
    EXPECT_TRUE(table.submit(MAGE, run(1, 1)));
    const std::string written = contentsOf(folder / "records.txt");
    EXPECT_EQ(written.find('\r'), std::string::npos) << written;
    EXPECT_EQ(BestRunTable(folder.path(), complaints).best(THIEF), run(2, 0, 0, "2024-02-29"));
    EXPECT_FALSE(fs::exists(folder / "records.txt.bad"));
}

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
        {"another version", "cavernwright-records 2\nend\n", "versao 2"},
        {"not a records file", "[records]\nwarrior=7\n", "nao e um arquivo de recordes"},
        {"binary junk", binary, "nao e texto"},
        {"a NUL byte", "cavernwright-records 1\nend\n" + std::string(1, '\0'), "nao e texto"},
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
        EXPECT_NE(complaints.str().find("nao e um arquivo comum"), std::string::npos);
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
    EXPECT_NE(complaints.str().find("ja existe"), std::string::npos) << complaints.str();
    EXPECT_EQ(contentsOf(folder / "records.txt.bad"), "the first bad file\n");

    EXPECT_TRUE(table.submit(VALKYRIE, run(2, 3)));
    EXPECT_EQ(contentsOf(folder / "records.txt.bad"), "the first bad file\n");
    EXPECT_EQ(BestRunTable(folder.path(), complaints).best(VALKYRIE), run(2, 3));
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
    EXPECT_NE(complaints.str().find("ilegivel"), std::string::npos) << complaints.str();
    EXPECT_TRUE(fs::exists(folder / "records.txt.bad"));
}

TEST(BestRunText, RandomAndMutatedFilesAreReadOrRefusedCleanly)
{
    std::srand(20261215);
    BestRuns full;
    for (std::size_t i = 0; i < BestRunTable::ClassCount; ++i)
        full[i] = run(int(i) * 7 + 1, int(i) * 13, std::uint32_t(i) * 611953u);
    const std::string valid = BestRunText::format(full);
    const std::string alphabet = "0123456789=- \nabcdefghijklmnopqrstuvwxyz";

    int accepted = 0, refused = 0;
    TempFolder folder;
    for (int n = 0; n < 3000; ++n)
    {
        std::string text;
        if (n % 3 == 0)
        {
            // Random bytes, of any value.
            text.resize(std::rand() % 400);
            for (char& c : text)
                c = static_cast<char>(std::rand() % 256);
        }
        else
        {
            // A valid file, changed a few times: bytes replaced with text or any byte, cut,
            // inserted, a piece repeated, a long run of digits.
            text = valid;
            for (int changes = 1 + std::rand() % 4; changes > 0 && !text.empty(); --changes)
            {
                std::size_t at = std::size_t(std::rand()) % text.size();
                switch (std::rand() % 6)
                {
                case 0:
                    text[at] = alphabet[std::rand() % alphabet.size()];
                    break;
                case 1:
                    text[at] = static_cast<char>(std::rand() % 256);
                    break;
                case 2:
                    text.erase(at, std::size_t(std::rand() % 20));
                    break;
                case 3:
                    text.insert(at, 1, alphabet[std::rand() % alphabet.size()]);
                    break;
                case 4:
                    text.insert(at, text.substr(at, std::size_t(std::rand() % 80)));
                    break;
                case 5:
                    text.insert(at, std::string(1 + std::rand() % 30, '9'));
                    break;
                }
            }
        }

        std::string why;
        std::optional<BestRuns> read = BestRunText::parse(text, why);
        if (read)
        {
            // Whatever is accepted is within the limits and is written back as it was read.
            ++accepted;
            for (const auto& bestRun : *read)
            {
                if (!bestRun)
                    continue;
                EXPECT_GE(bestRun->floor, 1);
                EXPECT_LE(bestRun->floor, BestRunText::MaxCount);
                EXPECT_GE(bestRun->kills, 0);
                EXPECT_LE(bestRun->kills, BestRunText::MaxCount);
            }
            std::string again;
            std::optional<BestRuns> reread =
                BestRunText::parse(BestRunText::format(*read), again);
            ASSERT_TRUE(reread) << again;
            EXPECT_TRUE(*reread == *read);
        }
        else
        {
            ++refused;
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(why.find('\n'), std::string::npos);
        }

        // One file in ten goes through the whole reading at start, setting aside included.
        if (n % 10 == 0)
        {
            fs::remove(folder / "records.txt.bad");
            writeFile(folder / "records.txt", text);
            std::ostringstream complaints;
            BestRunTable table(folder.path(), complaints);
            EXPECT_EQ(linesOf(complaints.str()).size(), read ? 0u : 1u) << complaints.str();
            EXPECT_TRUE(table.bestRuns() == (read ? *read : BestRuns()));
        }
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 1000);
    std::cout << "[          ] " << accepted + refused << " files: " << accepted << " read, "
              << refused << " refused" << std::endl;
}
