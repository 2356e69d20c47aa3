// The folder the game keeps its files in, from the environment as the XDG base directories
// say.
#include "DataFolder.h"

#include <gtest/gtest.h>

TEST(DataFolder, ComesFromTheEnvironment)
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
