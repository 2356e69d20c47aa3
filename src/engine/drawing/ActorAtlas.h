#ifndef CAVERNWRIGHT_ACTORATLAS_H
#define CAVERNWRIGHT_ACTORATLAS_H

#include "PictureMask.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <unordered_map>

// One texture holding copies of the actors' pictures (the walking and standing strips of the
// hero and the enemies, the shots), so that many actors can be drawn with one call. Each
// picture is copied in once, the first time it is asked for, with a one-texel border that
// repeats its edge texels, so that a frame sampled right at a picture's edge shows what the
// picture alone shows there. The pictures must not change after they are copied, as the
// registry's never do.
class ActorAtlas
{
public:
    // Where a picture lies in the atlas.
    struct Place
    {
        // The atlas texel of the picture's top-left texel.
        sf::Vector2i corner;
        // Which texels of the picture show and which are opaque.
        const PictureMask* mask;
    };

    ActorAtlas();

    // Finds where picture lies in the atlas, copying the picture in the first time. Null for a
    // picture the atlas does not hold: an empty one (of a file that did not load), a smoothed,
    // repeated or sRGB one (sampled differently), or one too large for it.
    const Place* place(const sf::Texture& picture);

    // The texture the held pictures are drawn from.
    const sf::Texture& getTexture() const;

private:
    // Where a picture went, and which texture it was copied from: a texture object that gets
    // another picture, or is sampled another way, is looked at again.
    struct Entry
    {
        bool held = false;
        Place place{sf::Vector2i(), nullptr};
        unsigned int handle = 0;
        sf::Vector2u size;
        bool smooth = false;
        bool repeated = false;
        PictureMask mask;
    };

    // Whether entry still describes picture.
    static bool isCurrent(const Entry& entry, const sf::Texture& picture);

    // Copies picture into the next free place of the shelves, growing the atlas if needed;
    // false if it cannot be held.
    bool copyIn(const sf::Texture& picture, Entry& entry);

    // Makes the atlas at least height texels high, keeping what it holds; false if the
    // graphics driver cannot hold a texture that high.
    bool growTo(unsigned int height);

    sf::Image m_image;
    sf::Texture m_texture;
    std::unordered_map<const sf::Texture*, Entry> m_entries;
    // The last picture asked for, since actors of one kind tend to follow each other.
    const sf::Texture* m_lastPicture;
    const Entry* m_lastEntry;
    // The shelf being filled: its top row, its height so far, and its first free column.
    unsigned int m_shelfTop;
    unsigned int m_shelfHeight;
    unsigned int m_shelfEnd;
};

#endif
