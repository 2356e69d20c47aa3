#include "Level.h"

#include "AssetPath.h"
#include "TextureManager.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
// Cells are this many pixels apart; a cell's sprite is centred on its position.
constexpr int CellSize = 50;
constexpr float HalfCell = 25.f;

// The number of rooms opened over the maze of every floor.
constexpr int RoomCount = 6;
} // namespace

Level::Level(sf::RenderTarget&) : Level()
{
    // The registration order fixes the texture ids the pictures get.
    const std::pair<const char*, TILE> pictures[] = {
        {"sprites/tile/floor.png", FLOOR},
        {"sprites/tile/floor_alt.png", FLOOR_ALT},
        {"sprites/wall/wall_bottom_end.png", WALL_BOTTOM_END},
        {"sprites/wall/wall_bottom_left.png", WALL_BOTTOM_LEFT},
        {"sprites/wall/wall_bottom_right.png", WALL_BOTTOM_RIGHT},
        {"sprites/wall/wall_bottom_t.png", WALL_BOTTOM_T},
        {"sprites/wall/wall_intersection.png", WALL_INTERSECTION},
        {"sprites/wall/wall_side_left_end.png", WALL_SIDE_LEFT_END},
        {"sprites/wall/wall_side_left_t.png", WALL_SIDE_LEFT_T},
        {"sprites/wall/wall_side_right_end.png", WALL_SIDE_RIGHT_END},
        {"sprites/wall/wall_side_right_t.png", WALL_SIDE_RIGHT_T},
        {"sprites/wall/wall_side.png", WALL_SIDE},
        {"sprites/wall/wall_single.png", WALL_SINGLE},
        {"sprites/wall/wall_top_end.png", WALL_TOP_END},
        {"sprites/wall/wall_top_left.png", WALL_TOP_LEFT},
        {"sprites/wall/wall_top_right.png", WALL_TOP_RIGHT},
        {"sprites/wall/wall_top_t.png", WALL_TOP_T},
        {"sprites/wall/wall_top.png", WALL_TOP},
    };
    for (const auto& picture : pictures)
        addTile(AssetPath::of(picture.first), picture.second);

    // The tint is chosen once and stays for every floor of the program's life.
    int red = 101 + std::rand() % 100;
    int green = 101 + std::rand() % 100;
    int blue = 101 + std::rand() % 100;
    setColor(red, green, blue, 255);
}

Level::Level()
{
    // A kind whose picture never loads keeps -1, which the registry answers with an empty
    // texture.
    for (int& id : m_tileTextureIds)
        id = -1;

    // The search reads every cell's own coordinates, so they are set even on a bare grid.
    for (int x = 0; x < GridSize; ++x)
    {
        for (int y = 0; y < GridSize; ++y)
        {
            m_grid[x][y].m_columnIndex = x;
            m_grid[x][y].m_rowIndex = y;
        }
    }
}

int Level::addTile(std::string path, TILE type)
{
    int id = TextureManager::addTexture(sf::String(path));
    if (id != -1)
        m_tileTextureIds[type] = id;
    return id;
}

void Level::generate()
{
    // Every cell starts as wall except the maze cells (both coordinates odd), which wait
    // to be carved.
    for (int x = 0; x < GridSize; ++x)
    {
        for (int y = 0; y < GridSize; ++y)
        {
            Tile& tile = m_grid[x][y];
            if (x % 2 == 1 && y % 2 == 1)
                tile.m_type = EMPTY;
            else
                setType(tile, WALL_SINGLE);
            tile.m_sprite.setOrigin(HalfCell, HalfCell);
            tile.m_sprite.setPosition(static_cast<float>(CellSize * x),
                                      static_cast<float>(CellSize * y));
        }
    }

    createPath(1, 1);
    createRooms(RoomCount);
    calculateWalls();
    ++m_roomNumber;
    m_batchesStale = true;
}

void Level::reset()
{
    m_roomNumber = 0;
}

void Level::draw(sf::RenderTarget& window)
{
    if (m_batchesStale)
        rebuildBatches();

    if (m_tilesOverlap || cameraOnHalfPixel(window))
    {
        // Pictures that spill into the next cell must be painted in the order of the grid.
        for (int x = 0; x < GridSize; ++x)
        {
            for (int y = 0; y < GridSize; ++y)
                window.draw(m_grid[x][y].m_sprite);
        }
        return;
    }

    // Cells never overlap, so one call per picture paints the same as one call per cell.
    for (const Batch& batch : m_batches)
        window.draw(batch.vertices, sf::RenderStates(batch.texture));
}

bool Level::cameraOnHalfPixel(const sf::RenderTarget& window)
{
    // With the camera exactly half a pixel off the grid, pixel centres fall exactly on the
    // borders between texels, and the software rasteriser breaks that tie one way for a lone
    // sprite and the other way inside a batch. Those frames are drawn cell by cell, so the
    // floor looks the same whichever way it is drawn.
    const sf::View& view = window.getView();
    const sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    return std::abs(corner.x - std::floor(corner.x) - 0.5f) < 1e-3f ||
           std::abs(corner.y - std::floor(corner.y) - 0.5f) < 1e-3f;
}

void Level::setColor(int r, int g, int b, int a)
{
    sf::Color color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b),
                    static_cast<sf::Uint8>(a));
    for (auto& column : m_grid)
    {
        for (Tile& tile : column)
            tile.m_sprite.setColor(color);
    }
    m_batchesStale = true;
}

sf::Vector2u Level::getSize()
{
    return sf::Vector2u(GridSize, GridSize);
}

sf::Vector2f Level::getActualTileLocation(int x, int y)
{
    return m_grid[x][y].m_sprite.getPosition();
}

bool Level::isSolid(int x, int y)
{
    return !isFloor(getTile(x, y));
}

bool Level::isFloor(Tile* tile)
{
    return tile != nullptr && (tile->m_type == FLOOR || tile->m_type == FLOOR_ALT);
}

Tile* Level::getTile(int x, int y)
{
    if (x < 0 || x >= GridSize || y < 0 || y >= GridSize)
        return nullptr;
    return &m_grid[x][y];
}

Tile* Level::getTile(sf::Vector2f position)
{
    // Both steps truncate towards zero, so the whole band from -75 to 25 (exclusive) maps
    // to cell 0 and only -75 and below fall off the grid.
    int x = static_cast<int>(position.x + HalfCell) / CellSize;
    int y = static_cast<int>(position.y + HalfCell) / CellSize;
    return getTile(x, y);
}

sf::Vector2f Level::getRandomSpawnLocation()
{
    // Cell (0, 0) is always wall, so at least one pair of draws is made.
    int x = 0;
    int y = 0;
    while (!isFloor(getTile(x, y)))
    {
        x = std::rand() % GridSize;
        y = std::rand() % GridSize;
    }
    return getActualTileLocation(x, y);
}

int Level::getRoomNumber() const
{
    return m_roomNumber;
}

void Level::resetNodes()
{
    for (auto& column : m_grid)
    {
        for (Tile& tile : column)
        {
            tile.m_parent = nullptr;
            tile.m_hCost = 0;
            tile.m_gCost = 0;
            tile.m_fCost = 0;
        }
    }
}

void Level::createPath(int x, int y)
{
    std::array<sf::Vector2i, 4> directions = {sf::Vector2i(2, 0), sf::Vector2i(0, 2),
                                              sf::Vector2i(-2, 0), sf::Vector2i(0, -2)};

    // Three draws per call: the floor depends on their order.
    for (int i = 1; i < 4; ++i)
    {
        int j = std::rand() % (i + 1);
        if (j != i)
            std::swap(directions[i], directions[j]);
    }

    for (const sf::Vector2i& direction : directions)
    {
        Tile* target = getTile(x + direction.x, y + direction.y);
        if (target == nullptr || target->m_type != EMPTY)
            continue;

        setType(*target, FLOOR);
        setType(m_grid[x + direction.x / 2][y + direction.y / 2], FLOOR);
        createPath(x + direction.x, y + direction.y);
    }
}

void Level::createRooms(int count)
{
    for (int room = 0; room < count; ++room)
    {
        int cornerX = 1 + std::rand() % 19;
        int cornerY = 1 + std::rand() % 19;
        int width = 1 + std::rand() % 4;
        int height = 1 + std::rand() % 4;

        // A room reaches one cell above and left of its corner, and never into the outer
        // ring.
        for (int dx = -1; dx < width; ++dx)
        {
            for (int dy = -1; dy < height; ++dy)
            {
                int x = cornerX + dx;
                int y = cornerY + dy;
                if (x >= 1 && x <= GridSize - 2 && y >= 1 && y <= GridSize - 2)
                    setType(m_grid[x][y], FLOOR);
            }
        }
    }
}

void Level::calculateWalls()
{
    // Only FLOOR is open: every other kind joins the walls around it. Cells outside the grid
    // are open, so the outer ring is drawn as a closed frame.
    auto isWall = [this](int x, int y) { return m_grid[x][y].m_type != FLOOR; };

    for (int x = 0; x < GridSize; ++x)
    {
        for (int y = 0; y < GridSize; ++y)
        {
            if (m_grid[x][y].m_type == FLOOR)
                continue;

            int mask = 0;
            if (x > 0 && isWall(x - 1, y))
                mask += 8;
            if (y < GridSize - 1 && isWall(x, y + 1))
                mask += 4;
            if (x < GridSize - 1 && isWall(x + 1, y))
                mask += 2;
            if (y > 0 && isWall(x, y - 1))
                mask += 1;
            setType(m_grid[x][y], static_cast<TILE>(mask));
        }
    }
    m_batchesStale = true;
}

void Level::setType(Tile& tile, TILE type)
{
    tile.m_type = type;
    const int id = m_tileTextureIds[type];
    if (id != -1)
    {
        tile.m_sprite.setTexture(TextureManager::getTexture(id), false);
        return;
    }

    // A kind without a picture shows nothing. Its cells never ask the registry for a texture,
    // so a grid without pictures is generated without a display.
    sf::Sprite bare;
    bare.setOrigin(tile.m_sprite.getOrigin());
    bare.setPosition(tile.m_sprite.getPosition());
    bare.setColor(tile.m_sprite.getColor());
    tile.m_sprite = bare;
}

void Level::rebuildBatches()
{
    for (Batch& batch : m_batches)
        batch.vertices.clear();
    m_tilesOverlap = false;

    for (auto& column : m_grid)
    {
        for (Tile& tile : column)
        {
            const sf::Sprite& sprite = tile.m_sprite;
            const sf::Texture* texture = sprite.getTexture();
            // A sprite without a picture draws nothing.
            if (texture == nullptr)
                continue;

            sf::FloatRect bounds = sprite.getGlobalBounds();
            if (bounds.width > CellSize || bounds.height > CellSize)
                m_tilesOverlap = true;

            Batch* batch = nullptr;
            for (Batch& candidate : m_batches)
            {
                if (candidate.texture == texture)
                    batch = &candidate;
            }
            if (batch == nullptr)
            {
                m_batches.push_back(Batch{texture, sf::VertexArray(sf::TriangleStrip)});
                batch = &m_batches.back();
            }

            // The sprite's own four-corner strip, joined to the previous cell's strip by two
            // repeated corners that draw nothing. Every cell starts at an even place in the
            // strip, so its two triangles are rasterised exactly as the sprite's are.
            sf::IntRect rect = sprite.getTextureRect();
            float width = static_cast<float>(std::abs(rect.width));
            float height = static_cast<float>(std::abs(rect.height));
            float left = static_cast<float>(rect.left);
            float top = static_cast<float>(rect.top);
            float right = left + static_cast<float>(rect.width);
            float bottom = top + static_cast<float>(rect.height);
            const sf::Transform& transform = sprite.getTransform();
            sf::Color color = sprite.getColor();

            sf::VertexArray& strip = batch->vertices;
            sf::Vertex first(transform.transformPoint(0.f, 0.f), color, sf::Vector2f(left, top));
            if (strip.getVertexCount() > 0)
            {
                strip.append(strip[strip.getVertexCount() - 1]);
                strip.append(first);
            }
            strip.append(first);
            strip.append(sf::Vertex(transform.transformPoint(0.f, height), color,
                                    sf::Vector2f(left, bottom)));
            strip.append(
                sf::Vertex(transform.transformPoint(width, 0.f), color, sf::Vector2f(right, top)));
            strip.append(sf::Vertex(transform.transformPoint(width, height), color,
                                    sf::Vector2f(right, bottom)));
        }
    }
    m_batchesStale = false;
}
