#ifndef CAVERNWRIGHT_TEMPFOLDER_H
#define CAVERNWRIGHT_TEMPFOLDER_H

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

// A folder of one test's own, a home for the files the game keeps (best runs, settings,
// recordings) that is never the player's. Its name is new to the machine, so that tests run at
// once in other processes never share one; it is removed with everything in it when the test
// ends, whatever permissions the test took away from what it holds.
class TempFolder
{
public:
    // A new folder under the system's temporary folder, its name starting with prefix.
    explicit TempFolder(const std::string& prefix = "cavernwright")
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder for " + prefix);
        m_path = pattern;
    }

    ~TempFolder()
    {
        namespace fs = std::filesystem;
        // A folder the test made read-only would keep what lies in it.
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(m_path, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_path, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path.
    const std::string& path() const { return m_path; }

    // The path of name inside the folder ("" gives the folder with a slash after it).
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

#endif
