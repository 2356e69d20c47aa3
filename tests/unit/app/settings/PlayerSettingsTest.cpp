// The text of the player's settings: read back as written, with what a player may write
// tolerated and the rest refused with a reason.
#include "PlayerSettings.h"

#include "SettingsSamples.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>
#include <string>

// Each case goes out through format and back through parse, and must come back equal. The cases
// take in both ends of the scale, 1 and 8, and of the volumes, 0 and 100, besides the automatic
// scale.
TEST(PlayerSettings, ReadsBackWhatItWrites)
{
    // A new case has to differ from the settings it is read over in the loop: those have scale 5,
    // music 50 - music / 2 and effects 51 - effects / 2. Music 80 is read over 10 and effects 60
    // over 21, but effects 34 would be read over 34 and prove nothing.
    const PlayerSettings cases[] = {
        settingsOf(std::nullopt, false, false),
        settingsOf(1u, false, false),
        settingsOf(3u, true, false),
        settingsOf(8u, false, true),
        settingsOf(std::nullopt, true, true),
        settingsOf(2u, true, false, 80, 60, ScreenFit::Fill),
        settingsOf(1u, false, true, 0, 100, ScreenFit::Sharp),
        settingsOf(std::nullopt, true, false, 100, 0, ScreenFit::Fill),
        settingsOf(4u, false, false, 35, 7, ScreenFit::Sharp),
        withLanguage(settingsOf(2u, false, true), ENGLISH),
        withLanguage(settingsOf(std::nullopt, false, false), PORTUGUESE),
    };
    for (const PlayerSettings& settings : cases)
    {
        const std::string text = settings.format();
        SCOPED_TRACE(text);
        // A search backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(text.rfind("cavernwright-settings 1\n", 0), 0u) << "the version line first";
        // Read over settings unlike them in every way, so that each line has to be read.
        PlayerSettings read =
            settingsOf(5u, !settings.fullscreen, !settings.muted, 50 - settings.musicVolume / 2,
                       51 - settings.effectsVolume / 2,
                       settings.fit == ScreenFit::Fill ? ScreenFit::Sharp : ScreenFit::Fill);
        // A case without a language line is read over English, so parse also has to undo what the
        // text leaves out.
        read.language = settings.language == ENGLISH ? PORTUGUESE : ENGLISH;
        PlayerSettings::Reading reading = PlayerSettings::parse(text, read);
        EXPECT_EQ(reading.verdict, PlayerSettings::Reading::Trusted);
        EXPECT_TRUE(reading.unknownLines.empty());
        EXPECT_EQ(read, settings);
    }
    // The exact texts pin the order of the lines and the words for each value. The round trip
    // alone cannot: a format and a parse changed together would still agree with each other while
    // no longer reading files already saved.
    EXPECT_EQ(settingsOf(2u, true, false).format(),
              "cavernwright-settings 1\nscale 2\nfullscreen on\nmute off\nmusic 100\n"
              "effects 100\nfit sharp\n");
    // With no scale chosen the line is still written, as auto, rather than left out.
    EXPECT_EQ(settingsOf(std::nullopt, false, true, 80, 60, ScreenFit::Fill).format(),
              "cavernwright-settings 1\nscale auto\nfullscreen off\nmute on\nmusic 80\n"
              "effects 60\nfit fill\n");
    // The language once chosen, on a line an older game ignores: the version stays 1.
    EXPECT_EQ(withLanguage(settingsOf(2u, true, false), ENGLISH).format(),
              "cavernwright-settings 1\nscale 2\nfullscreen on\nmute off\nmusic 100\n"
              "effects 100\nfit sharp\nlanguage en\n");
}

TEST(PlayerSettings, ReadsBackTheKeysItWritesAndWritesOnlyTheActionsChanged)
{
    using K = sf::Keyboard;
    // The third case gives one action four keys, the most a line may carry, and mixes letters,
    // digits, the numeric keypad and named keys, so that key names of different kinds are tried
    // both ways.
    const PlayerSettings cases[] = {
        settingsWithKeys({{WALK_UP, {K::I}}}),
        settingsWithKeys({{WALK_UP, {K::Up, K::Z}}, {SHOOT_UP, {K::W}}}),
        settingsWithKeys({{DRINK_HEALTH, {K::Numpad7, K::Num1, K::F, K::Slash}}, {PAUSE, {K::Tab}},
                          {MUTE, {K::F12}}, {RESTART, {K::Enter}}}),
        settingsWithKeys({{WALK_LEFT, {K::Q, K::A}}}),
    };
    for (const PlayerSettings& settings : cases)
    {
        const std::string text = settings.format();
        SCOPED_TRACE(text);
        PlayerSettings read;
        PlayerSettings::Reading reading = PlayerSettings::parse(text, read);
        EXPECT_EQ(reading.verdict, PlayerSettings::Reading::Trusted);
        EXPECT_TRUE(reading.ignoredKeyLines.empty());
        EXPECT_TRUE(read.keys == settings.keys);
        EXPECT_EQ(read.format(), text) << "written again, the same text";
    }
    // Cases are picked by position here and below, so a case inserted before them changes which
    // text is expected.
    EXPECT_EQ(cases[1].format(), "cavernwright-settings 1\nscale auto\nfullscreen off\nmute off\n"
                                 "music 100\neffects 100\nfit sharp\n"
                                 "key walk-up Up Z\nkey shoot-up W\n");
    EXPECT_EQ(cases[3].format(), "cavernwright-settings 1\nscale auto\nfullscreen off\nmute off\n"
                                 "music 100\neffects 100\nfit sharp\n"
                                 "key walk-left Q A\n")
        << "the order of the keys is the player's: the first is the one the screens name";
    EXPECT_EQ(PlayerSettings().format().find("key "), std::string::npos)
        << "the default keys write no line, so that a new game's defaults reach the player";
}

// A bad key line costs only itself: the verdict stays Trusted, the line is listed with its reason,
// and its action keeps the keys it would have had without that line.
TEST(PlayerSettings, AKeyLineThatCannotBeKeptIsIgnoredAndToldAndTheRestIsRead)
{
    using K = sf::Keyboard;
    struct Case
    {
        const char* name;
        std::string lines; // after the version line
        PlayerSettings expected;
        // Compared word for word, so a reworded message has to be changed here too; empty when
        // every line is kept.
        std::vector<std::string> why; // of each ignored line
    };
    // Expected by the last case: its walk-up line is refused, yet the scale before that line and
    // the shoot-up key and mute after it are still read.
    PlayerSettings muted = settingsWithKeys({{SHOOT_UP, {K::T}}});
    muted.muted = true;
    muted.scale = 3u;
    // Clashes are judged against the keys in force once the lines are taken together. D is refused
    // for walk-up because walking right, which no line mentions, still holds it. The two lines
    // that swap Up and W are both kept, since each frees the key the other takes; judging each
    // line alone would refuse the swap. When two lines want the same key I, the earlier one wins
    // and the later is ignored. Key names are matched with their case, so w is unknown although W
    // is a key.
    const Case cases[] = {
        {"a key without a name", "key walk-up W Foo\n", PlayerSettings(),
         {"tecla desconhecida: Foo"}},
        {"a key's name in other letters", "key walk-up w\n", PlayerSettings(),
         {"tecla desconhecida: w"}},
        {"an action without a name", "key jump Space\n", PlayerSettings(), {"ação desconhecida"}},
        {"an action without keys", "key walk-up\n", PlayerSettings(),
         {"\"Andar para cima\" precisa de uma tecla"}},
        {"an action the player cannot change", "key fullscreen F12\n", PlayerSettings(),
         {"\"Tela cheia\" não muda de tecla"}},
        {"one key twice", "key walk-up I I\n", PlayerSettings(), {"I repetida"}},
        {"five keys", "key walk-up I J K L O\n", PlayerSettings(),
         {"\"Andar para cima\" teria mais de 4 teclas"}},
        {"a key of an action left as it is", "key walk-up D\n", PlayerSettings(),
         {"D já serve para \"Andar para a direita\""}},
        {"an action twice: the first is kept", "key walk-up I\nkey walk-up J\n",
         settingsWithKeys({{WALK_UP, {K::I}}}), {"ação repetida"}},
        {"two actions with one key: the later gives way", "key walk-up I\nkey shoot-up I\n",
         settingsWithKeys({{WALK_UP, {K::I}}}), {"I já serve para \"Andar para cima\""}},
        {"keys swapped by two lines are kept", "key walk-up Up\nkey shoot-up W\n",
         settingsWithKeys({{WALK_UP, {K::Up}}, {SHOOT_UP, {K::W}}}), {}},
        {"spaces between the words", "key  shoot-up   T\n", settingsWithKeys({{SHOOT_UP, {K::T}}}),
         {}},
        {"the other settings are read around a bad line",
         "scale 3\nkey walk-up Foo\nkey shoot-up T\nmute on\n", muted,
         {"tecla desconhecida: Foo"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // None of the key lines mentions full screen, and only the last case sets scale or mute,
        // so these starting values must not survive: parse has to bring a setting left out back to
        // its default instead of keeping what the object held.
        PlayerSettings read = settingsOf(5u, true, true);
        PlayerSettings::Reading reading =
            PlayerSettings::parse("cavernwright-settings 1\n" + c.lines, read);
        EXPECT_EQ(reading.verdict, PlayerSettings::Reading::Trusted);
        EXPECT_TRUE(reading.unknownLines.empty());
        EXPECT_EQ(read, c.expected);
        std::vector<std::string> why;
        for (const PlayerSettings::Reading::IgnoredLine& ignored : reading.ignoredKeyLines)
        {
            why.push_back(ignored.why);
            // The line is reported as the player wrote it, spaces included and without its line
            // end, so that it can be found again in the text.
            EXPECT_NE(c.lines.find(ignored.line + "\n"), std::string::npos) << ignored.line;
        }
        EXPECT_EQ(why, c.why);
    }
}

// An unknown setting is tolerated and counted, with or without a value, but a known setting with a
// bad or missing value refuses the whole text. The version line is judged first: when it is absent
// or malformed the text is Garbled, and when its number is above 1 it is FutureVersion.
TEST(PlayerSettings, ToleratesWhatAPlayerMayWriteAndRefusesTheRest)
{
    using Verdict = PlayerSettings::Reading::Verdict;
    struct Case
    {
        const char* name;
        std::string text;
        Verdict verdict;
        PlayerSettings expected; // when trusted
        // Empty lines do not count as unknown, and a refused text is expected to report none, even
        // a future version that holds a setting this one lacks, such as zoom.
        std::size_t unknownLines;
    };
    const PlayerSettings defaults;
    // The limits are tried just outside their ranges: scale 0 and 9 around 1 to 8, music 101 and
    // -10 around 0 to 100. A volume need not be a multiple of ten, so 85 is kept as it is.
    // Language is the lenient exception: a code that is unknown, missing or in capitals counts as
    // an unknown line and the rest is still read. Repeating a setting is refused even when both
    // lines agree, as with fit fill twice, and a language given twice is refused too.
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
         withLanguage(defaults, ENGLISH), 0},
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
        // CR LF, as an editor on Windows writes, is read as the best-run file reads it.
        {"Windows line ends", "cavernwright-settings 1\r\nmute on\r\nmusic 80\r\nfit fill\r\n",
         Verdict::Trusted, settingsOf(std::nullopt, false, true, 80, 100, ScreenFit::Fill), 0},
        {"a CR without its LF", "cavernwright-settings 1\r\nmute on\rmusic 80\n",
         Verdict::Garbled, defaults, 0},
        {"a CR inside a line", "cavernwright-settings 1\nmute\r on\n", Verdict::Garbled,
         defaults, 0},
        {"the volumes and the fit", "cavernwright-settings 1\nmusic 0\neffects 100\nfit fill\n",
         Verdict::Trusted, settingsOf(std::nullopt, false, false, 0, 100, ScreenFit::Fill), 0},
        {"a volume off the steps", "cavernwright-settings 1\nmusic 85\nfit sharp\n",
         Verdict::Trusted, settingsOf(std::nullopt, false, false, 85), 0},
        {"music 101", "cavernwright-settings 1\nmusic 101\n", Verdict::Garbled, defaults, 0},
        {"effects 1000", "cavernwright-settings 1\neffects 1000\n", Verdict::Garbled, defaults, 0},
        {"a volume below 0", "cavernwright-settings 1\nmusic -10\n", Verdict::Garbled, defaults, 0},
        {"a volume in tenths", "cavernwright-settings 1\neffects 50.5\n", Verdict::Garbled,
         defaults, 0},
        {"a volume in words", "cavernwright-settings 1\nmusic loud\n", Verdict::Garbled, defaults,
         0},
        {"a volume with a percent sign", "cavernwright-settings 1\nmusic 80%\n", Verdict::Garbled,
         defaults, 0},
        {"a volume without a value", "cavernwright-settings 1\neffects\n", Verdict::Garbled,
         defaults, 0},
        {"a fit neither sharp nor fill", "cavernwright-settings 1\nfit stretch\n",
         Verdict::Garbled, defaults, 0},
        {"a fit in capitals", "cavernwright-settings 1\nfit Fill\n", Verdict::Garbled, defaults, 0},
        {"the music twice", "cavernwright-settings 1\nmusic 10\nmusic 20\n", Verdict::Garbled,
         defaults, 0},
        {"the fit twice", "cavernwright-settings 1\nfit fill\nfit fill\n", Verdict::Garbled,
         defaults, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The object starts at the defaults and a refused text must leave it there. For mute on
        // followed by mute off, the first line is valid by itself, yet nothing of it may show in
        // the result; the same goes for scale 2 under a future version.
        PlayerSettings read;
        PlayerSettings::Reading reading = PlayerSettings::parse(c.text, read);
        EXPECT_EQ(reading.verdict, c.verdict);
        // Checked for refused texts as well as trusted ones, which is why their cases name the
        // defaults.
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(reading.unknownLines.size(), c.unknownLines);
        // Only the presence of a reason is required, not its wording, so these messages can be
        // reworded without touching the cases, unlike the reasons for ignored key lines.
        if (c.verdict != Verdict::Trusted)
        {
            EXPECT_FALSE(reading.why.empty());
        }
    }
}
