/*
 * Holds a picture as one row-major vector of colours and gives the painters their drawing steps.
 * get answers transparent outside the picture and set ignores such pixels, so the other methods
 * can run over the edge without checks of their own. Pictures are built in layers: draw and paste
 * leave what lies under transparent pixels, and outline works on what has been drawn so far, so
 * the order of calls shapes the result.
 */
#include "Canvas.h"

#include <SFML/Graphics/Image.hpp>

namespace fs = std::filesystem;

Canvas::Canvas(int width, int height, sf::Color fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height), fill)
{
}

sf::Color Canvas::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return sf::Color::Transparent;
    return m_pixels[static_cast<std::size_t>(y * m_width + x)];
}

void Canvas::set(int x, int y, sf::Color colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<std::size_t>(y * m_width + x)] = colour;
}

// Weights both colours by alpha, with 127 added so that the division rounds to nearest: 200 at
// alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150. The alphas add up too: 90 over an
// opaque pixel stays at 255.
void Canvas::blend(int x, int y, sf::Color colour)
{
    sf::Color under = get(x, y);
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    int a = colour.a;
    auto mix = [a](int top, int bottom)
    { return static_cast<sf::Uint8>((top * a + bottom * (255 - a) + 127) / 255); };
    int outAlpha = a + under.a * (255 - a) / 255;
    set(x, y,
        sf::Color(mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
                  static_cast<sf::Uint8>(outAlpha)));
}

void Canvas::fillRect(int x, int y, int w, int h, sf::Color colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, colour);
}

void Canvas::draw(const ArtBook& book, const Grid& grid, int x, int y, bool mirror,
                  const ColourMap& map, int scale)
{
    for (int gy = 0; gy < grid.height(); ++gy)
        for (int gx = 0; gx < grid.width(); ++gx)
        {
            // Mirroring changes only the column that is read; the target position stays the same.
            char key = grid.at(mirror ? grid.width() - 1 - gx : gx, gy);
            auto mapped = map.find(key);
            if (mapped != map.end())
                key = mapped->second;
            // Tested after the mapping, so a map can make a place holder transparent by sending it
            // to '.'.
            if (key == '.')
                continue;
            sf::Color colour = book.colour(key);
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    set(x + gx * scale + sx, y + gy * scale + sy, colour);
        }
}

void Canvas::outline(sf::Color colour)
{
    // The rim is collected first and painted afterwards. Painting during the scan would turn fresh
    // rim pixels into neighbours of the next ones and smear the colour across the picture.
    std::vector<bool> rim(m_pixels.size(), false);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            // Pixels with any alpha are left alone, and only neighbours above 128 start a rim. The
            // rim cannot leave the canvas, so a figure touching the edge has none on that side.
            if (get(x, y).a != 0)
                continue;
            rim[static_cast<std::size_t>(y * m_width + x)] =
                get(x - 1, y).a > 128 || get(x + 1, y).a > 128 || get(x, y - 1).a > 128 ||
                get(x, y + 1).a > 128;
        }
    for (std::size_t i = 0; i < rim.size(); ++i)
        if (rim[i])
            m_pixels[i] = colour;
}

void Canvas::paste(const Canvas& other, int x, int y)
{
    for (int j = 0; j < other.m_height; ++j)
        for (int i = 0; i < other.m_width; ++i)
        {
            sf::Color c = other.get(i, j);
            if (c.a == 255)
                set(x + i, y + j, c);
            else if (c.a != 0)
                blend(x + i, y + j, c);
        }
}

Canvas Canvas::mirrored() const
{
    Canvas result(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            result.set(m_width - 1 - x, y, get(x, y));
    return result;
}

Canvas Canvas::scaled(int factor) const
{
    Canvas result(m_width * factor, m_height * factor);
    // Each source pixel becomes a factor by factor block: with factor 3, target columns 0 to 2 all
    // read column 0.
    for (int y = 0; y < result.m_height; ++y)
        for (int x = 0; x < result.m_width; ++x)
            result.set(x, y, get(x / factor, y / factor));
    return result;
}

void Canvas::save(const fs::path& path) const
{
    fs::create_directories(path.parent_path());
    sf::Image image;
    // sf::Color stores r, g, b and a as four bytes in that order, which is the layout create
    // expects, so the vector can be passed as it is.
    image.create(static_cast<unsigned>(m_width), static_cast<unsigned>(m_height),
                 reinterpret_cast<const sf::Uint8*>(m_pixels.data()));
    fs::path temporary = path;
    // SFML picks the file format by extension, so the temporary name must end in .png as well.
    temporary += ".tmp.png";
    if (!image.saveToFile(temporary.string()))
        throw ArtError(path.string() + ": cannot be written");
    fs::rename(temporary, path);
}
