// The best runs writer of the kill test: a game that ends runs as fast as it can, and a checker of
// what such a game leaves behind.
//
//   bestrunwriter write <folder>        ends runs one after the other, each deeper than every
//                                      earlier one, until it is killed; says "writing" on
//                                      standard output once its table is open
//   bestrunwriter check <folder> <last> checks the best-run file and prints the newest run it
//                                      holds, which may not be older than <last>
//
// Run n is played by class n modulo the number of classes and reaches floor n with n kills on
// seed n. So a file left at any moment must hold, for some newest run n, exactly the latest run
// up to n of every class: anything else is a torn file or a lost record.
#include "BestRunTable.h"
#include "BestRunText.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace
{
const char* const Date = "2026-12-15";

BestRun runNumber(int n)
{
    return BestRun{n, n, Date, static_cast<std::uint32_t>(n)};
}

HERO_CLASS classOfRun(int n)
{
    return static_cast<HERO_CLASS>(n % static_cast<int>(BestRunTable::ClassCount));
}

int newestRun(const BestRuns& records)
{
    int newest = 0;
    for (const auto& bestRun : records)
        if (bestRun)
            newest = std::max(newest, bestRun->floor);
    return newest;
}

int write(const std::string& folder)
{
    BestRunTable table(folder);
    int n = newestRun(table.bestRuns());
    std::cout << "writing" << std::endl;
    while (true)
    {
        ++n;
        if (!table.submit(classOfRun(n), runNumber(n)))
        {
            std::cerr << "bestrunwriter: run " << n << " was not taken as its class's best\n";
            return 1;
        }
    }
}

int check(const std::string& folder, int last)
{
    const BestRunFile file(folder);
    const std::string path = file.path();
    struct stat status;
    for (int n = 1; n <= PlayerFile::AsideNames; ++n)
        if (::stat(file.playerFile().asidePath(n).c_str(), &status) == 0)
        {
            std::cerr << "check: the records file was set aside as untrusted\n";
            return 1;
        }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        if (last > 0)
        {
            std::cerr << "check: the records file is gone, after run " << last << " was stored\n";
            return 1;
        }
        std::cout << 0 << '\n';
        return 0;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    const std::optional<BestRuns> records = BestRunText::parse(text, why);
    if (!records)
    {
        std::cerr << "check: the records file is not whole (" << why << "):\n" << text;
        return 1;
    }
    const int newest = newestRun(*records);
    if (newest < last)
    {
        std::cerr << "check: the file holds runs up to " << newest << ", but run " << last
                  << " had been stored\n";
        return 1;
    }
    BestRuns expected;
    for (int n = std::max(1, newest - static_cast<int>(BestRunTable::ClassCount) + 1); n <= newest;
         ++n)
        expected[classOfRun(n)] = runNumber(n);
    if (!(expected == *records))
    {
        std::cerr << "check: the file is not the state after run " << newest << ":\n" << text;
        return 1;
    }
    std::cout << newest << '\n';
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 3)
        return write(argv[2]);
    if (mode == "check" && argc == 4)
        return check(argv[2], std::atoi(argv[3]));
    std::cerr << "usage: bestrunwriter write <folder> | bestrunwriter check <folder> <last>\n";
    return 2;
}
