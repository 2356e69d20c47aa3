// Draws lines of text the way the game draws its game-over screen, so that a test can compare
// the game's screenshot with the picture of the text it expects:
//   textshot <font> <output.png> <size> <x> <y> <text> [<size> <x> <y> <text> ...]
// Each text (UTF-8, as the game's texts are) is white, of the given character size, with its
// origin at the centre of its bounds and placed at (x, y) of a 500 x 500 picture cleared to
// the menu colour.

#include <SFML/Graphics.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 7 || (argc - 3) % 4 != 0)
    {
        std::fprintf(stderr, "usage: textshot <font> <output.png> <size> <x> <y> <text> ...\n");
        return 2;
    }
    sf::Font font;
    if (!font.loadFromFile(argv[1]))
        return 1;
    sf::RenderTexture picture;
    if (!picture.create(500, 500))
        return 1;
    picture.clear(sf::Color(49, 47, 44, 255));
    for (int i = 3; i + 3 < argc; i += 4)
    {
        sf::Text text;
        text.setFont(font);
        text.setFillColor(sf::Color::White);
        text.setCharacterSize(static_cast<unsigned int>(std::atoi(argv[i])));
        const std::string words = argv[i + 3];
        text.setString(sf::String::fromUtf8(words.begin(), words.end()));
        sf::FloatRect bounds = text.getLocalBounds();
        text.setOrigin(bounds.left + bounds.width / 2, bounds.top + bounds.height / 2);
        text.setPosition(std::strtof(argv[i + 1], nullptr), std::strtof(argv[i + 2], nullptr));
        picture.draw(text);
    }
    picture.display();
    return picture.getTexture().copyToImage().saveToFile(argv[2]) ? 0 : 1;
}
