// Reference frame loops to set the game's CPU use against, in a window like the game's
// (500 x 500, 60 frames per second):
//   refloop empty   [seconds [scale]]   only clears and shows the frame
//   refloop batched [seconds [scale]]   also draws a 21 x 21 floor of 50 x 50 tiles as one vertex
//                                       array
//   refloop sprites [seconds [scale]]   draws the same floor as 441 separate sprites
//   refloop window  [seconds [scale]]   an empty window: makes nothing, clears the frame to the
//                                       colour of the game's menu and shows it; the launch to
//                                       its first frame is what the game's start is set against
// Without seconds (or with 0) it runs until its window is closed. With a scale k (1 to 8) the
// window is 500k x 500k and shows the same 500 x 500 view, as the game's window at scale k.
// At the end it prints the frames shown.

#include <SFML/Graphics.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

const int GridSize = 21;
const float CellSize = 50.f;

// A 50 x 50 picture with some structure, so that texturing does real work; variant tints it,
// as the floor's eighteen kinds of tile differ.
sf::Texture makeTileTexture(int variant = 0)
{
    sf::Image image;
    image.create(50, 50);
    for (unsigned int y = 0; y < 50; ++y)
        for (unsigned int x = 0; x < 50; ++x)
        {
            sf::Uint8 shade =
                static_cast<sf::Uint8>(60 + ((x / 5 + y / 5) % 2) * 30 + (x ^ y) % 16);
            image.setPixel(x, y,
                           sf::Color(shade, static_cast<sf::Uint8>(shade + variant * 5),
                                     static_cast<sf::Uint8>(shade + 10)));
        }
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

// Cell (x, y) is centred on (50x, 50y), as on the game's floor.
sf::Vector2f cellCorner(int x, int y)
{
    return {x * CellSize - CellSize / 2, y * CellSize - CellSize / 2};
}

sf::VertexArray makeFloorBatch()
{
    sf::VertexArray floor(sf::Quads);
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
        {
            sf::Vector2f corner = cellCorner(x, y);
            floor.append(sf::Vertex(corner, sf::Vector2f(0, 0)));
            floor.append(sf::Vertex(corner + sf::Vector2f(CellSize, 0), sf::Vector2f(50, 0)));
            floor.append(
                sf::Vertex(corner + sf::Vector2f(CellSize, CellSize), sf::Vector2f(50, 50)));
            floor.append(sf::Vertex(corner + sf::Vector2f(0, CellSize), sf::Vector2f(0, 50)));
        }
    return floor;
}

// One sprite per cell, each with the picture of its kind, as a floor drawn tile by tile.
std::vector<sf::Sprite> makeFloorSprites(const std::vector<sf::Texture>& textures)
{
    std::vector<sf::Sprite> floor;
    for (int y = 0; y < GridSize; ++y)
        for (int x = 0; x < GridSize; ++x)
        {
            sf::Sprite sprite(textures[static_cast<std::size_t>(x * 7 + y * 3) % textures.size()]);
            sprite.setPosition(cellCorner(x, y));
            floor.push_back(sprite);
        }
    return floor;
}

} // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "empty" && mode != "batched" && mode != "sprites" && mode != "window")
    {
        std::fprintf(stderr, "usage: refloop empty|batched|sprites|window [seconds [scale]]\n");
        return 2;
    }
    float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 0.f;
    long scale = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1;
    if (scale < 1 || scale > 8)
    {
        std::fprintf(stderr, "refloop: the scale is a whole number from 1 to 8\n");
        return 2;
    }
    const unsigned int side = static_cast<unsigned int>(500 * scale);

    sf::RenderWindow window(sf::VideoMode(side, side, 32), "refloop " + mode, sf::Style::Close);
    window.setFramerateLimit(60);
    // The camera of a hero in the middle of the floor.
    window.setView(sf::View(sf::Vector2f(500, 500), sf::Vector2f(500, 500)));

    const bool emptyWindow = mode == "window";
    sf::Texture texture;
    sf::VertexArray batch;
    std::vector<sf::Texture> kinds;
    std::vector<sf::Sprite> sprites;
    if (!emptyWindow)
    {
        texture = makeTileTexture();
        batch = makeFloorBatch();
        for (int variant = 0; variant < 18; ++variant)
            kinds.push_back(makeTileTexture(variant));
        sprites = makeFloorSprites(kinds);
    }

    sf::Clock clock;
    unsigned long frames = 0;
    while (window.isOpen())
    {
        sf::Event event;
        while (window.pollEvent(event))
            if (event.type == sf::Event::Closed)
                window.close();
        if (seconds > 0 && clock.getElapsedTime().asSeconds() >= seconds)
            window.close();
        if (!window.isOpen())
            break;

        // The game's menu backdrop, which the launch measurement waits for.
        window.clear(emptyWindow ? sf::Color(0x31, 0x2f, 0x2c) : sf::Color::Black);
        if (mode == "batched")
            window.draw(batch, &texture);
        else if (mode == "sprites")
            for (const sf::Sprite& sprite : sprites)
                window.draw(sprite);
        window.display();
        ++frames;
    }
    std::printf("%s: %lu frames in %.2f s\n", mode.c_str(), frames,
                clock.getElapsedTime().asSeconds());
    return 0;
}
