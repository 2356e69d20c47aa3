#ifndef CAVERNWRIGHT_TEXTUREMANAGER_H
#define CAVERNWRIGHT_TEXTUREMANAGER_H

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/String.hpp>

#include <map>
#include <memory>
#include <utility>

// The process-wide picture registry: every image file is loaded once and handed out by id.
//
// Lifetimes: the registry owns every texture it hands out. A reference from getTexture(id)
// stays valid until removeTexture(id) is called or the program exits, whichever comes first;
// a sprite that shows it must not be drawn after that (the game never removes a texture, so
// its sprites may keep their pictures for the whole run). The empty texture given for unknown
// ids lives until the program exits.
//
// Nothing here touches the graphics system before addTexture is first called or an unknown
// id is first asked for, so a program that never shows a picture needs no display.
class TextureManager
{
public:
    TextureManager() {}

    // Registers the picture at path and returns its id, or -1 when the file cannot be loaded.
    // A path registered before returns its id without reading the file again. Ids count 1, 2,
    // 3... over the whole run; a failed load uses up a number too, and ids are never reused.
    static int addTexture(sf::String path);

    // Releases the texture registered under id; an unknown id changes nothing. No sprite may
    // show that texture afterwards.
    static void removeTexture(int id);

    // Returns the texture registered under id. An unknown id (such as the -1 of a failed
    // load, or a removed one) returns one empty texture of 0 by 0 pixels, so a picture that
    // failed to load never stops the game.
    static sf::Texture& getTexture(int id);

private:
    // The empty texture, made on first use: a texture needs the graphics system, which must
    // not be reached while static objects are being built.
    static sf::Texture& missingTexture();

    static std::map<sf::String, std::pair<int, std::unique_ptr<sf::Texture>>> m_textures;
    static int m_currentId;
    static std::unique_ptr<sf::Texture> m_missing;
};

#endif
