/*
 * Reads line-based text sources into a palette, named pixel grids and named word lists, and hands
 * them out through lookups that throw ArtError when a name is absent. load gathers and sorts the
 * files, and loadFile parses each one into the same three maps, so a key or name must be unique
 * across the whole directory. number builds on numbers, which builds on value. checkGrids has to
 * run after load has finished, because a grid may use a colour that stands in a file sorted after
 * its own.
 */
#include "ArtBook.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Runs of blanks count as one separator and no result word is ever empty. loadFile relies on this
// when it looks at w[0][0] after checking only that w itself is not empty.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> result;
    std::string word;
    while (in >> word)
        result.push_back(word);
    return result;
}

// Stripping '\r' lets a file with Windows line ends parse like any other; otherwise each grid row
// would count one column too many and "end" would not match.
std::string trimRight(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// Accepts both cases, so 'b' and 'B' both give 11. The where text only goes in front of the error
// message.
int hexDigit(char c, const std::string& where)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw ArtError(where + ": bad hex digit '" + std::string(1, c) + "'");
}
} // namespace

void ArtBook::load(const fs::path& dir)
{
    if (!fs::is_directory(dir))
        throw ArtError(dir.string() + ": not a directory");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    // As duplicates throw, this order also decides which of two files gets blamed: the one sorted
    // later.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        loadFile(file);
}

void ArtBook::loadFile(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw ArtError(file.string() + ": cannot be read");
    std::string line;
    int number = 0;
    // The grid now being filled, or null between grids. It points into m_grids, whose entries keep
    // their address, and nothing is inserted there until the grid is closed.
    Grid* open = nullptr;
    auto where = [&](int at) { return file.string() + ":" + std::to_string(at); };
    while (std::getline(in, line))
    {
        ++number;
        line = trimRight(line);
        // Inside a grid each line is pixels until "end". '#' is an ordinary pixel character here,
        // not a comment, and a blank line is an error instead of being skipped.
        if (open)
        {
            // Indentation is dropped before the width is measured, so rows may be indented
            // differently. Transparent pixels at the left must therefore be written as '.', not as
            // blanks.
            std::string row = line;
            row.erase(0, row.find_first_not_of(" \t") == std::string::npos
                             ? row.size()
                             : row.find_first_not_of(" \t"));
            if (row == "end")
            {
                if (open->rows.empty())
                    throw ArtError(where(number) + ": grid '" + open->name + "' has no rows");
                open = nullptr;
                continue;
            }
            if (row.empty())
                throw ArtError(where(number) + ": empty row inside grid '" + open->name + "'");
            // The first row fixes the width. Grid::width looks at that row alone and Grid::at does
            // no bounds check, so unequal rows would lead to reads past the end of a string.
            if (!open->rows.empty() && row.size() != open->rows[0].size())
                throw ArtError(where(number) + ": row of grid '" + open->name + "' is " +
                               std::to_string(row.size()) + " wide, expected " +
                               std::to_string(open->rows[0].size()));
            if (open->rows.empty())
                open->where = where(number);
            open->rows.push_back(row);
            continue;
        }
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "colour")
        {
            // Words after the six digits are accepted and ignored; the colour's name is there for
            // the reader only.
            if (w.size() < 3 || w[1].size() != 1 || w[2].size() != 6)
                throw ArtError(where(number) + ": expected 'colour <char> <rrggbb> [name]'");
            char key = w[1][0];
            // '.' is reserved for transparent pixels and can never become a palette key.
            if (key == '.' || m_palette.count(key))
                throw ArtError(where(number) + ": colour key '" + w[1] + "' used twice");
            // Turns the two digits starting at i into one channel. For "1a2b3c", byte(0) is 16 * 1
            // + 10 = 26, byte(2) is 43 and byte(4) is 60. Alpha is not given, so sf::Color makes
            // it 255.
            auto byte = [&](int i)
            {
                return static_cast<sf::Uint8>(16 * hexDigit(w[2][i], where(number)) +
                                              hexDigit(w[2][i + 1], where(number)));
            };
            m_palette[key] = sf::Color(byte(0), byte(2), byte(4));
        }
        else if (w[0] == "grid")
        {
            if (w.size() != 2)
                throw ArtError(where(number) + ": expected 'grid <name>'");
            if (m_grids.count(w[1]))
                throw ArtError(where(number) + ": grid '" + w[1] + "' defined twice");
            open = &m_grids[w[1]];
            open->name = w[1];
        }
        else if (w[0] == "value")
        {
            if (w.size() < 3)
                throw ArtError(where(number) + ": expected 'value <name> <word>...'");
            if (m_values.count(w[1]))
                throw ArtError(where(number) + ": value '" + w[1] + "' defined twice");
            m_values[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
        }
        else
            throw ArtError(where(number) + ": unknown statement '" + w[0] + "'");
    }
    // A grid cannot continue in the next file, since open is local to this call.
    if (open)
        throw ArtError(file.string() + ": grid '" + open->name + "' is not closed with 'end'");
}

sf::Color ArtBook::colour(char key) const
{
    auto found = m_palette.find(key);
    if (found == m_palette.end())
        throw ArtError("no palette colour '" + std::string(1, key) + "'");
    return found->second;
}

// The reference stays valid as long as the book lives, because map entries do not move when others
// are added.
const Grid& ArtBook::grid(const std::string& name) const
{
    auto found = m_grids.find(name);
    if (found == m_grids.end())
        throw ArtError("missing grid '" + name + "'");
    return found->second;
}

const std::vector<std::string>& ArtBook::value(const std::string& name) const
{
    auto found = m_values.find(name);
    if (found == m_values.end())
        throw ArtError("missing value '" + name + "'");
    return found->second;
}

// Either all words convert or the call throws; the caller never gets a partial list.
std::vector<int> ArtBook::numbers(const std::string& name) const
{
    std::vector<int> result;
    for (const auto& word : value(name))
    {
        std::size_t used = 0;
        int n = 0;
        try
        {
            n = std::stoi(word, &used);
        }
        catch (const std::exception&)
        {
            used = 0;
        }
        // used is how many characters stoi consumed, and it must be the whole word. "12px" gives
        // 12 with used = 2 against a size of 4, so it is refused. Words without digits and numbers
        // too big for int end up here through used = 0.
        if (used != word.size() || word.empty())
            throw ArtError("value '" + name + "': '" + word + "' is not a number");
        result.push_back(n);
    }
    return result;
}

int ArtBook::number(const std::string& name) const
{
    std::vector<int> all = numbers(name);
    if (all.size() != 1)
        throw ArtError("value '" + name + "' must be one number");
    return all[0];
}

// The extra characters are place holders that a ColourMap replaces at drawing time. The reported
// row counts from 0 at the grid's first row, whose file and line come from grid.where.
void ArtBook::checkGrids(const std::string& extra) const
{
    if (m_palette.empty())
        throw ArtError("no palette: no 'colour' lines in the art directory");
    for (const auto& [name, grid] : m_grids)
    {
        // A layout names stones by letters; the tile composer checks it itself.
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_layout") == 0)
            continue;
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
            {
                char c = grid.at(x, y);
                if (c != '.' && !isColour(c) && extra.find(c) == std::string::npos)
                    throw ArtError(grid.where + ": grid '" + name + "' row " + std::to_string(y) +
                                   " uses '" + std::string(1, c) +
                                   "', which is neither a palette colour nor '.'");
            }
    }
}
