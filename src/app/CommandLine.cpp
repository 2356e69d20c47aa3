/*
 * Turns the program's arguments into one decision that main can act on: play, print the help,
 * print the version, or refuse with a message. The constructor does all the parsing and leaves its
 * outcome in m_action, m_seed and m_problem, which the const methods only read. The first mistake
 * passed to refuse is the one reported, and it ends the scan. For an action other than Play, main
 * calls answer and returns its result as the exit status, so the text and the status are chosen
 * together.
 */
#include "CommandLine.h"

#ifndef CW_VERSION
#error "CW_VERSION, the project's version, is defined by the build"
#endif

CommandLine::CommandLine(int argc, const char* const* argv) : m_action(Play), m_seed(), m_problem()
{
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
            // The value is the next argument whatever it looks like, so "--seed --help" is refused
            // as a bad number rather than read as a request for help.
            if (i + 1 == argc)
                refuse("--seed needs a number");
            else
                takeSeed(argv[++i]);
        }
        else if (argument.compare(0, 7, "--seed=") == 0)
            takeSeed(argument.substr(7));
        else if (argument.size() > 1 && argument[0] == '-')
            refuse("unknown option '" + argument + "'");
        else
            refuse("unexpected argument '" + argument + "'");
    }
    if (m_action == Refuse)
        return;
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
    case Play:
        break;
    }
    return 0;
}

std::string CommandLine::usage()
{
    return "Usage: cavernwright [--seed N]\n"
           "       cavernwright --help | -h | --version\n"
           "\n"
           "A dungeon shooter through endless maze floors.\n"
           "\n"
           "  --seed N    play every run of this session on seed N (0 to 4294967295)\n"
           "  --help, -h  print this help and exit\n"
           "  --version   print the name and version and exit\n"
           "\n"
           "Each class's best run is kept in $XDG_DATA_HOME/cavernwright/records.txt\n"
           "(by default ~/.local/share/cavernwright/records.txt).\n";
}

std::string CommandLine::version()
{
    return std::string("Cavernwright ") + CW_VERSION;
}

bool CommandLine::takeSeed(const std::string& text)
{
    if (m_seed)
    {
        refuse("--seed given twice");
        return false;
    }
    // Digits only: no sign, no spaces, no hexadecimal, and never wrapped round.
    std::uint64_t value = 0;
    // Ten characters are enough for 4294967295, and the largest ten-digit number, 9999999999,
    // still fits in 64 bits, so the range check below compares the true value. For 4294967296 the
    // digits pass and that check refuses it. A longer text is refused even when its extra digits
    // are leading zeros.
    bool valid = !text.empty() && text.size() <= 10;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            valid = false;
        else
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!valid || value > UINT32_MAX)
    {
        refuse("the seed must be a whole number from 0 to 4294967295, not '" + text + "'");
        return false;
    }
    m_seed = static_cast<std::uint32_t>(value);
    return true;
}

void CommandLine::refuse(const std::string& problem)
{
    if (m_action == Refuse)
        return;
    m_action = Refuse;
    m_problem = problem;
}
