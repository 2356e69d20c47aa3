#ifndef CAVERNWRIGHT_TEMPPICTURE_H
#define CAVERNWRIGHT_TEMPPICTURE_H

#include <SFML/Graphics/Image.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A picture file that belongs to one test and is removed when the test ends. Each one has a
// name never used before in the run, so the texture registry, which remembers every path it
// has loaded, meets it for the first time however many tests ran before.
class TempPicture
{
public:
    TempPicture()
    {
        static int count = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  ("cavernwright-" + std::to_string(getpid()) + "-" + std::to_string(++count) +
                   ".png"))
                     .string();
    }

    // A picture of width by height pixels of one colour.
    TempPicture(unsigned width, unsigned height, sf::Color colour = sf::Color::White)
        : TempPicture()
    {
        writePicture(width, height, colour);
    }

    ~TempPicture() { std::remove(m_path.c_str()); }

    TempPicture(const TempPicture&) = delete;
    TempPicture& operator=(const TempPicture&) = delete;

    const std::string& path() const { return m_path; }

    // Writes a valid picture of width by height pixels of one colour.
    bool writePicture(unsigned width, unsigned height, sf::Color colour = sf::Color::White)
    {
        sf::Image image;
        image.create(width, height, colour);
        return write(image);
    }

    // Writes image as the picture.
    bool write(const sf::Image& image) { return image.saveToFile(m_path); }

    // Writes bytes that start like a PNG file but are no picture.
    void writeGarbage()
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << "\x89PNG this is not a picture at all";
    }

private:
    std::string m_path;
};

#endif
