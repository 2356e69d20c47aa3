#ifndef CAVERNWRIGHT_ACTORBATCH_H
#define CAVERNWRIGHT_ACTORBATCH_H

#include "ActorAtlas.h"
#include "Object.h"
#include "ScreenCover.h"

#include <SFML/Graphics.hpp>

#include <cstddef>
#include <vector>

// Draws the actors of a frame with as few draw calls as the picture allows: their pictures are
// gathered into one atlas and their frames into one vertex array, in the order they were added,
// so that a later actor covers an earlier one just as when each is drawn on its own. The
// picture is the same, pixel for pixel, as drawing every actor by itself.
//
// Through a camera that shows world pixels one to one, every upright actor lands on whole
// pixels, texel for pixel, so it is known which pixels each one paints. Of an actor that later
// ones paint over with opaque texels only the part that still shows is drawn, or nothing: a
// crowd standing on the same spot costs hardly more than one of its members.
//
// An actor that the software rasteriser would paint differently inside a batch is drawn on
// its own at its place in the order: one whose corner lies exactly half-way between pixels
// (texel borders then fall on pixel centres and the tie goes the other way in a batch), one
// turned or scaled other than in quarter turns, one whose picture the atlas does not hold (a
// missing picture's empty texture, drawn exactly as it always was), one showing texels outside
// its picture, and every actor when the camera does not map world pixels one to one onto the
// target's pixels.
class ActorBatch
{
public:
    ActorBatch();

    // Advances actor's animation exactly as its own draw does and adds its picture on top of
    // those added before. The actor must live until the next draw.
    void addAnimated(Object& actor, float dt);

    // Adds actor's picture as it stands, without animating it (a shot), on top of those added
    // before. The actor must live until the next draw.
    void addStill(const Object& actor);

    // Draws everything added since the last draw into target, through its current view, and
    // starts empty again.
    void draw(sf::RenderTarget& target);

    // The draw calls the last draw made.
    std::size_t getDrawCalls() const;

    // The actors the last draw left out, off the screen or painted over by later ones.
    std::size_t getHiddenActors() const;

    // The vertices the last draw sent, and the texels of the actors' pictures it drew: what a
    // crowd costs the graphics driver.
    std::size_t getVertices() const { return m_vertexCount; }
    std::size_t getDrawnTexels() const { return m_drawnTexels; }

    // Whether the parts of actors that later ones paint over are left out (they are unless
    // told otherwise): off only to measure what leaving them out saves.
    void setTrimming(bool trimming) { m_trimming = trimming; }

private:
    // How an actor of the frame gets drawn.
    enum class Way
    {
        Batched,
        Alone,
        Hidden
    };

    // One actor of the frame and how it is drawn.
    struct Item
    {
        const sf::Sprite* sprite;
        Way way;
        // Where its picture lies in the atlas, when batched.
        const ActorAtlas::Place* place;
        // Whether it lands on whole pixels, texel for pixel, upright: then pixel is the screen
        // pixel of its frame's top-left texel.
        bool onPixels;
        sf::Vector2i pixel;
        // The part of its frame to draw, in texels from the frame's top-left corner.
        sf::IntRect part;
    };

    // Decides how the actor of item is drawn through a camera whose top-left corner is
    // cameraCorner in world pixels, seeing the world rectangle seen.
    void chooseWay(Item& item, sf::Vector2f cameraCorner, const sf::FloatRect& seen);

    // From the last actor back, trims every actor on whole pixels to the part of it that later
    // ones do not paint over, leaving out those of which nothing shows.
    void trimCoveredParts(sf::Vector2u screen);

    // Adds the two triangles of the drawn part of a batched actor to the batch.
    void appendPart(const Item& item);

    // Counts a sprite drawn on its own in the last draw's figures.
    void countAlone(const sf::Sprite& sprite);

    // Draws the batch gathered so far, if any, and empties it.
    void flush(sf::RenderTarget& target);

    // Whether target's camera shows world pixels one to one on the target's pixels.
    static bool cameraIsOneToOne(const sf::RenderTarget& target);

    ActorAtlas m_atlas;
    ScreenCover m_cover;
    std::vector<const sf::Sprite*> m_sprites;
    std::vector<Item> m_items;
    sf::VertexArray m_vertices;
    std::size_t m_drawCalls;
    std::size_t m_hiddenActors;
    std::size_t m_vertexCount = 0;
    std::size_t m_drawnTexels = 0;
    bool m_trimming = true;
};

#endif
