/*
 * Turns the program's arguments into one action and its optional values. The constructor walks the
 * arguments once and passes values to the take methods, which check them and call refuse on a
 * mistake; the first refusal ends the walk and fixes the message. Rules that involve several
 * options are checked after the walk, so the order of the options does not matter. The caller then
 * looks at action and either goes on with the values or lets answer print the text and give the
 * exit status.
 */
#include "CommandLine.h"

#include "Version.h"

CommandLine::CommandLine(int argc, const char* const* argv)
    : m_action(Play), m_seed(), m_scale(), m_fullscreen(), m_language(), m_problem()
{
    // Help and version are only noted during the walk, so that a mistake later on the line can
    // still be found and refused.
    bool help = false, version = false;
    for (int i = 1; i < argc && m_action != Refuse; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
            help = true;
        else if (argument == "--version")
            version = true;
        else if (argument == "--seed")
        {
            // The value is the next argument, whatever it looks like: in --seed --help, the text
            // --help is read as the seed and refused. The ++i below steps over the value so that
            // the loop does not read it as an option.
            if (i + 1 == argc)
                refuse("--seed needs a number");
            else
                takeSeed(argv[++i]);
        }
        else if (argument.compare(0, 7, "--seed=") == 0)
            takeSeed(argument.substr(7));
        else if (argument == "--scale")
        {
            if (i + 1 == argc)
                refuse("--scale needs a number");
            else
                takeScale(argv[++i]);
        }
        else if (argument.compare(0, 8, "--scale=") == 0)
            takeScale(argument.substr(8));
        else if (argument == "--replay" || argument == "--verify")
        {
            if (i + 1 == argc)
                refuse(argument + " needs a recording");
            else
                takeRecording(argument == "--replay" ? Replay : Verify, argument, argv[++i]);
        }
        else if (argument.compare(0, 9, "--replay=") == 0)
            takeRecording(Replay, "--replay", argument.substr(9));
        else if (argument.compare(0, 9, "--verify=") == 0)
            takeRecording(Verify, "--verify", argument.substr(9));
        else if (argument == "--language")
        {
            if (i + 1 == argc)
                refuse("--language needs pt or en");
            else
                takeLanguage(argv[++i]);
        }
        else if (argument.compare(0, 11, "--language=") == 0)
            takeLanguage(argument.substr(11));
        else if (argument == "--fullscreen" || argument == "--windowed")
            takeFullscreen(argument == "--fullscreen");
        else if (argument.size() > 1 && argument[0] == '-')
            refuse("unknown option '" + argument + "'");
        else
            refuse("unexpected argument '" + argument + "'");
    }
    if (m_action == Refuse)
        return;
    // A recording holds its own seed.
    if (m_action != Play && m_seed)
    {
        refuse("--seed cannot go with --replay or --verify: the recording holds its seed");
        return;
    }
    // A mistake anywhere on the line wins over a request for help, which wins over the
    // version.
    if (help)
        m_action = PrintHelp;
    else if (version)
        m_action = PrintVersion;
}

CommandLine::Action CommandLine::action() const
{
    return m_action;
}

std::optional<std::uint32_t> CommandLine::seed() const
{
    return m_seed;
}

std::optional<unsigned int> CommandLine::scale() const
{
    return m_scale;
}

std::optional<bool> CommandLine::fullscreen() const
{
    return m_fullscreen;
}

std::optional<LANGUAGE> CommandLine::language() const
{
    return m_language;
}

const std::string& CommandLine::recording() const
{
    return m_recording;
}

std::string CommandLine::recordingPath(const std::string& startFolder) const
{
    // An absolute path, or one with no start folder to add, is returned as typed. The last test
    // also makes back() below valid, which needs a string that is not empty.
    if (m_recording.empty() || m_recording[0] == '/' || startFolder.empty())
        return m_recording;
    // A slash is added only where the folder lacks one: runs/a.cwrun becomes /tmp/runs/a.cwrun
    // from /tmp, and /runs/a.cwrun from /.
    return startFolder + (startFolder.back() == '/' ? "" : "/") + m_recording;
}

const std::string& CommandLine::problem() const
{
    return m_problem;
}

int CommandLine::answer(std::ostream& out, std::ostream& errors) const
{
    switch (m_action)
    {
    case PrintHelp:
        out << usage();
        return 0;
    case PrintVersion:
        out << version() << '\n';
        return 0;
    case Refuse:
        errors << "cavernwright: " << m_problem << '\n' << usage();
        return RefusalStatus;
    // These actions have nothing to print, and main goes on without calling answer for them. They
    // are listed in full instead of under a default, so that a compiler can warn when a new action
    // is not handled.
    case Play:
    case Replay:
    case Verify:
        break;
    }
    return 0;
}

std::string CommandLine::usage()
{
    // The limits and statuses in this text are written by hand. They must be kept in step with
    // takeSeed, takeScale, RefusalStatus and the status 3 that main returns for a drifted run.
    return "Usage: cavernwright [--seed N] [--scale N] [--fullscreen | --windowed]\n"
           "                    [--language pt | en]\n"
           "       cavernwright --replay FILE [--scale N] [--fullscreen | --windowed]\n"
           "                    [--language pt | en]\n"
           "       cavernwright --verify FILE\n"
           "       cavernwright --help | -h | --version\n"
           "\n"
           "A dungeon shooter through endless maze floors.\n"
           "\n"
           "  --seed N       play every run of this session on seed N (0 to 4294967295)\n"
           "  --scale N      show every pixel as an N x N block in a window 500N pixels wide\n"
           "                 (1 to 8), for this session\n"
           "  --fullscreen   play on the full screen, for this session\n"
           "  --windowed     play in a window, for this session\n"
           "  --language L   speak Portuguese (pt, the game's own language) or English (en),\n"
           "                 for this session\n"
           "  --replay FILE  watch the run recorded in FILE as it was played (Space pauses,\n"
           "                 Right plays faster while held, Esc leaves)\n"
           "  --verify FILE  play the run recorded in FILE again at full speed, without sound,\n"
           "                 and print whether it ends as recorded (status 0; 3 if it drifts,\n"
           "                 2 for a file that is no recording this game can play)\n"
           "  --help, -h     print this help and exit\n"
           "  --version      print the name and version and exit\n"
           "\n"
           "F11 or Alt+Return switches between window and full screen; + and - make the\n"
           "window larger and smaller.\n"
           "\n"
           "Each class's best run is kept in $XDG_DATA_HOME/cavernwright/records.txt\n"
           "(by default ~/.local/share/cavernwright/records.txt); the scale, the full screen,\n"
           "the sound and the language as the player left them in\n"
           "$XDG_CONFIG_HOME/cavernwright/settings.txt (by default\n"
           "~/.config/cavernwright/settings.txt). The options above are not kept.\n"
           "Every run is recorded: the last in $XDG_DATA_HOME/cavernwright/runs/last.cwrun,\n"
           "and each class's best run beside it as best-CLASS.cwrun (V in the menu shows it).\n";
}

std::string CommandLine::version()
{
    return std::string("Cavernwright ") + CW_VERSION;
}

bool CommandLine::takeSeed(const std::string& text)
{
    // This asks whether a seed was given, not what it is, so a seed of 0 also counts as given.
    if (m_seed)
    {
        refuse("--seed given twice");
        return false;
    }
    // Digits only: no sign, no spaces, no hexadecimal, and never wrapped round.
    std::uint64_t value = 0;
    // Ten digits are enough for 4294967295, and the largest ten-digit number, 9999999999, fits in
    // 64 bits. A longer text may wrap value round in the loop, but valid is already false by then.
    // Leading zeros count towards the length: 0000000007 is 7, while the same with one more zero
    // is refused.
    bool valid = !text.empty() && text.size() <= 10;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            valid = false;
        else
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The range is checked before the cast below, which would otherwise turn 4294967296 into 0.
    if (!valid || value > UINT32_MAX)
    {
        refuse("the seed must be a whole number from 0 to 4294967295, not '" + text + "'");
        return false;
    }
    m_seed = static_cast<std::uint32_t>(value);
    return true;
}

bool CommandLine::takeScale(const std::string& text)
{
    if (m_scale)
    {
        refuse("--scale given twice");
        return false;
    }
    // Exactly one character is accepted, so 08, +3 and 10 are refused, and the subtraction below
    // can only give 1 to 8.
    if (text.size() != 1 || text[0] < '1' || text[0] > '8')
    {
        refuse("the scale must be a whole number from 1 to 8, not '" + text + "'");
        return false;
    }
    m_scale = static_cast<unsigned int>(text[0] - '0');
    return true;
}

void CommandLine::takeLanguage(const std::string& code)
{
    if (m_language)
        refuse("--language given twice");
    else if (const std::optional<LANGUAGE> language = languageOf(code))
        m_language = language;
    else
        refuse("the language must be pt or en, not '" + code + "'");
}

void CommandLine::takeFullscreen(bool fullscreen)
{
    // The optional is tested, not the bool in it: after --windowed it holds false and still counts
    // as given. Repeating the same option is therefore refused as well as mixing the two.
    if (m_fullscreen)
        refuse("--fullscreen and --windowed may be given once, and only one of them");
    else
        m_fullscreen = fullscreen;
}

void CommandLine::takeRecording(Action action, const std::string& option,
                                const std::string& path)
{
    // --replay and --verify share m_action and m_recording, so a second one would replace the
    // first without a word.
    if (!m_recording.empty() || m_action == Replay || m_action == Verify)
        refuse("--replay and --verify may be given once, and only one of them");
    else if (path.empty())
        refuse(option + " needs a recording");
    else
    {
        // Action and path are set together and only for a path that is not empty, so Replay and
        // Verify come with a path to open.
        m_action = action;
        m_recording = path;
    }
}

void CommandLine::refuse(const std::string& problem)
{
    // The first reason stands, as it is the one the player meets first on the line.
    if (m_action == Refuse)
        return;
    m_action = Refuse;
    m_problem = problem;
}
