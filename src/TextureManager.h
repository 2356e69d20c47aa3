#ifndef CAVERNWRIGHT_TEXTUREMANAGER_H
#define CAVERNWRIGHT_TEXTUREMANAGER_H

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/String.hpp>

#include <map>
#include <memory>
#include <utility>

// The process-wide picture registry: every image file is loaded once and handed out by id.
// Textures live until the program exits, so references from getTexture stay valid.
class TextureManager
{
public:
    TextureManager() {}

    // Registers the picture at path and returns its id, or -1 when the file cannot be loaded.
    // A path registered before returns its id without reading the file again.
    static int addTexture(sf::String path);

    // Releases the texture registered under id; an unknown id changes nothing.
    static void removeTexture(int id);

    // Returns the texture registered under id. An unknown id (such as the -1 of a failed
    // load) returns one empty texture, so a missing picture draws nothing.
    static sf::Texture& getTexture(int id);

private:
    static std::map<sf::String, std::pair<int, std::unique_ptr<sf::Texture>>> m_textures;
    static int m_currentId;
};

#endif
