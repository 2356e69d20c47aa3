/*
 * Runs SettingsFile on real temporary folders: a test puts a settings.txt in place or leaves it
 * out, calls load and sometimes save, then checks the returned settings, what is on the disk and
 * what was written to the complaints stream. That stream is handed to the constructor and gathers
 * the lines of load and save alike, so the number of lines shows which calls stayed silent. The
 * helper settingsOf takes the scale, the full screen and the mute, in that order. The folder
 * lookup is checked apart, as a plain function of two strings.
 */
#include "SettingsFile.h"

#include "FileText.h"
#include "SettingsSamples.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// The file that keeps the player's settings across sessions: found as the XDG base directories
// say, written without a temporary file left, and a bad file or a folder that cannot be written
// losing nothing and stopping nothing.

namespace fs = std::filesystem;

TEST(SettingsFile, FindsItsFolderAsTheXdgBaseDirectoriesSay)
{
    // The first argument wins when it is an absolute path. Null, empty or relative, it gives way
    // to .config under the home folder.
    EXPECT_EQ(SettingsFile::folderFor("/x/config", "/home/p"), "/x/config/cavernwright");
    EXPECT_EQ(SettingsFile::folderFor(nullptr, "/home/p"), "/home/p/.config/cavernwright");
    EXPECT_EQ(SettingsFile::folderFor("", "/home/p"), "/home/p/.config/cavernwright");
    EXPECT_EQ(SettingsFile::folderFor("relative", "/home/p"), "/home/p/.config/cavernwright");
    // With no absolute path in either argument the answer is empty, not a path that would depend
    // on where the program was started. The constructor takes such an empty folder, as the last
    // test shows.
    EXPECT_EQ(SettingsFile::folderFor(nullptr, nullptr), "");
    EXPECT_EQ(SettingsFile::folderFor("relative", "also/relative"), "");
}

TEST(SettingsFile, KeepsSettingsAcrossSessionsWithoutATemporaryFileLeft)
{
    TempFolder home;
    const std::string folder = home / "config/cavernwright";
    std::ostringstream complaints;
    {
        SettingsFile file(folder, complaints);
        EXPECT_EQ(file.load(), PlayerSettings()) << "no file: the defaults";
        // Since the folder is still missing after the load, the save below has to make it.
        EXPECT_FALSE(fs::exists(folder)) << "reading creates nothing";
        EXPECT_TRUE(file.save(settingsOf(2u, true, true)));
    }
    EXPECT_EQ(contentsOf(folder + "/settings.txt"), settingsOf(2u, true, true).format());
    // The text was just read from settings.txt, so a count of 1 rules out a leftover of whatever
    // name.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "only settings.txt in the folder";
    // A new object shares nothing with the first but the stream, so these settings must come from
    // the disk.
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
        // A part of the expected line, looked for anywhere in it.
        std::string complaint;
        bool pipe = false; // settings.txt is a pipe that nobody writes: the start must not wait
    };
    // The future version holds a readable "scale 2", yet the defaults are expected: nothing is
    // taken from such a file. The binary text gives its length, 10, because a plain literal would
    // end at the first of its two zero bytes. The long one has a good first line, so its size
    // alone, 24 + 10000 bytes, condemns it.
    const Case cases[] = {
        {"garbled", "this is not it\n", "sem a linha da versão"},
        {"a future version", "cavernwright-settings 7\nscale 2\n", "versão 7"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "não é um texto"},
        {"far too long", "cavernwright-settings 1\n" + std::string(10000, '\n'), "grande demais"},
        {"unreadable", "", "ilegível"},
        {"a pipe", "", "ilegível", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "settings.txt";
        // Asked before the empty text: the pipe case has an empty text too and would otherwise
        // become a folder.
        if (c.pipe)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (c.text.empty())
            fs::create_directory(path);
        else
            writeFile(path, c.text);
        std::ostringstream complaints;
        SettingsFile file(folder / "", complaints);
        EXPECT_EQ(file.load(), PlayerSettings());
        std::vector<std::string> lines = linesOf(complaints.str());
        // Stops the case here if there is no line, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << complaints.str();
        EXPECT_NE(lines[0].find(c.complaint), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("settings.txt.bad"), std::string::npos) << lines[0];
        // Nothing lost: the bad file is kept whole beside, and the next start is quiet.
        EXPECT_FALSE(fs::exists(path));
        // The folder and the pipe have no text to compare, and reading a pipe without a writer
        // could wait forever.
        if (!c.text.empty())
        {
            EXPECT_EQ(contentsOf(path + ".bad"), c.text);
        }
        // A stream of its own, so that the first start's complaint does not hide whether the
        // second is silent.
        std::ostringstream next;
        SettingsFile(folder / "", next).load();
        EXPECT_EQ(next.str(), "");
    }
}

TEST(SettingsFile, NeverReplacesAFileSetAsideBefore)
{
    TempFolder folder;
    // With .bad taken, the next name tried is .bad2; there is no .bad1.
    writeFile(folder / "settings.txt.bad", "the first bad one");
    writeFile(folder / "settings.txt", "the second bad one");
    std::ostringstream complaints;
    SettingsFile(folder / "", complaints).load();
    EXPECT_EQ(contentsOf(folder / "settings.txt.bad"), "the first bad one");
    EXPECT_EQ(contentsOf(folder / "settings.txt.bad2"), "the second bad one");
}

// Every set-aside name taken: the bad file stays the player's, and the session's changes are
// not written over it.
TEST(SettingsFile, ABadFileThatCannotBeSetAsideIsNotWrittenOver)
{
    TempFolder folder;
    // Takes all nine names: n = 1 gives settings.txt.bad and n = 9 gives settings.txt.bad9, each
    // with its own number inside, so that an overwritten one would show.
    for (int n = 1; n <= 9; ++n)
        writeFile(folder / ("settings.txt.bad" + (n == 1 ? std::string() : std::to_string(n))),
                  "bad one " + std::to_string(n));
    writeFile(folder / "settings.txt", "the tenth bad one");
    std::ostringstream complaints;
    SettingsFile file(folder / "", complaints);
    EXPECT_EQ(file.load(), PlayerSettings());
    // The loop above could write in this folder, so the refusal comes from the bad file still in
    // place, not from the folder.
    EXPECT_FALSE(file.save(settingsOf(2u, false, false)));
    EXPECT_EQ(contentsOf(folder / "settings.txt"), "the tenth bad one");
    EXPECT_EQ(contentsOf(folder / "settings.txt.bad"), "bad one 1");
    EXPECT_EQ(contentsOf(folder / "settings.txt.bad9"), "bad one 9");
    std::vector<std::string> lines = linesOf(complaints.str());
    // One line for the load and the save together: the refused save does not complain again.
    ASSERT_EQ(lines.size(), 1u) << complaints.str();
    EXPECT_NE(lines[0].find("settings.txt.bad9"), std::string::npos) << lines[0];
}

TEST(SettingsFile, TellsEachUnknownLineAndKeepsTheRest)
{
    TempFolder folder;
    // The unknown line stands between two good ones, so the mute is read only if reading goes on
    // after it.
    writeFile(folder / "settings.txt", "cavernwright-settings 1\nscale 3\nvsync on\nmute on\n");
    std::ostringstream complaints;
    EXPECT_EQ(SettingsFile(folder / "", complaints).load(), settingsOf(3u, false, true));
    std::vector<std::string> lines = linesOf(complaints.str());
    ASSERT_EQ(lines.size(), 1u) << complaints.str();
    EXPECT_NE(lines[0].find("\"vsync on\""), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "settings.txt")) << "a file with an unknown line is kept";
}

TEST(SettingsFile, TellsEachIgnoredKeyLineWithWhyAndKeepsTheFile)
{
    TempFolder folder;
    writeFile(folder / "settings.txt",
              "cavernwright-settings 1\nkey walk-up I\nkey walk-down Foo\nkey pause F11\n");
    std::ostringstream complaints;
    // Expects the new key for WALK_UP alone: the two ignored lines leave their actions with the
    // keys they had by default.
    EXPECT_EQ(SettingsFile(folder / "", complaints).load(),
              settingsWithKeys({{WALK_UP, {sf::Keyboard::I}}}));
    std::vector<std::string> lines = linesOf(complaints.str());
    // The complaints come in the order of the lines in the file, which lets the checks below go by
    // index.
    ASSERT_EQ(lines.size(), 2u) << complaints.str();
    EXPECT_NE(lines[0].find("\"key walk-down Foo\" (tecla desconhecida: Foo)"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("\"key pause F11\" (F11 já serve para \"Tela cheia\")"),
              std::string::npos)
        << lines[1];
    EXPECT_TRUE(fs::exists(folder / "settings.txt")) << "a file with a bad key line is kept";
}

TEST(SettingsFile, AFolderThatCannotBeWrittenCostsOnlyTheRememberingAndOneLine)
{
    TempFolder home;
    // A file where the folder should be: no one, not even root, can make the folder.
    writeFile(home / "config", "a file");
    std::ostringstream complaints;
    SettingsFile file(home / "config/cavernwright", complaints);
    EXPECT_EQ(file.load(), PlayerSettings());
    EXPECT_FALSE(file.save(settingsOf(2u, false, false)));
    // These settings differ from the first ones, so the silence of this second failure is not due
    // to there being nothing new to save.
    EXPECT_FALSE(file.save(settingsOf(3u, false, true)));
    std::vector<std::string> lines = linesOf(complaints.str());
    // The one line is about saving, so the load said nothing: a folder that is missing is no
    // complaint when reading.
    ASSERT_EQ(lines.size(), 1u) << complaints.str();
    EXPECT_NE(lines[0].find("não foi possível guardar"), std::string::npos);

    std::ostringstream nowhere;
    // The empty folder is what folderFor gives when it finds no home; two failed saves again cost
    // one line.
    SettingsFile homeless("", nowhere);
    EXPECT_EQ(homeless.load(), PlayerSettings());
    EXPECT_FALSE(homeless.save(settingsOf(2u, false, false)));
    EXPECT_FALSE(homeless.save(settingsOf(2u, false, true)));
    EXPECT_EQ(linesOf(nowhere.str()).size(), 1u) << nowhere.str();
}
