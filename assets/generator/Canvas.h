// A picture being composed: plain RGBA pixels, written out as PNG.
#ifndef CAVERNWRIGHT_ASSETS_CANVAS_H
#define CAVERNWRIGHT_ASSETS_CANVAS_H

#include "ArtBook.h"

#include <SFML/Graphics/Color.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Maps the place-holder characters of a shared grid (a class's colours) to palette keys.
using ColourMap = std::map<char, char>;

class Canvas
{
public:
    Canvas(int width, int height, sf::Color fill = sf::Color::Transparent);

    int width() const { return m_width; }
    int height() const { return m_height; }

    sf::Color get(int x, int y) const;
    // Sets one pixel; pixels outside the canvas are ignored, so parts may hang over the edge.
    void set(int x, int y, sf::Color colour);
    // Blends colour over the pixel with the colour's alpha.
    void blend(int x, int y, sf::Color colour);
    void fillRect(int x, int y, int w, int h, sf::Color colour);

    // Draws a grid with its top-left at (x, y), every grid pixel scale by scale pixels.
    // mirror flips it left to right; map turns place holders into palette keys first.
    void draw(const ArtBook& book, const Grid& grid, int x, int y, bool mirror = false,
              const ColourMap& map = {}, int scale = 1);

    // Paints every transparent pixel that touches an opaque one (4-neighbourhood) with colour:
    // the one-pixel dark rim that keeps sprites readable on any floor.
    void outline(sf::Color colour);

    // Copies other into this canvas with its top-left at (x, y); transparent pixels are skipped.
    void paste(const Canvas& other, int x, int y);
    Canvas mirrored() const;
    Canvas scaled(int factor) const;

    // Writes the PNG beside the target and renames it into place, so that a game or test
    // reading the tree at the same time never sees half a file.
    void save(const std::filesystem::path& path) const;

private:
    int m_width;
    int m_height;
    std::vector<sf::Color> m_pixels;
};

#endif
