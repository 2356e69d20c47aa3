#ifndef CAVERNWRIGHT_LEVEL_H
#define CAVERNWRIGHT_LEVEL_H

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

// The kind of a cell. 0 to 15 are wall shapes, whose value is the mask of their wall
// neighbours (left 8, below 4, right 2, above 1).
enum TILE : int
{
    WALL_SINGLE = 0,
    WALL_TOP_END = 1,
    WALL_SIDE_RIGHT_END = 2,
    WALL_BOTTOM_LEFT = 3,
    WALL_BOTTOM_END = 4,
    WALL_SIDE = 5,
    WALL_TOP_LEFT = 6,
    WALL_SIDE_LEFT_T = 7,
    WALL_SIDE_LEFT_END = 8,
    WALL_BOTTOM_RIGHT = 9,
    WALL_TOP = 10,
    WALL_BOTTOM_T = 11,
    WALL_TOP_RIGHT = 12,
    WALL_SIDE_RIGHT_T = 13,
    WALL_TOP_T = 14,
    WALL_INTERSECTION = 15,
    FLOOR = 16,
    FLOOR_ALT = 17,
    EMPTY = 18
};

// One cell of a floor, with the bookkeeping of the enemies' path search.
struct Tile
{
    TILE m_type = EMPTY;
    int m_columnIndex = 0;
    int m_rowIndex = 0;
    sf::Sprite m_sprite;
    int m_hCost = 0;
    int m_gCost = 0;
    int m_fCost = 0;
    Tile* m_parent = nullptr;
};

// One dungeon floor: a 21 by 21 grid of cells, rebuilt in place for every new floor.
// Cell (x, y) is centred on the pixel (50x, 50y). Because the grid is rebuilt in place, a
// Tile pointer from getTile stays valid, naming the same cell, for the level's whole life.
class Level
{
public:
    // Builds the grid, loads the tile pictures and picks the tint of every floor. The window
    // is neither read nor kept.
    explicit Level(sf::RenderTarget& window);

    // Builds the grid alone, without pictures or tint.
    Level();

    // Registers the picture of a kind of cell; returns its id, or -1 if it cannot be loaded.
    int addTile(std::string path, TILE type);

    // Builds a new floor: maze, rooms and wall shapes; counts one more floor.
    void generate();

    // Starts the floor count again, for a new run.
    void reset();

    // Draws the floor.
    void draw(sf::RenderTarget& window);

    // Tints every cell.
    void setColor(int r, int g, int b, int a);

    // The grid size in cells: always 21 by 21.
    sf::Vector2u getSize();

    // The pixel centre of the cell at column x, row y.
    sf::Vector2f getActualTileLocation(int x, int y);

    // Whether the hero may not stand in the cell at column x, row y.
    bool isSolid(int x, int y);

    // Whether tile is open floor; a missing tile is not.
    bool isFloor(Tile* tile);

    // The cell at column x, row y, or null outside the grid.
    Tile* getTile(int x, int y);

    // The cell that contains a pixel position, or null outside the grid.
    Tile* getTile(sf::Vector2f position);

    // The centre of a random floor cell.
    sf::Vector2f getRandomSpawnLocation();

    // The number of the current floor.
    int getRoomNumber() const;

    // Clears the path-search bookkeeping of every cell.
    void resetNodes();

private:
    // Lets the tests run the generation steps one by one.
    friend struct LevelSteps;

    // Carves the maze from the cell at column x, row y.
    void createPath(int x, int y);

    // Opens count random rooms over the maze.
    void createRooms(int count);

    // Gives every wall cell the shape that joins its wall neighbours.
    void calculateWalls();

    // Sets the kind of a cell and gives its sprite the picture of that kind, or none.
    void setType(Tile& tile, TILE type);

    // Rebuilds the vertex arrays that draw the floor from the cell sprites.
    void rebuildBatches();

    // Whether the window's camera sits exactly half a pixel off the pixel grid.
    static bool cameraOnHalfPixel(const sf::RenderTarget& window);

    static constexpr int GridSize = 21;

    // The cells that share one picture, as one ready-made strip of triangles.
    struct Batch
    {
        const sf::Texture* texture;
        sf::VertexArray vertices;
    };

    Tile m_grid[GridSize][GridSize];
    int m_tileTextureIds[19];
    int m_roomNumber = 0;
    std::vector<Batch> m_batches;
    // Whether a cell's picture or colour changed since the batches were built.
    bool m_batchesStale = true;
    // Whether some picture is larger than a cell, so that drawing order matters.
    bool m_tilesOverlap = false;
};

#endif
