/*
 * Checks how the arguments become an action and its options, mostly with tables of cases. The
 * constructor does the whole reading and reports a bad line through the object: the action becomes
 * Refuse and problem() says why. The tests then read the accessors, or call answer(), which writes
 * to the two streams it is given and returns the exit status, so that help, version and refusals
 * can be checked without starting a program.
 */
#include "CommandLine.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Takes the list by value because it adds to it. The array is gone once the call is over, so
// CommandLine must not keep the pointer to it.
CommandLine parse(std::vector<const char*> arguments)
{
    // The program's own name goes first, as in argv, so an empty list stands for the command typed
    // without options.
    arguments.insert(arguments.begin(), "cavernwright");
    return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}
} // namespace

TEST(CommandLine, ReadsWhatToDoAndTheSeed)
{
    struct Case
    {
        std::vector<const char*> arguments;
        CommandLine::Action action;
        // Without a value no seed was given, which differs from 0, a seed like the others.
        std::optional<std::uint32_t> seed;
    };
    // 4294967295 is the largest value of 32 bits, and leading zeros neither make a number octal
    // nor too long: 0000000007 is 7. Help wins over the version even when it comes second, and a
    // seed before it is still read.
    const Case cases[] = {
        {{}, CommandLine::Play, std::nullopt},
        {{"--seed", "42"}, CommandLine::Play, 42u},
        {{"--seed=42"}, CommandLine::Play, 42u},
        {{"--seed", "0"}, CommandLine::Play, 0u},
        {{"--seed=4294967295"}, CommandLine::Play, 4294967295u},
        {{"--seed", "0000000007"}, CommandLine::Play, 7u},
        {{"--help"}, CommandLine::PrintHelp, std::nullopt},
        {{"-h"}, CommandLine::PrintHelp, std::nullopt},
        {{"--seed", "3", "-h"}, CommandLine::PrintHelp, 3u},
        {{"--version"}, CommandLine::PrintVersion, std::nullopt},
        {{"--seed", "5", "--help"}, CommandLine::PrintHelp, 5u},
        {{"--version", "--help"}, CommandLine::PrintHelp, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action(), c.action) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.seed(), c.seed) << ::testing::PrintToString(c.arguments);
        // An accepted line leaves the problem empty; the refused ones below must fill it.
        EXPECT_EQ(line.problem(), "");
    }
}

TEST(CommandLine, ReadsTheScaleAndTheFullScreenForTheSession)
{
    struct Case
    {
        std::vector<const char*> arguments;
        std::optional<unsigned int> scale;
        // Three states: --fullscreen is true, --windowed is false, and no value means that neither
        // was given, which must not be read as windowed.
        std::optional<bool> fullscreen;
    };
    // 1 and 8 are the two ends of the accepted range; 0 and 9 are among the refused lines further
    // down.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"--scale", "1"}, 1u, std::nullopt},
        {{"--scale=8"}, 8u, std::nullopt},
        {{"--scale", "3", "--seed", "4"}, 3u, std::nullopt},
        {{"--fullscreen"}, std::nullopt, true},
        {{"--windowed"}, std::nullopt, false},
        {{"--windowed", "--scale", "2"}, 2u, false},
    };
    for (const Case& c : cases)
    {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action(), CommandLine::Play) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.scale(), c.scale) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.fullscreen(), c.fullscreen) << ::testing::PrintToString(c.arguments);
    }
}

// The language is the player's choice for one session; without the option the settings, or
// Portuguese, decide.
TEST(CommandLine, ReadsTheLanguageForTheSession)
{
    struct Case
    {
        std::vector<const char*> arguments;
        CommandLine::Action action;
        std::optional<LANGUAGE> language;
    };
    // The language may go with a recording, unlike the seed, which is refused beside --verify in
    // the table of refusals.
    const Case cases[] = {
        {{}, CommandLine::Play, std::nullopt},
        {{"--language", "en"}, CommandLine::Play, ENGLISH},
        {{"--language=pt"}, CommandLine::Play, PORTUGUESE},
        {{"--seed", "4", "--language", "en", "--scale", "2"}, CommandLine::Play, ENGLISH},
        {{"--replay", "a.cwrun", "--language=en"}, CommandLine::Replay, ENGLISH},
        {{"--language", "en", "--help"}, CommandLine::PrintHelp, ENGLISH},
    };
    for (const Case& c : cases)
    {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action(), c.action) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.language(), c.language) << ::testing::PrintToString(c.arguments);
    }
}

TEST(CommandLine, ReadsARecordingToWatchOrToVerify)
{
    struct Case
    {
        std::vector<const char*> arguments;
        CommandLine::Action action;
        std::string recording;
    };
    // The argument after --verify is taken as the file name even when it begins with dashes, as
    // "--odd name" does. A later --help changes the action but keeps the recording.
    const Case cases[] = {
        {{"--replay", "runs/last.cwrun"}, CommandLine::Replay, "runs/last.cwrun"},
        {{"--replay=best-mage.cwrun", "--scale", "2"}, CommandLine::Replay, "best-mage.cwrun"},
        {{"--verify", "--odd name"}, CommandLine::Verify, "--odd name"},
        {{"--verify=x.cwrun"}, CommandLine::Verify, "x.cwrun"},
        {{"--verify", "x.cwrun", "--help"}, CommandLine::PrintHelp, "x.cwrun"},
    };
    for (const Case& c : cases)
    {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action(), c.action) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.recording(), c.recording) << ::testing::PrintToString(c.arguments);
    }
}

// The installed launcher changes into the asset tree first: a relative recording is found from
// the folder the command was typed in, which it hands on.
TEST(CommandLine, FindsARelativeRecordingFromWhereTheCommandWasTyped)
{
    struct Case
    {
        const char* recording;
        std::string startFolder;
        std::string path;
    };
    // A slash is added just where the start folder has none at its end, and the rest is joined as
    // typed: "/tmp/x" and "../best-mage.cwrun" give "/tmp/x/../best-mage.cwrun", with the dots
    // left in. An absolute recording ignores the start folder, and an empty start folder leaves
    // the recording as it is.
    const Case cases[] = {
        {"run.cwrun", "/home/ana/runs", "/home/ana/runs/run.cwrun"},
        {"./run.cwrun", "/home/ana/runs/", "/home/ana/runs/./run.cwrun"},
        {"../best-mage.cwrun", "/tmp/x", "/tmp/x/../best-mage.cwrun"},
        {"/srv/run.cwrun", "/home/ana", "/srv/run.cwrun"},
        {"run.cwrun", "", "run.cwrun"},
    };
    for (const Case& c : cases)
    {
        const CommandLine line = parse({"--verify", c.recording});
        EXPECT_EQ(line.recordingPath(c.startFolder), c.path)
            << c.recording << " from " << c.startFolder;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand)
{
    // A seed is digits and nothing else, so a sign, a space, hexadecimal, an exponent or trailing
    // letters refuse it. 4294967296 is one past the largest, and the twenty nines would overflow
    // even 64 bits, so the range check must not wrap around. An option given twice is refused even
    // with the same value. In "--seed --help" the second word is taken as the seed, and an unknown
    // option wins over a help asked for before it.
    const std::vector<const char*> refused[] = {
        {"--bogus"},
        {"-s", "1"},
        {"play"},
        {"--seed"},
        {"--seed="},
        {"--seed", "-1"},
        {"--seed", "+1"},
        {"--seed", "4294967296"},
        {"--seed", "99999999999999999999"},
        {"--seed", "0x10"},
        {"--seed", "1e3"},
        {"--seed", " 1"},
        {"--seed", "12abc"},
        {"--seed=12x"},
        {"extra"},
        {"--seed", "1", "--seed", "2"},
        {"--seed", "--help"},
        {"--help", "--bogus"},
        {"-h", "--bogus"},
        {"-help"},
        {"--version", "extra"},
        {"--scale"},
        {"--scale", "0"},
        {"--scale", "9"},
        {"--scale", "10"},
        {"--scale=2x"},
        {"--scale", "-1"},
        {"--scale", "2", "--scale", "2"},
        {"--fullscreen", "--windowed"},
        {"--fullscreen", "--fullscreen"},
        {"--fullscreen=yes"},
        {"--replay"},
        {"--verify="},
        {"--replay", "a.cwrun", "--verify", "b.cwrun"},
        {"--replay", "a.cwrun", "--replay", "a.cwrun"},
        {"--verify", "a.cwrun", "--seed", "3"},
        {"--language"},
        {"--language="},
        {"--language", "fr"},
        {"--language", "EN"},
        {"--language", "en_GB"},
        {"--language", "pt", "--language", "pt"},
        {"--language", "en", "--language=pt"},
        {"--language", "--help"},
    };
    const std::string usage = CommandLine::usage();
    for (const auto& arguments : refused)
    {
        const CommandLine line = parse(arguments);
        EXPECT_EQ(line.action(), CommandLine::Refuse) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(line.problem().empty());
        // Each refusal ends with 2, says on one line of standard error what is wrong, then
        // gives the usage there, and prints nothing on standard output.
        std::ostringstream out, errors;
        EXPECT_EQ(line.answer(out, errors), 2) << ::testing::PrintToString(arguments);
        EXPECT_EQ(out.str(), "");
        std::string said = errors.str();
        std::size_t firstLineEnd = said.find('\n');
        // Needed before the substr below: npos + 1 wraps to 0, and the whole text would be
        // compared with the usage.
        ASSERT_NE(firstLineEnd, std::string::npos);
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the text begins with the prefix.
        EXPECT_EQ(said.rfind("cavernwright: ", 0), 0u) << said;
        // All that follows the first line break must equal the usage, which holds the problem to a
        // single line and lets nothing come after the usage.
        EXPECT_EQ(said.substr(firstLineEnd + 1), usage) << ::testing::PrintToString(arguments);
    }
}

TEST(CommandLine, AnswersOnTheRightStreamWithTheRightStatus)
{
    struct Case
    {
        std::vector<const char*> arguments;
        int status;
        std::string out;
        std::string errors;
    };
    // Must come before the table, whose expected texts are built from it.
    const std::string usage = CommandLine::usage();
    // What was asked for goes to the standard output with status 0, and a refusal goes to the
    // standard error with status 2, the other stream staying empty. CW_VERSION is a string
    // literal, joined to its neighbours when compiled.
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"--version"}, 0, "Cavernwright " CW_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "cavernwright: unknown option '--bogus'\n" + usage},
        {{"--seed", "x"},
         2,
         "",
         "cavernwright: the seed must be a whole number from 0 to 4294967295, not 'x'\n" + usage},
        {{"--language", "de"},
         2,
         "",
         "cavernwright: the language must be pt or en, not 'de'\n" + usage},
    };
    for (const Case& c : cases)
    {
        std::ostringstream out, errors;
        EXPECT_EQ(parse(c.arguments).answer(out, errors), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(errors.str(), c.errors);
    }
    // The table compares the usage with itself and would still pass if an option were left out of
    // the text; these searches would not.
    EXPECT_NE(usage.find("--seed N"), std::string::npos);
    EXPECT_NE(usage.find("--scale N"), std::string::npos);
    EXPECT_NE(usage.find("--fullscreen"), std::string::npos);
    EXPECT_NE(usage.find("--windowed"), std::string::npos);
    EXPECT_NE(usage.find("--language pt | en"), std::string::npos);
    EXPECT_NE(usage.find("settings.txt"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("--version"), std::string::npos);
}
