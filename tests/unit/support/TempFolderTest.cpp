// The folder of a test's own (TempFolder) that the tests of the player's files rely on: new for
// each test, never the player's, and gone when the test ends, even when the test took the
// permissions away from what lies in it.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(TempFolder, IsANewFolderUnderTheTemporaryFolder)
{
    TempFolder first("cw-tempfolder");
    TempFolder second("cw-tempfolder");
    EXPECT_NE(first.path(), second.path());
    for (const TempFolder* folder : {&first, &second})
    {
        const fs::path path = folder->path();
        EXPECT_TRUE(fs::is_directory(path)) << path;
        EXPECT_TRUE(fs::is_empty(path)) << path;
        EXPECT_EQ(path.parent_path(), fs::temp_directory_path()) << path;
        EXPECT_EQ(path.filename().string().rfind("cw-tempfolder-", 0), 0u) << path;
    }
    EXPECT_EQ(first / "records.txt", first.path() + "/records.txt");
    EXPECT_EQ(first / "", first.path() + "/");
}

TEST(TempFolder, TakesEverythingWithItWhateverItsPermissions)
{
    std::string path;
    {
        TempFolder folder("cw-tempfolder");
        path = folder.path();
        fs::create_directories(folder / "data/cavernwright");
        std::ofstream(folder / "data/cavernwright/records.txt") << "a best run\n";
        std::ofstream(folder / "file") << "a file\n";
        // As the tests of a home that cannot be written leave it.
        fs::permissions(folder / "data/cavernwright",
                        fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(folder / "data", fs::perms::none);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(fs::exists(path)) << path;
}
