// The command line, as a player or a launcher may type it: the input is split into arguments
// at its zero bytes. Whatever it holds, the game decides once what to do, and a refusal says
// why.
#include "CommandLine.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments{"cavernwright"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
        {
            arguments.push_back(current);
            current.clear();
        }
        else
            current += static_cast<char>(data[i]);
    }
    arguments.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    const CommandLine commandLine(static_cast<int>(arguments.size()), argv.data());
    const CommandLine::Action action = commandLine.action();
    FUZZ_CHECK((action == CommandLine::Refuse) == !commandLine.problem().empty());
    if (action == CommandLine::Replay || action == CommandLine::Verify)
        FUZZ_CHECK(!commandLine.recording().empty());
    if (const std::optional<unsigned int> scale = commandLine.scale())
        FUZZ_CHECK(*scale >= 1 && *scale <= 8);
    if (action == CommandLine::PrintHelp || action == CommandLine::PrintVersion ||
        action == CommandLine::Refuse)
    {
        std::ostringstream out, errors;
        const int status = commandLine.answer(out, errors);
        FUZZ_CHECK(status == (action == CommandLine::Refuse ? CommandLine::RefusalStatus : 0));
        FUZZ_CHECK((action == CommandLine::Refuse ? errors : out).str().size() > 0);
    }
    return 0;
}
