/*
 * Packs pictures into one texture, kept twice: m_image in memory and m_texture for drawing. place
 * looks a picture up by its address and, if no entry fits it, has copyIn frame it, write it to
 * both copies and note its corner and mask. growTo rebuilds the texture from m_image, so whatever
 * is written to one must be written to the other.
 */
#include "ActorAtlas.h"

#include <algorithm>

namespace
{
// Wide enough for two strips of eight frames side by side on a shelf.
constexpr unsigned int AtlasWidth = 512;
constexpr unsigned int FirstHeight = 512;

// The border around every picture, in texels.
constexpr unsigned int Border = 1;

// The picture with a border that repeats its edge texels, as a lone picture is sampled
// beyond its edge (clamped to it).
sf::Image withBorder(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    sf::Image framed;
    framed.create(size.x + 2 * Border, size.y + 2 * Border);
    for (unsigned int y = 0; y < size.y + 2 * Border; ++y)
    {
        // Taking the maximum first keeps the unsigned subtraction from wrapping at y = 0. For a
        // picture 4 high, y = 0 to 5 reads rows 0, 0, 1, 2, 3, 3.
        const unsigned int fromY = std::min(std::max(y, Border) - Border, size.y - 1);
        for (unsigned int x = 0; x < size.x + 2 * Border; ++x)
        {
            const unsigned int fromX = std::min(std::max(x, Border) - Border, size.x - 1);
            framed.setPixel(x, y, picture.getPixel(fromX, fromY));
        }
    }
    return framed;
}
} // namespace

ActorAtlas::ActorAtlas()
    : m_lastPicture(nullptr), m_lastEntry(nullptr), m_shelfTop(0), m_shelfHeight(0), m_shelfEnd(0)
{
}

const ActorAtlas::Place* ActorAtlas::place(const sf::Texture& picture)
{
    // m_lastEntry is null only while m_lastPicture is, so the first test guards the second. The
    // map never moves its elements, so the pointer outlasts later insertions.
    if (&picture != m_lastPicture || !isCurrent(*m_lastEntry, picture))
    {
        auto found = m_entries.find(&picture);
        if (found == m_entries.end() || !isCurrent(found->second, picture))
        {
            // The entry goes into the map before copyIn runs, because its place will point at its
            // own mask. A refused picture keeps its entry too, with held false, and is not tried
            // again until it changes.
            found = m_entries.insert_or_assign(&picture, Entry()).first;
            Entry& entry = found->second;
            entry.handle = picture.getNativeHandle();
            entry.size = picture.getSize();
            entry.smooth = picture.isSmooth();
            entry.repeated = picture.isRepeated();
            entry.held = copyIn(picture, entry);
        }
        m_lastPicture = &picture;
        m_lastEntry = &found->second;
    }
    return m_lastEntry->held ? &m_lastEntry->place : nullptr;
}

const sf::Texture& ActorAtlas::getTexture() const
{
    return m_texture;
}

bool ActorAtlas::isCurrent(const Entry& entry, const sf::Texture& picture)
{
    return entry.handle == picture.getNativeHandle() && entry.size == picture.getSize() &&
           entry.smooth == picture.isSmooth() && entry.repeated == picture.isRepeated();
}

bool ActorAtlas::copyIn(const sf::Texture& picture, Entry& entry)
{
    const sf::Vector2u size = picture.getSize();
    if (size.x == 0 || size.y == 0 || picture.getNativeHandle() == 0 || picture.isSmooth() ||
        picture.isRepeated() || picture.isSrgb())
        return false;

    const unsigned int width = size.x + 2 * Border;
    const unsigned int height = size.y + 2 * Border;
    if (width > AtlasWidth)
        return false;

    // Shelves: pictures side by side on a row as high as its highest picture.
    if (m_shelfEnd + width > AtlasWidth)
    {
        m_shelfTop += m_shelfHeight;
        m_shelfHeight = 0;
        m_shelfEnd = 0;
    }
    if (!growTo(m_shelfTop + height))
        return false;

    const sf::Image copy = picture.copyToImage();
    const sf::Image framed = withBorder(copy);
    m_image.copy(framed, m_shelfEnd, m_shelfTop);
    m_texture.update(framed, m_shelfEnd, m_shelfTop);
    entry.mask = PictureMask(copy);
    entry.place.corner =
        sf::Vector2i(static_cast<int>(m_shelfEnd + Border), static_cast<int>(m_shelfTop + Border));
    entry.place.mask = &entry.mask;

    m_shelfEnd += width;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

bool ActorAtlas::growTo(unsigned int height)
{
    unsigned int current = m_image.getSize().y;
    if (height <= current)
        return true;

    unsigned int grown = std::max(current, FirstHeight);
    while (grown < height)
        grown *= 2;
    if (grown > sf::Texture::getMaximumSize())
        return false;

    // Old rows go back to the same coordinates and the width never changes, so corners already
    // handed out stay valid.
    sf::Image image;
    image.create(AtlasWidth, grown, sf::Color::Transparent);
    if (current > 0)
        image.copy(m_image, 0, 0);
    if (!m_texture.loadFromImage(image))
        return false;
    // Replaced only after the upload succeeded, as its height tells the next call how far the
    // atlas reaches.
    m_image = image;
    return true;
}
