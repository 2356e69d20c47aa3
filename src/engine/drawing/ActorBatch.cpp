#include "ActorBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// How close to half-way between two pixels a corner must be for the rasteriser's tie to
// matter, in pixels. Far wider than the rounding of the positions on the way to the screen,
// yet rare enough in play to cost a handful of calls.
constexpr double HalfPixelTolerance = 1e-3;

// How far from half-way between two pixels a corner must be for the pixels it covers to be
// known: the rasteriser snaps corners to 1/256 of a pixel, so a corner closer than that to
// half-way may cover one row or column less than its exact place says.
constexpr double SnappedCornerTolerance = 1.0 / 128.0;

// How far outside the camera's rectangle an actor must lie to be left out, in world pixels.
constexpr float OffScreenMargin = 2.f;

bool nearHalfPixel(double position, double tolerance)
{
    return std::abs(position - std::floor(position) - 0.5) < tolerance;
}

bool turnedByQuarters(const sf::Sprite& sprite)
{
    const float rotation = sprite.getRotation();
    return sprite.getScale() == sf::Vector2f(1.f, 1.f) &&
           (rotation == 0.f || rotation == 90.f || rotation == 180.f || rotation == 270.f);
}

// Whether the frame rectangle lies inside the picture; outside it a lone sprite is sampled from
// the picture's clamped edge and a batched one from the atlas around it.
bool showsOnlyItsPicture(const sf::IntRect& rect, sf::Vector2u size)
{
    const int left = std::min(rect.left, rect.left + rect.width);
    const int right = std::max(rect.left, rect.left + rect.width);
    const int top = std::min(rect.top, rect.top + rect.height);
    const int bottom = std::max(rect.top, rect.top + rect.height);
    return left >= 0 && top >= 0 && right <= static_cast<int>(size.x) &&
           bottom <= static_cast<int>(size.y);
}

int lowestBit(std::uint64_t bits)
{
    return __builtin_ctzll(bits);
}

int highestBit(std::uint64_t bits)
{
    return 63 - __builtin_clzll(bits);
}
} // namespace

ActorBatch::ActorBatch()
    : m_atlas(), m_cover(), m_sprites(), m_items(), m_vertices(sf::Triangles), m_drawCalls(0),
      m_hiddenActors(0)
{
}

void ActorBatch::addAnimated(Object& actor, float dt)
{
    actor.animate(dt);
    m_sprites.push_back(&actor.getSprite());
}

void ActorBatch::addStill(const Object& actor)
{
    m_sprites.push_back(&actor.getSprite());
}

void ActorBatch::draw(sf::RenderTarget& target)
{
    m_drawCalls = 0;
    m_hiddenActors = 0;
    m_vertexCount = 0;
    m_drawnTexels = 0;
    const sf::View& view = target.getView();

    if (!cameraIsOneToOne(target))
    {
        // A zoomed or turned camera: the ties are not worth predicting, as the game never
        // shows one.
        for (const sf::Sprite* sprite : m_sprites)
        {
            target.draw(*sprite, sf::RenderStates::Default);
            countAlone(*sprite);
        }
        m_sprites.clear();
        return;
    }

    const sf::Vector2f cameraCorner = view.getCenter() - view.getSize() / 2.f;
    const sf::FloatRect seen(cameraCorner.x - OffScreenMargin, cameraCorner.y - OffScreenMargin,
                             view.getSize().x + 2 * OffScreenMargin,
                             view.getSize().y + 2 * OffScreenMargin);
    m_items.resize(m_sprites.size());
    for (std::size_t i = 0; i < m_sprites.size(); ++i)
    {
        m_items[i].sprite = m_sprites[i];
        chooseWay(m_items[i], cameraCorner, seen);
    }
    if (m_trimming)
        trimCoveredParts(sf::Vector2u(static_cast<unsigned int>(view.getSize().x),
                                      static_cast<unsigned int>(view.getSize().y)));

    for (const Item& item : m_items)
    {
        if (item.way == Way::Batched)
        {
            appendPart(item);
        }
        else if (item.way == Way::Alone)
        {
            // After everything added before it and before everything added after it.
            flush(target);
            target.draw(*item.sprite, sf::RenderStates::Default);
            countAlone(*item.sprite);
        }
        else
        {
            ++m_hiddenActors;
        }
    }
    flush(target);
    m_sprites.clear();
}

std::size_t ActorBatch::getDrawCalls() const
{
    return m_drawCalls;
}

std::size_t ActorBatch::getHiddenActors() const
{
    return m_hiddenActors;
}

void ActorBatch::chooseWay(Item& item, sf::Vector2f cameraCorner, const sf::FloatRect& seen)
{
    const sf::Sprite& sprite = *item.sprite;
    item.place = nullptr;
    item.onPixels = false;

    // Nothing of an actor off the screen, or without a picture, can show.
    if (sprite.getTexture() == nullptr || !sprite.getGlobalBounds().intersects(seen))
    {
        item.way = Way::Hidden;
        return;
    }

    item.way = Way::Alone;
    const sf::Texture& picture = *sprite.getTexture();
    const sf::IntRect rect = sprite.getTextureRect();
    if (!turnedByQuarters(sprite) || !showsOnlyItsPicture(rect, picture.getSize()))
        return;

    const sf::Vector2f first = sprite.getTransform().transformPoint(0.f, 0.f);
    const double screenX = static_cast<double>(first.x) - static_cast<double>(cameraCorner.x);
    const double screenY = static_cast<double>(first.y) - static_cast<double>(cameraCorner.y);
    if (nearHalfPixel(screenX, HalfPixelTolerance) || nearHalfPixel(screenY, HalfPixelTolerance))
        return;

    item.place = m_atlas.place(picture);
    if (item.place == nullptr)
        return;

    item.way = Way::Batched;
    item.part = sf::IntRect(0, 0, std::abs(rect.width), std::abs(rect.height));
    // Away from the ties, the first pixel whose centre the frame covers shows its first texel.
    item.onPixels = sprite.getRotation() == 0.f && rect.width > 0 && rect.height > 0 &&
                    rect.width <= static_cast<int>(PictureMask::MaxWidth) &&
                    sprite.getColor().a == 255 && !nearHalfPixel(screenX, SnappedCornerTolerance) &&
                    !nearHalfPixel(screenY, SnappedCornerTolerance);
    item.pixel = sf::Vector2i(static_cast<int>(std::ceil(screenX - 0.5)),
                              static_cast<int>(std::ceil(screenY - 0.5)));
}

void ActorBatch::trimCoveredParts(sf::Vector2u screen)
{
    m_cover.reset(screen);
    for (auto item = m_items.rbegin(); item != m_items.rend(); ++item)
    {
        if (item->way != Way::Batched || !item->onPixels)
            continue;

        const sf::IntRect rect = item->sprite->getTextureRect();
        const PictureMask& mask = *item->place->mask;
        const unsigned int left = static_cast<unsigned int>(rect.left);
        const unsigned int top = static_cast<unsigned int>(rect.top);
        const unsigned int width = static_cast<unsigned int>(rect.width);

        // The rows and columns of the frame where a shown texel is not painted over later.
        std::uint64_t openColumns = 0;
        int firstOpenRow = -1;
        int lastOpenRow = -1;
        for (int row = 0; row < rect.height; ++row)
        {
            const std::uint64_t shown =
                mask.shown(top + static_cast<unsigned int>(row), left, width);
            if (shown == 0)
                continue;
            const std::uint64_t open =
                shown & ~m_cover.covered(item->pixel.x, item->pixel.y + row, width);
            if (open == 0)
                continue;
            openColumns |= open;
            if (firstOpenRow < 0)
                firstOpenRow = row;
            lastOpenRow = row;
        }
        if (firstOpenRow < 0)
        {
            item->way = Way::Hidden;
            continue;
        }
        item->part = sf::IntRect(lowestBit(openColumns), firstOpenRow,
                                 highestBit(openColumns) - lowestBit(openColumns) + 1,
                                 lastOpenRow - firstOpenRow + 1);

        // Its opaque texels hide whatever earlier actors put there, drawn or not: those left
        // out here are painted over later anyway.
        for (int row = 0; row < rect.height; ++row)
            m_cover.cover(item->pixel.x, item->pixel.y + row,
                          mask.solid(top + static_cast<unsigned int>(row), left, width));
    }
}

void ActorBatch::appendPart(const Item& item)
{
    // The corners and texture coordinates the sprite gives its own vertices, narrowed to the
    // part that shows and moved to the picture's place in the atlas. A flipped frame is always
    // drawn whole.
    const sf::Sprite& sprite = *item.sprite;
    const sf::IntRect rect = sprite.getTextureRect();
    const sf::Transform& transform = sprite.getTransform();
    const sf::Color color = sprite.getColor();
    const int stepX = rect.width < 0 ? -1 : 1;
    const int stepY = rect.height < 0 ? -1 : 1;
    const int atlasLeft = rect.left + item.place->corner.x;
    const int atlasTop = rect.top + item.place->corner.y;

    auto corner = [&](int x, int y)
    {
        return sf::Vertex(transform.transformPoint(static_cast<float>(x), static_cast<float>(y)),
                          color,
                          sf::Vector2f(static_cast<float>(atlasLeft + stepX * x),
                                       static_cast<float>(atlasTop + stepY * y)));
    };
    const int left = item.part.left;
    const int top = item.part.top;
    const int right = left + item.part.width;
    const int bottom = top + item.part.height;
    const sf::Vertex topLeft = corner(left, top);
    const sf::Vertex bottomLeft = corner(left, bottom);
    const sf::Vertex topRight = corner(right, top);
    const sf::Vertex bottomRight = corner(right, bottom);

    m_drawnTexels += static_cast<std::size_t>(item.part.width) *
                     static_cast<std::size_t>(item.part.height);
    // The two triangles of the sprite's own strip.
    m_vertices.append(topLeft);
    m_vertices.append(bottomLeft);
    m_vertices.append(topRight);
    m_vertices.append(bottomLeft);
    m_vertices.append(topRight);
    m_vertices.append(bottomRight);
}

void ActorBatch::flush(sf::RenderTarget& target)
{
    if (m_vertices.getVertexCount() == 0)
        return;
    target.draw(m_vertices, sf::RenderStates(&m_atlas.getTexture()));
    ++m_drawCalls;
    m_vertexCount += m_vertices.getVertexCount();
    m_vertices.clear();
}

void ActorBatch::countAlone(const sf::Sprite& sprite)
{
    ++m_drawCalls;
    // A sprite is a strip of two triangles of four vertices.
    m_vertexCount += 4;
    const sf::IntRect rect = sprite.getTextureRect();
    m_drawnTexels += static_cast<std::size_t>(std::abs(rect.width)) *
                     static_cast<std::size_t>(std::abs(rect.height));
}

bool ActorBatch::cameraIsOneToOne(const sf::RenderTarget& target)
{
    const sf::View& view = target.getView();
    const sf::IntRect viewport = target.getViewport(view);
    return view.getRotation() == 0.f &&
           view.getSize() == sf::Vector2f(static_cast<float>(viewport.width),
                                          static_cast<float>(viewport.height));
}
