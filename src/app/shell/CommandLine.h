#ifndef CAVERNWRIGHT_COMMANDLINE_H
#define CAVERNWRIGHT_COMMANDLINE_H

#include "Languages.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

// What the player asked for on the command line: play (on a fixed seed, at a scale, on the
// full screen or in a window, in a language, if given), watch a recorded run or verify it,
// print the help or the version, or nothing the game understands. Read before anything else,
// so that a mistyped option is answered before a window opens.
class CommandLine
{
public:
    // What the program does with the arguments it was given.
    enum Action
    {
        Play,
        Replay,
        Verify,
        PrintHelp,
        PrintVersion,
        Refuse
    };

    // The exit status of a refused command line.
    static constexpr int RefusalStatus = 2;

    // Reads the arguments as main receives them (argv[0] is the program and is not read).
    CommandLine(int argc, const char* const* argv);

    // What to do.
    Action action() const;

    // The seed every run of this session is played on, when --seed gave one.
    std::optional<std::uint32_t> seed() const;

    // The window's scale for this session, when --scale gave one (1 to 8).
    std::optional<unsigned int> scale() const;

    // Full screen (true) or a window (false) for this session, when --fullscreen or
    // --windowed chose it.
    std::optional<bool> fullscreen() const;

    // The language of this session, when --language chose one.
    std::optional<LANGUAGE> language() const;

    // The recording that --replay or --verify named, as the player typed it.
    const std::string& recording() const;

    // The recording's path to open: a relative one is found from startFolder, the folder the
    // command was typed in when a launcher has changed folder since (empty: the working
    // folder, which is then that folder).
    std::string recordingPath(const std::string& startFolder) const;

    // Why the arguments were refused; empty unless the action is Refuse.
    const std::string& problem() const;

    // Answers a command line that asks for no game: the help or the version on out, a refusal
    // with the usage on errors. Returns the program's exit status.
    int answer(std::ostream& out, std::ostream& errors) const;

    // The short usage, in English.
    static std::string usage();

    // The program's name and version.
    static std::string version();

private:
    // Reads a seed: digits only, from 0 to 4294967295.
    bool takeSeed(const std::string& text);

    // Reads a scale: a whole number from 1 to 8.
    bool takeScale(const std::string& text);

    // Takes the code of --language (pt or en), once.
    void takeLanguage(const std::string& code);

    // Takes --fullscreen (true) or --windowed (false), once.
    void takeFullscreen(bool fullscreen);

    // Takes --replay (Replay) or --verify (Verify) with the recording's path, once.
    void takeRecording(Action action, const std::string& option, const std::string& path);

    // Refuses the command line with a reason, keeping the first one.
    void refuse(const std::string& problem);

    Action m_action;
    std::optional<std::uint32_t> m_seed;
    std::optional<unsigned int> m_scale;
    std::optional<bool> m_fullscreen;
    std::optional<LANGUAGE> m_language;
    std::string m_recording;
    std::string m_problem;
};

#endif
