#include "DataFolder.h"

#include <cstdlib>

namespace
{
bool isAbsolute(const char* path)
{
    return path && path[0] == '/';
}
} // namespace

std::string DataFolder::of(const char* xdgDataHome, const char* home)
{
    // The XDG base directories: a relative XDG_DATA_HOME is invalid and ignored.
    if (isAbsolute(xdgDataHome))
        return std::string(xdgDataHome) + "/cavernwright";
    if (isAbsolute(home))
        return std::string(home) + "/.local/share/cavernwright";
    return "";
}

std::string DataFolder::fromEnvironment()
{
    return of(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
