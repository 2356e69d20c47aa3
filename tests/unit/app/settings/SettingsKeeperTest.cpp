// What is remembered of a session: only what the player changed, never the command line's
// options.
#include "SettingsKeeper.h"

#include "SettingsFile.h"

#include "FileText.h"
#include "SettingsSamples.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(SettingsKeeper, RemembersOnlyWhatThePlayerChanged)
{
    TempFolder folder;
    std::ostringstream complaints;
    SettingsFile file(folder / "", complaints);
    const std::string path = folder / "settings.txt";
    // Remembered: scale 2, muted. This session: --scale 4 --fullscreen on the command line.
    const PlayerSettings remembered = settingsOf(2u, false, true);
    const PlayerSettings session = settingsOf(4u, true, true);
    SettingsKeeper keeper(file, remembered, session);

    keeper.notice(session);
    EXPECT_FALSE(fs::exists(path)) << "nothing changed: nothing written";

    // The player unmutes: only that is remembered; the options stay the session's own.
    keeper.notice(settingsOf(4u, true, false));
    EXPECT_EQ(contentsOf(path), settingsOf(2u, false, false).format());

    // Frames go by unchanged: the file is not written again.
    fs::remove(path);
    keeper.notice(settingsOf(4u, true, false));
    EXPECT_FALSE(fs::exists(path));

    // The player leaves the full screen, then steps the scale down.
    keeper.notice(settingsOf(4u, false, false));
    EXPECT_EQ(contentsOf(path), settingsOf(2u, false, false).format());
    keeper.notice(settingsOf(3u, false, false));
    EXPECT_EQ(contentsOf(path), settingsOf(3u, false, false).format());
    EXPECT_EQ(keeper.remembered(), settingsOf(3u, false, false));

    // The volumes and the fit, changed in the options, are remembered one by one as well.
    keeper.notice(settingsOf(3u, false, false, 70));
    EXPECT_EQ(contentsOf(path), settingsOf(3u, false, false, 70).format());
    keeper.notice(settingsOf(3u, false, false, 70, 40, ScreenFit::Fill));
    EXPECT_EQ(keeper.remembered(), settingsOf(3u, false, false, 70, 40, ScreenFit::Fill));
    EXPECT_EQ(contentsOf(path), keeper.remembered().format());

    // The player gives the pause another key.
    PlayerSettings rebound = settingsOf(3u, false, false, 70, 40, ScreenFit::Fill);
    ASSERT_EQ(rebound.keys.setKeys(PAUSE, {sf::Keyboard::Tab}), "");
    keeper.notice(rebound);
    EXPECT_EQ(keeper.remembered(), rebound);
    EXPECT_NE(contentsOf(path).find("\nkey pause Tab\n"), std::string::npos) << contentsOf(path);
    EXPECT_EQ(complaints.str(), "");
}

// The language is remembered when the player chooses it during a session (the options screen),
// never when only the command line's --language chose it.
TEST(SettingsKeeper, RemembersTheLanguageThePlayerChoseNotTheCommandLines)
{
    TempFolder folder;
    std::ostringstream complaints;
    SettingsFile file(folder / "", complaints);
    const std::string path = folder / "settings.txt";
    const PlayerSettings remembered = settingsOf(2u, false, false);
    const PlayerSettings session = withLanguage(settingsOf(2u, false, false), ENGLISH);
    SettingsKeeper keeper(file, remembered, session);

    keeper.notice(withLanguage(settingsOf(2u, false, true), ENGLISH));
    EXPECT_EQ(contentsOf(path), settingsOf(2u, false, true).format()) << "no language line";

    keeper.notice(withLanguage(settingsOf(2u, false, true), PORTUGUESE));
    EXPECT_EQ(contentsOf(path), withLanguage(settingsOf(2u, false, true), PORTUGUESE).format());
    EXPECT_EQ(keeper.remembered().language, PORTUGUESE);

    // The next session reads back what the player chose.
    EXPECT_EQ(SettingsFile(folder / "", complaints).load(),
              withLanguage(settingsOf(2u, false, true), PORTUGUESE));
    EXPECT_EQ(complaints.str(), "");
}
