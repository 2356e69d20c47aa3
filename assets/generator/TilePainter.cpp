#include "TilePainter.h"

#include "Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int TileSize = 50;

// A fixed hash of a pixel position, for the speckles on the stones: the same on every build.
std::uint32_t speckle(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// The colours of a set of stones: triples of palette keys (base, lit edge, shaded edge), one
// triple picked per stone, and the mortar between them.
struct StoneColours
{
    std::vector<std::string> triples;
    char mortar;
    int speckles; // out of 256: how many interior pixels take the shaded colour

    StoneColours(const ArtBook& book, const std::string& name)
    {
        const std::vector<std::string>& words = book.value(name + "_stones");
        for (const auto& word : words)
        {
            if (word.size() != 3)
                throw ArtError("value " + name + "_stones: '" + word +
                               "' must be three palette keys (base, lit, shaded)");
            for (char c : word)
                book.colour(c);
            triples.push_back(word);
        }
        const std::vector<std::string>& mortarWord = book.value(name + "_mortar");
        if (mortarWord.size() != 1 || mortarWord[0].size() != 1)
            throw ArtError("value " + name + "_mortar must be one palette key");
        mortar = mortarWord[0][0];
        book.colour(mortar);
        speckles = book.number(name + "_speckles");
    }
};

// Shades a stone layout: each letter is one stone, lit on its top and left edge and shaded
// on its bottom and right edge; '+' is mortar.
void paintStones(Canvas& canvas, const ArtBook& book, const Grid& layout, int top,
                 const StoneColours& colours, std::uint32_t seed)
{
    auto stoneAt = [&](int x, int y)
    {
        if (x < 0 || y < 0 || x >= layout.width() || y >= layout.height())
            return '+';
        return layout.at(x, y);
    };
    for (int y = 0; y < layout.height(); ++y)
        for (int x = 0; x < layout.width(); ++x)
        {
            char stone = layout.at(x, y);
            if (stone == '+')
            {
                canvas.set(x, top + y, book.colour(colours.mortar));
                continue;
            }
            const std::string& triple =
                colours.triples[static_cast<std::size_t>(stone) % colours.triples.size()];
            char key = triple[0];
            if (stoneAt(x, y - 1) != stone || stoneAt(x - 1, y) != stone)
                key = triple[1];
            else if (stoneAt(x, y + 1) != stone || stoneAt(x + 1, y) != stone)
                key = triple[2];
            else if (static_cast<int>(speckle(x, y, seed) & 255u) < colours.speckles)
                key = triple[2];
            canvas.set(x, top + y, book.colour(key));
        }
}

void checkLayout(const Grid& layout, int width, int height)
{
    if (layout.width() != width || layout.height() != height)
        throw ArtError(layout.where + ": layout '" + layout.name + "' must be " +
                       std::to_string(width) + " x " + std::to_string(height));
}

Canvas floorTile(const ArtBook& book, const std::string& name, std::uint32_t seed)
{
    const Grid& layout = book.grid(name + "_layout");
    checkLayout(layout, TileSize, TileSize);
    Canvas tile(TileSize, TileSize);
    paintStones(tile, book, layout, 0, StoneColours(book, name), seed);
    return tile;
}

// The wall picture for a mask of wall neighbours (left 8, below 4, right 2, above 1): the
// stone top everywhere, a rim on every side that faces the floor, and the wall's front face
// where the floor lies below, so that walls read as raised blocks seen from above.
Canvas wallTile(const ArtBook& book, int mask)
{
    const bool left = mask & 8, below = mask & 4, right = mask & 2, above = mask & 1;
    const Grid& topLayout = book.grid("wall_top_layout");
    const Grid& faceLayout = book.grid("wall_face_layout");
    checkLayout(topLayout, TileSize, TileSize);
    if (faceLayout.width() != TileSize || faceLayout.height() >= TileSize)
        throw ArtError(faceLayout.where + ": the wall face must be 50 wide and lower than a tile");

    Canvas tile(TileSize, TileSize);
    paintStones(tile, book, topLayout, 0, StoneColours(book, "wall_top"), 11);
    const sf::Color edge = book.colour(book.value("wall_edge").at(0).at(0));
    const sf::Color lit = book.colour(book.value("wall_edge").at(1).at(0));
    const sf::Color shaded = book.colour(book.value("wall_edge").at(2).at(0));
    const int faceTop = TileSize - faceLayout.height();
    if (!above)
    {
        tile.fillRect(0, 0, TileSize, 1, edge);
        tile.fillRect(0, 1, TileSize, 1, lit);
    }
    if (!left)
    {
        tile.fillRect(0, 0, 1, TileSize, edge);
        tile.fillRect(1, above ? 0 : 1, 1, TileSize, lit);
    }
    if (!right)
    {
        tile.fillRect(TileSize - 1, 0, 1, TileSize, edge);
        tile.fillRect(TileSize - 2, above ? 0 : 1, 1, TileSize, shaded);
    }
    if (!below)
    {
        Canvas face(TileSize, faceLayout.height());
        paintStones(face, book, faceLayout, 0, StoneColours(book, "wall_face"), 23);
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < TileSize; ++x)
                tile.set(x, faceTop + y, face.get(x, y));
        // The lip where the top meets the face, and the dark line where the face meets
        // the floor.
        tile.fillRect(0, faceTop - 1, TileSize, 1, shaded);
        tile.fillRect(0, faceTop, TileSize, 1, edge);
        tile.fillRect(0, TileSize - 1, TileSize, 1, edge);
        if (!left)
            tile.fillRect(0, faceTop, 1, TileSize - faceTop, edge);
        if (!right)
            tile.fillRect(TileSize - 1, faceTop, 1, TileSize - faceTop, edge);
    }
    return tile;
}
} // namespace

void paintTiles(const ArtBook& book, const fs::path& out)
{
    floorTile(book, "floor", 3).save(out / "sprites/tile/floor.png");
    floorTile(book, "floor_alt", 5).save(out / "sprites/tile/floor_alt.png");

    // Indexed by the mask of wall neighbours.
    const char* names[16] = {"wall_single",       "wall_top_end",      "wall_side_right_end",
                             "wall_bottom_left",  "wall_bottom_end",   "wall_side",
                             "wall_top_left",     "wall_side_left_t",  "wall_side_left_end",
                             "wall_bottom_right", "wall_top",          "wall_bottom_t",
                             "wall_top_right",    "wall_side_right_t", "wall_top_t",
                             "wall_intersection"};
    for (int mask = 0; mask < 16; ++mask)
        wallTile(book, mask).save(out / "sprites/wall" / (std::string(names[mask]) + ".png"));
}
