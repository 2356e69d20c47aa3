/*
 * Tests how the player's settings travel from text to a file and through a session. The text is
 * checked first by itself: what is formatted must parse back equal, and a table of good and bad
 * texts fixes the verdict on each. The file is then tried in real temporary folders, including
 * ones that hold something unreadable or cannot be made. Last, a keeper on top of such a file is
 * shown one state after another, and the file tells what it chose to save. Complaints go to string
 * streams, so that a test can count their lines or demand silence.
 */
#include "PlayerSettings.h"
#include "SettingsFile.h"
#include "SettingsKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// The player's settings: their text, the file that keeps them, and what is remembered of a
// session. Bad input loses nothing and stops nothing.

namespace fs = std::filesystem;

namespace
{
// A folder of one test's own, removed with everything in it when the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp writes the new folder's name over the six X's, so it needs a string it may
        // change, and the pattern then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "cavernwright-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // Nothing can be removed from a folder without write permission, so the owner's rights
        // come back first. Errors go to a code because an exception leaving a destructor would end
        // the whole test program.
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // An empty name gives the folder itself with a slash after it, which is how the tests below
    // hand it to SettingsFile.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that is missing or cannot be opened gives an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const std::string& path, const std::string& text)
{
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the caller goes on. What the file held before is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line end at the very end adds no empty line: "a\n" gives one line and "" gives none, so
    // the size can be used as the number of complaints.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// An empty scale or language means that none was chosen, which is not the same as choosing the
// default: a chosen Portuguese is written to the file, an empty language is not.
PlayerSettings settingsOf(std::optional<unsigned int> scale, bool fullscreen, bool muted,
                          std::optional<LANGUAGE> language = std::nullopt)
{
    PlayerSettings settings;
    settings.scale = scale;
    settings.fullscreen = fullscreen;
    settings.muted = muted;
    settings.language = language;
    return settings;
}
} // namespace

TEST(PlayerSettings, ReadsBackWhatItWrites)
{
    const PlayerSettings cases[] = {
        settingsOf(std::nullopt, false, false), settingsOf(1u, false, false),
        settingsOf(3u, true, false),            settingsOf(8u, false, true),
        settingsOf(std::nullopt, true, true),
        settingsOf(2u, false, true, ENGLISH),   settingsOf(std::nullopt, false, false, PORTUGUESE),
    };
    for (const PlayerSettings& settings : cases)
    {
        const std::string text = settings.format();
        SCOPED_TRACE(text);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the version line.
        EXPECT_EQ(text.rfind("cavernwright-settings 1\n", 0), 0u) << "the version line first";
        // Starts from values unlike the expected ones: scale 5 is in no case and both switches are
        // reversed. A field that parse left untouched would show, and so would a scale missing
        // from the text but not reset to empty.
        PlayerSettings read = settingsOf(5u, !settings.fullscreen, !settings.muted, ENGLISH);
        PlayerSettings::Reading reading = PlayerSettings::parse(text, read);
        EXPECT_EQ(reading.verdict, PlayerSettings::Reading::Trusted);
        EXPECT_TRUE(reading.unknownLines.empty());
        EXPECT_EQ(read, settings);
    }
    // The round trip would still pass if format and parse changed together; the literal text pins
    // the names and order that files already saved rely on.
    EXPECT_EQ(settingsOf(2u, true, false).format(),
              "cavernwright-settings 1\nscale 2\nfullscreen on\nmute off\n");
    // The language once chosen, on a line an older game ignores: the version stays 1.
    EXPECT_EQ(settingsOf(2u, true, false, ENGLISH).format(),
              "cavernwright-settings 1\nscale 2\nfullscreen on\nmute off\nlanguage en\n");
}

TEST(PlayerSettings, ToleratesWhatAPlayerMayWriteAndRefusesTheRest)
{
    using Verdict = PlayerSettings::Reading::Verdict;
    struct Case
    {
        const char* name;
        std::string text;
        Verdict verdict;
        PlayerSettings expected; // when trusted
        std::size_t unknownLines;
    };
    const PlayerSettings defaults;
    // A bad value for the scale or a switch condemns the whole text, as does a repeated setting.
    // An unknown name, or a language code that is not known, costs only its own line, which is
    // counted. Under a future version no line is judged: "zoom 1.5" is not counted as unknown.
    const Case cases[] = {
        {"the version line alone", "cavernwright-settings 1\n", Verdict::Trusted, defaults, 0},
        {"a setting left out", "cavernwright-settings 1\nmute on\n", Verdict::Trusted,
         settingsOf(std::nullopt, false, true), 0},
        {"no line end at the end", "cavernwright-settings 1\nscale 4", Verdict::Trusted,
         settingsOf(4u, false, false), 0},
        {"empty lines", "cavernwright-settings 1\n\nfullscreen on\n\n", Verdict::Trusted,
         settingsOf(std::nullopt, true, false), 0},
        {"unknown settings ignored", "cavernwright-settings 1\nvsync on\ncolour blue\nscale 2\n",
         Verdict::Trusted, settingsOf(2u, false, false), 2},
        {"an older version's line without a value", "cavernwright-settings 1\nturbo\n",
         Verdict::Trusted, defaults, 1},
        {"empty file", "", Verdict::Garbled, defaults, 0},
        {"no version line", "scale 2\nmute on\n", Verdict::Garbled, defaults, 0},
        {"another program's file", "[Settings]\nscale=2\n", Verdict::Garbled, defaults, 0},
        {"a version that is no number", "cavernwright-settings one\n", Verdict::Garbled, defaults, 0},
        {"version 0", "cavernwright-settings 0\n", Verdict::Garbled, defaults, 0},
        {"a future version", "cavernwright-settings 2\nscale 2\nzoom 1.5\n",
         Verdict::FutureVersion, defaults, 0},
        {"a far future version", "cavernwright-settings 999999999\n", Verdict::FutureVersion,
         defaults, 0},
        {"scale 0", "cavernwright-settings 1\nscale 0\n", Verdict::Garbled, defaults, 0},
        {"scale 9", "cavernwright-settings 1\nscale 9\n", Verdict::Garbled, defaults, 0},
        {"scale not a number", "cavernwright-settings 1\nscale big\n", Verdict::Garbled, defaults, 0},
        {"a switch neither on nor off", "cavernwright-settings 1\nmute yes\n", Verdict::Garbled,
         defaults, 0},
        {"a switch without a value", "cavernwright-settings 1\nfullscreen\n", Verdict::Garbled,
         defaults, 0},
        {"a setting twice", "cavernwright-settings 1\nmute on\nmute off\n", Verdict::Garbled,
         defaults, 0},
        {"a language chosen", "cavernwright-settings 1\nlanguage en\n", Verdict::Trusted,
         settingsOf(std::nullopt, false, false, ENGLISH), 0},
        {"a language this version does not speak",
         "cavernwright-settings 1\nlanguage fr\nmute on\n", Verdict::Trusted,
         settingsOf(std::nullopt, false, true), 1},
        {"a language without its code", "cavernwright-settings 1\nlanguage\nscale 2\n",
         Verdict::Trusted, settingsOf(2u, false, false), 1},
        {"a language's code in capitals", "cavernwright-settings 1\nlanguage EN\n",
         Verdict::Trusted, defaults, 1},
        {"a language twice", "cavernwright-settings 1\nlanguage en\nlanguage pt\n",
         Verdict::Garbled, defaults, 0},
        {"binary garbage", std::string("cavernwright-settings 1\nscale \0\xff\x01", 32),
         Verdict::Garbled, defaults, 0},
        {"Windows line ends", "cavernwright-settings 1\r\nmute on\r\n", Verdict::Garbled,
         defaults, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Begins with the defaults, and a refused text must leave it so, even when a good line
        // came before the bad one: "mute on" followed by "mute off" must not leave the sound
        // muted.
        PlayerSettings read;
        PlayerSettings::Reading reading = PlayerSettings::parse(c.text, read);
        EXPECT_EQ(reading.verdict, c.verdict);
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(reading.unknownLines.size(), c.unknownLines);
        // A refusal must carry its reason, since the player is told why the file was not used.
        if (c.verdict != Verdict::Trusted)
        {
            EXPECT_FALSE(reading.why.empty());
        }
    }
}

TEST(SettingsFile, FindsItsFolderAsTheXdgBaseDirectoriesSay)
{
    // The first argument wins when it is an absolute path. When it is null, empty or relative,
    // .config under the second is used instead, and that one must be absolute too.
    EXPECT_EQ(SettingsFile::folderFor("/x/config", "/home/p"), "/x/config/cavernwright");
    EXPECT_EQ(SettingsFile::folderFor(nullptr, "/home/p"), "/home/p/.config/cavernwright");
    EXPECT_EQ(SettingsFile::folderFor("", "/home/p"), "/home/p/.config/cavernwright");
    EXPECT_EQ(SettingsFile::folderFor("relative", "/home/p"), "/home/p/.config/cavernwright");
    // With neither path usable the answer is an empty string, the folder that stands for having
    // nowhere to save.
    EXPECT_EQ(SettingsFile::folderFor(nullptr, nullptr), "");
    EXPECT_EQ(SettingsFile::folderFor("relative", "also/relative"), "");
}

TEST(SettingsFile, KeepsSettingsAcrossSessionsWithoutATemporaryFileLeft)
{
    TempFolder home;
    // Neither config nor the folder in it exists yet, so saving has to make both levels.
    const std::string folder = home / "config/cavernwright";
    std::ostringstream complaints;
    {
        SettingsFile file(folder, complaints);
        EXPECT_EQ(file.load(), PlayerSettings()) << "no file: the defaults";
        EXPECT_FALSE(fs::exists(folder)) << "reading creates nothing";
        EXPECT_TRUE(file.save(settingsOf(2u, true, true)));
    }
    EXPECT_EQ(contentsOf(folder + "/settings.txt"), settingsOf(2u, true, true).format());
    // A temporary file left beside settings.txt would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "only settings.txt in the folder";
    // A second object on the same folder plays the next session, so the settings can come only
    // from the disk. It shares the stream, so the last check covers both sessions.
    SettingsFile again(folder, complaints);
    EXPECT_EQ(again.load(), settingsOf(2u, true, true));
    EXPECT_EQ(complaints.str(), "");
}

TEST(SettingsFile, SetsABadFileAsideOnceAndStartsWithTheDefaults)
{
    struct Case
    {
        const char* name;
        std::string text; // empty: settings.txt is a folder, which cannot be read as a file
        std::string complaint;
        bool pipe = false; // settings.txt is a pipe that nobody writes: the start must not wait
    };
    // The binary case gives its length because it holds zero bytes: 8 bytes and two zeros make 10,
    // while a plain literal would end at the first zero. The long case passes the version line and
    // then fails on size alone, with 10000 line ends.
    const Case cases[] = {
        {"garbled", "this is not it\n", "sem a linha da versao"},
        {"a future version", "cavernwright-settings 7\nscale 2\n", "versao 7"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "nao e um texto"},
        {"far too long", "cavernwright-settings 1\n" + std::string(10000, '\n'), "grande demais"},
        {"unreadable", "", "ilegivel"},
        {"a pipe", "", "ilegivel", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "settings.txt";
        // The pipe is asked about first: its text is empty too, so the next branch would make a
        // folder of it.
        if (c.pipe)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (c.text.empty())
            fs::create_directory(path);
        else
            write(path, c.text);
        std::ostringstream complaints;
        SettingsFile file(folder / "", complaints);
        EXPECT_EQ(file.load(), PlayerSettings());
        std::vector<std::string> lines = linesOf(complaints.str());
        // Stops this test if there is no line, as the next checks read lines[0].
        ASSERT_EQ(lines.size(), 1u) << complaints.str();
        EXPECT_NE(lines[0].find(c.complaint), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("settings.txt.bad"), std::string::npos) << lines[0];
        // Nothing lost: the bad file is kept whole beside, and the next start is quiet.
        EXPECT_FALSE(fs::exists(path));
        // The folder and the pipe have no text to compare, and opening a pipe that has no writer
        // would block the test.
        if (!c.text.empty())
        {
            EXPECT_EQ(contentsOf(path + ".bad"), c.text);
        }
        // With settings.txt moved away, this start finds no file and must take the defaults
        // without a word.
        std::ostringstream next;
        SettingsFile(folder / "", next).load();
        EXPECT_EQ(next.str(), "");
    }
}

TEST(SettingsFile, NeverReplacesAFileSetAsideBefore)
{
    TempFolder folder;
    // The name .bad is taken before the load, so the second file must go to .bad2 and the first
    // must keep its text.
    write(folder / "settings.txt.bad", "the first bad one");
    write(folder / "settings.txt", "the second bad one");
    std::ostringstream complaints;
    SettingsFile(folder / "", complaints).load();
    EXPECT_EQ(contentsOf(folder / "settings.txt.bad"), "the first bad one");
    EXPECT_EQ(contentsOf(folder / "settings.txt.bad2"), "the second bad one");
}

TEST(SettingsFile, TellsEachUnknownLineAndKeepsTheRest)
{
    TempFolder folder;
    write(folder / "settings.txt", "cavernwright-settings 1\nscale 3\nvsync on\nmute on\n");
    std::ostringstream complaints;
    // The lines after the unknown one still count: mute comes after vsync and is read.
    EXPECT_EQ(SettingsFile(folder / "", complaints).load(), settingsOf(3u, false, true));
    std::vector<std::string> lines = linesOf(complaints.str());
    ASSERT_EQ(lines.size(), 1u) << complaints.str();
    // The complaint quotes the whole line, name and value, so that the player can find it.
    EXPECT_NE(lines[0].find("\"vsync on\""), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "settings.txt")) << "a file with an unknown line is kept";
}

TEST(SettingsFile, AFolderThatCannotBeWrittenCostsOnlyTheRememberingAndOneLine)
{
    TempFolder home;
    // A file where the folder should be: no one, not even root, can make the folder.
    write(home / "config", "a file");
    std::ostringstream complaints;
    SettingsFile file(home / "config/cavernwright", complaints);
    EXPECT_EQ(file.load(), PlayerSettings());
    // Two different settings are tried, so each call has something new to save and each must
    // report failure, yet the player is told once, not at every change.
    EXPECT_FALSE(file.save(settingsOf(2u, false, false)));
    EXPECT_FALSE(file.save(settingsOf(3u, false, true)));
    std::vector<std::string> lines = linesOf(complaints.str());
    ASSERT_EQ(lines.size(), 1u) << complaints.str();
    EXPECT_NE(lines[0].find("nao foi possivel guardar"), std::string::npos);

    std::ostringstream nowhere;
    // An empty folder is what folderFor returns when no usable path is known. Loading still gives
    // the defaults, and two failed saves again make one line in all.
    SettingsFile homeless("", nowhere);
    EXPECT_EQ(homeless.load(), PlayerSettings());
    EXPECT_FALSE(homeless.save(settingsOf(2u, false, false)));
    EXPECT_FALSE(homeless.save(settingsOf(2u, false, true)));
    EXPECT_EQ(linesOf(nowhere.str()).size(), 1u) << nowhere.str();
}

TEST(SettingsKeeper, RemembersOnlyWhatThePlayerChanged)
{
    TempFolder folder;
    std::ostringstream complaints;
    SettingsFile file(folder / "", complaints);
    const std::string path = folder / "settings.txt";
    // Remembered: scale 2, muted. This session: --scale 4 --fullscreen on the command line.
    const PlayerSettings remembered = settingsOf(2u, false, true);
    // The session differs from what is remembered in scale and full screen, so the checks below
    // can tell which of the two a saved value came from.
    const PlayerSettings session = settingsOf(4u, true, true);
    SettingsKeeper keeper(file, remembered, session);

    keeper.notice(session);
    EXPECT_FALSE(fs::exists(path)) << "nothing changed: nothing written";

    // The player unmutes: only that is remembered; the options stay the session's own.
    keeper.notice(settingsOf(4u, true, false));
    // Only mute moved away from the session's value, so only mute is taken over. The file says
    // scale 2 and full screen off, although the session runs at scale 4 in full screen.
    EXPECT_EQ(contentsOf(path), settingsOf(2u, false, false).format());

    // Frames go by unchanged: the file is not written again.
    fs::remove(path);
    // With the file removed, any new save would bring it back, so its absence shows that nothing
    // was written.
    keeper.notice(settingsOf(4u, true, false));
    EXPECT_FALSE(fs::exists(path));

    // The player leaves the full screen, then steps the scale down.
    keeper.notice(settingsOf(4u, false, false));
    // Full screen was already remembered as off, so the text is the same as before, but the file
    // had been removed: finding it again shows that the player's change was saved. Scale 4 still
    // comes from the command line and stays out.
    EXPECT_EQ(contentsOf(path), settingsOf(2u, false, false).format());
    // Going from 4 to 3 is the player's own step, so 3 now replaces the remembered 2.
    keeper.notice(settingsOf(3u, false, false));
    EXPECT_EQ(contentsOf(path), settingsOf(3u, false, false).format());
    EXPECT_EQ(keeper.remembered(), settingsOf(3u, false, false));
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
    // English is in the session but not in what is remembered, as when only the command line asked
    // for it.
    const PlayerSettings session = settingsOf(2u, false, false, ENGLISH);
    SettingsKeeper keeper(file, remembered, session);

    // Only mute changes here. Saving it must not carry the session's English into the file.
    keeper.notice(settingsOf(2u, false, true, ENGLISH));
    EXPECT_EQ(contentsOf(path), settingsOf(2u, false, true).format()) << "no language line";

    // Now the language itself differs from the session's, so it counts as the player's choice and
    // gets its line, even though it is the game's usual Portuguese.
    keeper.notice(settingsOf(2u, false, true, PORTUGUESE));
    EXPECT_EQ(contentsOf(path), settingsOf(2u, false, true, PORTUGUESE).format());
    EXPECT_EQ(keeper.remembered().language, PORTUGUESE);

    // The next session reads back what the player chose.
    EXPECT_EQ(SettingsFile(folder / "", complaints).load(),
              settingsOf(2u, false, true, PORTUGUESE));
    EXPECT_EQ(complaints.str(), "");
}
