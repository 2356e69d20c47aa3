// The text sources of the game's pictures: one palette and named pixel grids.
#ifndef CAVERNWRIGHT_ASSETS_ARTBOOK_H
#define CAVERNWRIGHT_ASSETS_ARTBOOK_H

#include <SFML/Graphics/Color.hpp>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown for any malformed source; the message names the file and line.
struct ArtError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A rectangle of palette characters; '.' is transparent.
struct Grid
{
    std::string name;
    std::vector<std::string> rows;
    std::string where; // "file:line" of the grid's first row, for error messages

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    char at(int x, int y) const { return rows[y][x]; }
};

// Every palette colour, grid and value list read from the art directory.
//
// Source syntax (lines starting with '#' are comments):
//   colour <char> <rrggbb> <name>          (palette files)
//   grid <name> ... end                    (rows in between, all of one length)
//   value <name> <word> <word> ...         (numbers, colour keys, anything short)
class ArtBook
{
public:
    // Reads every *.txt file under dir (sorted by path, so the result never depends on the
    // directory's order). Throws ArtError on anything malformed.
    void load(const std::filesystem::path& dir);

    // The colour of a palette character; throws for a character that is not in the palette.
    sf::Color colour(char key) const;
    bool isColour(char key) const { return m_palette.count(key) != 0; }

    // A grid by name; throws when missing.
    const Grid& grid(const std::string& name) const;
    bool hasGrid(const std::string& name) const { return m_grids.count(name) != 0; }

    // A value list by name; throws when missing.
    const std::vector<std::string>& value(const std::string& name) const;
    bool hasValue(const std::string& name) const { return m_values.count(name) != 0; }
    // The value list read as integers; throws on a word that is not a number.
    std::vector<int> numbers(const std::string& name) const;
    int number(const std::string& name) const;

    // Checks that every grid uses palette characters, '.', or the given extra characters
    // (place holders that a composer maps to colours).
    void checkGrids(const std::string& extra) const;

private:
    void loadFile(const std::filesystem::path& file);

    std::map<char, sf::Color> m_palette;
    std::map<std::string, Grid> m_grids;
    std::map<std::string, std::vector<std::string>> m_values;
};

#endif
