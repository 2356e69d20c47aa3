// The floor catalogue: what the game generates for a range of seeds, stored as text beside the
// tests. Any change to generation, to the enemies a floor is given, or to the order of the
// rand() draws that make them shows up as a difference, with the seed, floor and place where
// it starts. A change made on purpose is recorded with scripts/rewrite-floor-catalogue.sh.
//
// The catalogue is taken from a real game in a window: the tint is drawn by the level's
// constructor, which loads the tile pictures, and every enemy loads its strips, so this test
// needs a display.
#include "DataFolder.h"
#include "Game.h"
#include "Input.h"

#include "KeyEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const unsigned FirstSeed = 1;
const unsigned LastSeed = 8;
// The floors of a run recorded for every seed, after the one built with the game.
const int RunFloors = 2;

// One line of the catalogue with where it belongs, for the failure message.
struct Line
{
    std::string text;
    std::string place;
};

class Catalogue
{
public:
    void add(const std::string& text, const std::string& place = "")
    {
        m_lines.push_back({text, place});
    }
    const std::vector<Line>& lines() const { return m_lines; }

private:
    std::vector<Line> m_lines;
};

// A cell's kind as one character: wall shapes as their hexadecimal mask, floor as a dot.
char kindCharacter(TILE kind)
{
    if (kind >= WALL_SINGLE && kind <= WALL_INTERSECTION)
        return "0123456789abcdef"[kind];
    if (kind == FLOOR)
        return '.';
    if (kind == FLOOR_ALT)
        return ',';
    return '?';
}

// The floor the game stands on: its grid row by row, then its enemies in the game's order.
void recordFloor(Catalogue& catalogue, Game& game, const std::string& place)
{
    Level& level = game.getLevel();
    catalogue.add(place + ": floor " + std::to_string(level.getRoomNumber()), place);
    for (int y = 0; y < 21; ++y)
    {
        std::string row;
        for (int x = 0; x < 21; ++x)
            row += kindCharacter(level.getTile(x, y)->m_type);
        catalogue.add(row, place + ", row " + std::to_string(y));
    }
    catalogue.add("enemies " + std::to_string(game.getEnemies().size()), place);
    int index = 0;
    for (const auto& enemy : game.getEnemies())
    {
        // Goblins walk at 100, skeletons at 75.
        const char* kind = enemy->getBaseSpd() == 100 ? "goblin" : "skeleton";
        Tile* cell = level.getTile(enemy->getPosition());
        std::ostringstream line;
        line << kind << " at " << cell->m_columnIndex << "," << cell->m_rowIndex << " hp "
             << enemy->getMaxHP() << " damage " << enemy->getBaseDmg() << " defence "
             << enemy->getBaseDef();
        catalogue.add(line.str(), place + ", enemy " + std::to_string(index++));
    }
}

// Kills every enemy of the floor and lets the game descend to the next one.
void descend(Game& game)
{
    for (const auto& enemy : game.getEnemies())
        enemy->setHP(0);
    game.update(1.f / 60.f);
    game.update(1.f / 60.f);
}

Catalogue generateCatalogue(sf::RenderWindow& window)
{
    Catalogue catalogue;
    catalogue.add("# Floors generated after srand(seed): the game's own floor, built with it, then");
    catalogue.add("# the first floors of a warrior's run. Rows top to bottom, columns left to right;");
    catalogue.add("# '.' floor, 0-f wall shapes (the mask of wall neighbours: left 8, below 4,");
    catalogue.add("# right 2, above 1). Rewrite with scripts/rewrite-floor-catalogue.sh.");
    for (unsigned seed = FirstSeed; seed <= LastSeed; ++seed)
    {
        const std::string name = "seed " + std::to_string(seed);
        catalogue.add(name, name);
        std::srand(seed);
        Game game(&window, DataFolder::fromEnvironment());
        const sf::Color tint = game.getLevel().getTile(0, 0)->m_sprite.getColor();
        catalogue.add("tint " + std::to_string(tint.r) + " " + std::to_string(tint.g) + " " +
                          std::to_string(tint.b),
                      name);
        recordFloor(catalogue, game, name + ", the game's floor");

        game.menuButtonsEvent(keyPressed(sf::Keyboard::Return));
        game.getHero().setBaseDef(1e9); // nothing may end the run before its floors are seen
        for (int floor = 1; floor <= RunFloors; ++floor)
        {
            if (floor > 1)
                descend(game);
            recordFloor(catalogue, game, name + ", run floor " + std::to_string(floor));
        }
    }
    m_track.stop();
    return catalogue;
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Where two lines part: the first column that differs, for the rows of a grid.
std::string firstDifference(const std::string& stored, const std::string& generated)
{
    std::size_t column = 0;
    while (column < stored.size() && column < generated.size() &&
           stored[column] == generated[column])
        ++column;
    return "column " + std::to_string(column);
}
} // namespace

TEST(FloorCatalogue, GenerationGivesTheStoredFloors)
{
    Input::setFocus(true);
    Input::setScript([](sf::Keyboard::Key) { return false; });
    sf::RenderWindow window(sf::VideoMode(500, 500, 32), "Cavernwright", sf::Style::Close);
    const Catalogue catalogue = generateCatalogue(window);
    Input::setScript(Input::Script());

    if (std::getenv("CW_REWRITE_FLOOR_CATALOGUE") != nullptr)
    {
        std::ofstream out(CW_FLOOR_CATALOGUE, std::ios::trunc);
        for (const Line& line : catalogue.lines())
            out << line.text << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << CW_FLOOR_CATALOGUE;
        std::cout << "rewrote " << CW_FLOOR_CATALOGUE << '\n';
        return;
    }

    const std::vector<std::string> stored = readLines(CW_FLOOR_CATALOGUE);
    ASSERT_FALSE(stored.empty()) << "no floor catalogue at " << CW_FLOOR_CATALOGUE;

    const std::vector<Line>& generated = catalogue.lines();
    int differences = 0;
    std::string first;
    for (std::size_t i = 0; i < std::max(stored.size(), generated.size()); ++i)
    {
        const std::string storedLine = i < stored.size() ? stored[i] : "(end of file)";
        const std::string generatedLine =
            i < generated.size() ? generated[i].text : "(end of the catalogue)";
        if (storedLine == generatedLine)
            continue;
        if (++differences == 1)
        {
            const std::string place = i < generated.size() ? generated[i].place : "past the end";
            const bool gridRow = place.find(", row ") != std::string::npos;
            first = "line " + std::to_string(i + 1) + " (" + place +
                    (gridRow ? ", " + firstDifference(storedLine, generatedLine) : "") +
                    ")\n  stored:    " +
                    storedLine + "\n  generated: " + generatedLine;
        }
    }
    EXPECT_EQ(differences, 0) << "generation no longer gives the stored floors; the first "
                              << "difference is at " << first << "\nIf the change is meant, "
                              << "rewrite the catalogue with scripts/rewrite-floor-catalogue.sh";
}
