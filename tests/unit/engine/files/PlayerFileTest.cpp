/*
 * Runs PlayerFile against real files in temporary folders and checks its results together with
 * what is left on disk. Reading, writing and setting aside each get a table of cases; a case's
 * function prepares the folder first, then a PlayerFile built from folder, name and limit is
 * called. Folders are made anew for each case, so nothing carries over between cases. Exact folder
 * listings are compared after writes and set-asides, so a stray temporary file or a lost one fails
 * the test just as wrong bytes do.
 */
#include "PlayerFile.h"

#include "FileText.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// The keeper of the player's files: what it reads, how it writes, and where a bad file goes.
// Nothing in a file's place may hold the game, and nothing the player had may be lost.

namespace fs = std::filesystem;

namespace
{
// The largest file the tests' kind of file may hold.
constexpr std::size_t Limit = 16;
} // namespace

// Each case puts something different at records.txt, then checks the reading, the bytes handed
// back and exists(). The last two part ways for an oversized file: it is refused, yet it exists. A
// folder, pipe or device is refused and does not count as existing.
TEST(PlayerFile, ReadsAWholeFileWithinItsLimitAndRefusesAtOnceWhatIsNone)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& path)> make;
        PlayerFile::Reading expected;
        // Empty for each refusal, so a refused read must hand back no partial contents.
        std::string bytes; // what a file read holds
        bool exists;
    };
    const std::string atTheLimit(Limit, 'x');
    // The limit is inclusive: 16 bytes of x are read, and the same 16 with a y added, 17 in all,
    // are TooLarge. The /proc case reports a size of zero but yields more than 16 bytes, so
    // checking the reported size alone would not catch it; the bytes actually read have to be
    // counted.
    const Case cases[] = {
        {"a missing file", [](const std::string&) {}, PlayerFile::Missing, "", false},
        {"an empty file", [](const std::string& path) { writeFile(path, ""); }, PlayerFile::Read,
         "", true},
        {"a file at its limit", [&](const std::string& path) { writeFile(path, atTheLimit); },
         PlayerFile::Read, atTheLimit, true},
        {"a file one byte over its limit",
         [&](const std::string& path) { writeFile(path, atTheLimit + "y"); }, PlayerFile::TooLarge,
         "", true},
        // As the files of /proc do, and as a file another program is still writing may.
        {"a file holding more than its size says",
         [](const std::string& path) { fs::create_symlink("/proc/self/status", path); },
         PlayerFile::TooLarge, "", true},
        {"a folder in its place", [](const std::string& path) { fs::create_directory(path); },
         PlayerFile::NotAFile, "", false},
        // Opened for reading the usual way, a pipe would wait for a writer forever.
        {"a pipe in its place",
         [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         PlayerFile::NotAFile, "", false},
        // Read the usual way, a device of endless zeros would fill the limit.
        {"a device in its place",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         PlayerFile::NotAFile, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder / "records.txt");
        const PlayerFile file(folder.path(), "records.txt", Limit);
        // Starts non-empty so that a read which leaves its argument untouched fails the
        // comparison, even where the expected bytes are empty.
        std::string bytes = "left from before";
        EXPECT_EQ(file.read(bytes), c.expected);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(file.exists(), c.exists);
    }

    // No folder to hold the file is no file.
    TempFolder folder;
    std::string bytes;
    EXPECT_EQ(PlayerFile(folder / "missing", "records.txt", Limit).read(bytes),
              PlayerFile::Missing);
}

// After each successful write the folder must hold the new bytes under the final name and nothing
// else. The planted settings.txt.new shows that a leftover temporary file neither blocks a later
// write nor survives it.
TEST(PlayerFile, WritesWholeAndLeavesNoTemporaryFileBehind)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& folder)> make;
        // The first case names two levels that do not exist, so write() has to create both; "." is
        // the test's own folder, already there.
        const char* folder; // under the test's folder
    };
    const Case cases[] = {
        {"a first file, in folders yet to be made", [](const std::string&) {}, "data/cavernwright"},
        {"over an older file",
         [](const std::string& folder) { writeFile(folder + "/settings.txt", "the old one"); },
         "."},
        {"over a temporary file a crash left",
         [](const std::string& folder) { writeFile(folder + "/settings.txt.new", "torn"); }, "."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const std::string folder = home / c.folder;
        c.make(folder);
        const PlayerFile file(folder, "settings.txt", Limit);
        ASSERT_TRUE(file.write("the new one")) << std::strerror(errno);
        EXPECT_EQ(contentsOf(folder + "/settings.txt"), "the new one");
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.txt"});
    }

    // The folders it makes are the player's alone.
    TempFolder home;
    // A fresh home, so that both levels are created by this write and their permissions come from
    // it.
    ASSERT_TRUE(PlayerFile(home / "data/cavernwright", "settings.txt", Limit).write("x"));
    for (const char* made : {"data", "data/cavernwright"})
    {
        struct stat status;
        ASSERT_EQ(stat((home / made).c_str(), &status), 0);
        // The mask drops the file type bits that st_mode also carries: a folder's 040700 becomes
        // 0700, meaning no access for group or others.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
}

TEST(PlayerFile, AWriteThatCannotBeDoneLeavesWhatWasThereAndNoTemporaryFile)
{
    struct Case
    {
        const char* name;
        std::function<void(const TempFolder& home)> make;
        const char* folder; // under the test's folder
        // The names directly under home afterwards, whichever folder the write aimed at. Files
        // deeper down are covered by the comparison of contents.
        std::vector<std::string> namesLeft;
    };
    const Case cases[] = {
        // No one, not even the superuser, can make a folder where a file is.
        {"a file where the folder should be",
         [](const TempFolder& home) { writeFile(home / "data", "a file"); },
         "data",
         {"data"}},
        {"a folder under a file",
         [](const TempFolder& home) { writeFile(home / "data", "a file"); },
         "data/cavernwright",
         {"data"}},
        // Nothing can be renamed over a folder that holds something.
        {"a full folder in the file's place",
         [](const TempFolder& home)
         {
             fs::create_directory(home / "records.txt");
             writeFile(home / "records.txt/kept", "the player's");
         },
         ".",
         {"records.txt"}},
        // A link planted under the temporary name must not send the bytes elsewhere.
        {"a link under the temporary name",
         [](const TempFolder& home)
         {
             // The link leads to an existing file, so a write that followed it would replace "not
             // to be touched" and show up in the comparison below. The link itself must also
             // remain, as the expected names include it.
             writeFile(home / "records.txt", "the old one");
             writeFile(home / "elsewhere", "not to be touched");
             fs::create_symlink(home / "elsewhere", home / "records.txt.new");
         },
         ".",
         {"elsewhere", "records.txt", "records.txt.new"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder home;
        c.make(home);
        // Path and contents of each regular file before the write, at any depth. The check follows
        // links, so the planted link is recorded too, with the bytes of its target.
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& entry : fs::recursive_directory_iterator(home.path()))
            if (entry.is_regular_file())
                before.emplace_back(entry.path().string(), contentsOf(entry.path().string()));

        // Successful calls need not reset errno, so a value left by the setup could otherwise pass
        // for the reason of the failed write.
        errno = 0;
        const bool written = PlayerFile(home / c.folder, "records.txt", Limit).write("the new one");
        // Copied at once, because the checks that follow may change errno themselves.
        const int error = errno;
        EXPECT_FALSE(written);
        EXPECT_NE(error, 0) << "the system's reason is left for the complaint";
        EXPECT_EQ(namesIn(home.path()), c.namesLeft);
        for (const auto& [path, bytes] : before)
            EXPECT_EQ(contentsOf(path), bytes) << path;
    }
}

TEST(PlayerFile, SetsBadFilesAsideUnderTheFirstFreeNameAndNeverOverAnother)
{
    TempFolder folder;
    const PlayerFile file(folder.path(), "records.txt", Limit);
    // The first name carries no number and the second starts at 2, so the ninth ends in bad9.
    const std::vector<std::string> names = {
        "records.txt.bad",  "records.txt.bad2", "records.txt.bad3",
        "records.txt.bad4", "records.txt.bad5", "records.txt.bad6",
        "records.txt.bad7", "records.txt.bad8", "records.txt.bad9",
    };
    // Ties the list to the class's own count: a change to AsideNames stops the test here until the
    // names are changed with it.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(PlayerFile::AsideNames));
    // Each round writes a new bad file and leaves the earlier ones in place, so the first free
    // name moves on by one. asidePath() counts from 1: at n = 1 the file holds "bad file 2" and
    // asidePath(2) is records.txt.bad2.
    for (std::size_t n = 0; n < names.size(); ++n)
    {
        SCOPED_TRACE(names[n]);
        writeFile(file.path(), "bad file " + std::to_string(n + 1));
        const PlayerFile::Aside aside = file.setAside();
        EXPECT_EQ(aside.outcome, PlayerFile::Aside::Moved);
        EXPECT_EQ(aside.path, folder / names[n]);
        EXPECT_EQ(file.asidePath(static_cast<int>(n) + 1), folder / names[n]);
        EXPECT_FALSE(fs::exists(file.path()));
        EXPECT_EQ(file.told(aside), "guardado à parte como " + (folder / names[n]));
    }

    // All nine taken: the tenth stays where it is, and every earlier one is as it was.
    writeFile(file.path(), "bad file 10");
    const PlayerFile::Aside aside = file.setAside();
    EXPECT_EQ(aside.outcome, PlayerFile::Aside::AllNamesTaken);
    EXPECT_EQ(contentsOf(file.path()), "bad file 10");
    for (std::size_t n = 0; n < names.size(); ++n)
        EXPECT_EQ(contentsOf(folder / names[n]), "bad file " + std::to_string(n + 1)) << names[n];
    // Nine files set aside plus the tenth still under its own name make ten, so the failed attempt
    // added nothing.
    EXPECT_EQ(namesIn(folder.path()).size(), names.size() + 1);
    const std::string told = file.told(aside);
    // The space after "bad" matters: without it the search would also be satisfied by
    // records.txt.bad9, and the first name could be absent from the message.
    EXPECT_NE(told.find(folder / "records.txt.bad "), std::string::npos) << told;
    EXPECT_NE(told.find(folder / "records.txt.bad9"), std::string::npos) << told;
}

// A name counts as taken whatever stands there: a file, a folder or a dangling link. The search
// starts from the first name each time, so a gap is filled: with only bad2 present, the file goes
// to bad.
TEST(PlayerFile, TakesNoSetAsideNameThatHoldsAnything)
{
    struct Case
    {
        const char* name;
        std::function<void(const TempFolder& folder)> make;
        const char* expected;
    };
    const Case cases[] = {
        {"none taken", [](const TempFolder&) {}, "settings.txt.bad"},
        {"the first a folder",
         [](const TempFolder& folder) { fs::create_directory(folder / "settings.txt.bad"); },
         "settings.txt.bad2"},
        // Neither followed nor replaced: it may point at something the player keeps.
        {"the first a link to nowhere",
         [](const TempFolder& folder)
         { fs::create_symlink(folder / "nowhere", folder / "settings.txt.bad"); },
         "settings.txt.bad2"},
        {"the first two files",
         [](const TempFolder& folder)
         {
             writeFile(folder / "settings.txt.bad", "1");
             writeFile(folder / "settings.txt.bad2", "2");
         },
         "settings.txt.bad3"},
        {"the first free again after the player removed it",
         [](const TempFolder& folder) { writeFile(folder / "settings.txt.bad2", "2"); },
         "settings.txt.bad"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder);
        // Listed before settings.txt is created, so it holds just the names the case planted.
        const std::vector<std::string> taken = namesIn(folder.path());
        // A folder in the file's place is set aside as a file would be, whole.
        fs::create_directory(folder / "settings.txt");
        writeFile(folder / "settings.txt/inside", "kept");
        const PlayerFile file(folder.path(), "settings.txt", Limit);
        const PlayerFile::Aside aside = file.setAside();
        EXPECT_EQ(aside.outcome, PlayerFile::Aside::Moved);
        EXPECT_EQ(aside.path, folder / c.expected);
        EXPECT_EQ(contentsOf(folder / c.expected + "/inside"), "kept");
        std::vector<std::string> now = namesIn(folder.path());
        // With the newly used name removed, the listing must equal the earlier one. For two
        // planted files, bad3 is dropped and bad and bad2 remain.
        now.erase(std::find(now.begin(), now.end(), c.expected));
        EXPECT_EQ(now, taken) << "every name taken before is still there";
        EXPECT_FALSE(fs::exists(folder / "settings.txt/inside"));
    }
}

// The folder is empty, so the move fails with ENOENT. That error travels inside the returned
// Aside, and told() turns it into the system's own wording.
TEST(PlayerFile, SaysWhyAFileWasRefusedOrCouldNotBeSetAside)
{
    TempFolder folder;
    const PlayerFile file(folder.path(), "records.txt", Limit);
    // Another game set it aside first: nothing to rename, and the reason is kept.
    const PlayerFile::Aside aside = file.setAside();
    EXPECT_EQ(aside.outcome, PlayerFile::Aside::NotMoved);
    EXPECT_EQ(aside.error, ENOENT);
    EXPECT_EQ(file.told(aside),
              std::string("não foi lido nem guardado à parte (") + std::strerror(ENOENT) + ")");
    EXPECT_TRUE(namesIn(folder.path()).empty());

    // The second argument is an error number. It shows in the text for Unreadable; the other two
    // refusals are explained by the reading alone, so 0 is passed.
    EXPECT_EQ(PlayerFile::whyRefused(PlayerFile::TooLarge, 0), "grande demais");
    EXPECT_EQ(PlayerFile::whyRefused(PlayerFile::NotAFile, 0), "ilegível: não é um arquivo comum");
    EXPECT_EQ(PlayerFile::whyRefused(PlayerFile::Unreadable, EACCES),
              std::string("ilegível: ") + std::strerror(EACCES));
}

TEST(PlayerFile, FindsTheFolderOfAPathThePlayerNames)
{
    // These four check only how the path is split and joined again; the files need not exist. A
    // file in the root must not gain a second slash, a bare name gets "." as its folder, and
    // set-aside names stay beside the file.
    EXPECT_EQ(PlayerFile::at("/home/ana/run.cwrun", Limit).path(), "/home/ana/run.cwrun");
    EXPECT_EQ(PlayerFile::at("/run.cwrun", Limit).path(), "/run.cwrun");
    EXPECT_EQ(PlayerFile::at("run.cwrun", Limit).path(), "./run.cwrun");
    EXPECT_EQ(PlayerFile::at("runs/run.cwrun", Limit).asidePath(2), "runs/run.cwrun.bad2");

    TempFolder folder;
    writeFile(folder / "run.cwrun", "a recording");
    std::string bytes;
    // Eleven bytes, within the limit of 16, so a file reached through at() reads like one built
    // from folder and name.
    EXPECT_EQ(PlayerFile::at(folder / "run.cwrun", Limit).read(bytes), PlayerFile::Read);
    EXPECT_EQ(bytes, "a recording");
}
