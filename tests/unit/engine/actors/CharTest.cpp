/*
 * Checks that a character turns its velocity into one of eight strips and that its setters refuse
 * values out of bounds. A small subclass loads real strips and sets the velocity directly; one
 * update then picks the strip, and the tests compare both the index and the sprite with it. Strips
 * 0 to 3 walk and 4 to 7 stand, in the same order of directions, so stopping adds 4 to the index.
 * The tests also follow the animation frame, which survives a change between walking strips but
 * not a stop.
 */
#include "Char.h"

#include "TextureManager.h"

#include "ShowsStrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The position in this array is the strip index the tests expect, so the order must stay up, down,
// left, right, first walking and then idle.
const char* const Suffixes[8] = {"_walk_up.png",    "_walk_down.png", "_walk_left.png",
                                 "_walk_right.png", "_idle_up.png",   "_idle_down.png",
                                 "_idle_left.png",  "_idle_right.png"};

// A character with the warrior's eight strips, walking on strip 0, whose velocity the test
// sets as an enemy would.
class Walker : public Char
{
public:
    Walker()
    {
        for (int i = 0; i < 8; ++i)
            m_textureIds[i] = TextureManager::addTexture(
                std::string("../resources/sprites/players/warrior/spr_warrior") + Suffixes[i]);
        setSprite(TextureManager::getTexture(m_textureIds[0]), 8, 12);
        // A plain character starts on index 1; the index has to agree with the strip installed
        // above.
        m_textureIndex = 0;
    }

    void setVelocity(sf::Vector2f velocity) { m_velocity = velocity; }
};

struct FacingCase
{
    sf::Vector2f velocity;
    int strip;
};
} // namespace

TEST(Char, StartsWithZeroStatisticsAndStripOne)
{
    Char character;
    EXPECT_EQ(character.getTextureIndex(), 1);
    EXPECT_EQ(character.getHP(), 0);
    EXPECT_EQ(character.getMaxHP(), 0);
    EXPECT_EQ(character.getBaseDmg(), 0);
    EXPECT_EQ(character.getBaseDef(), 0);
    EXPECT_EQ(character.getBaseSpd(), 0);
    EXPECT_EQ(character.getVelocity(), sf::Vector2f(0.f, 0.f));
}

TEST(Char, FacesTheWayItMoves)
{
    // The larger component wins, compared without rounding; a tie faces up or down.
    const FacingCase cases[] = {{{0.6f, 0.8f}, 1},  {{0.8f, 0.6f}, 3},    {{-0.8f, -0.6f}, 2},
                                {{12.f, 3.f}, 3},   {{-12.5f, 12.9f}, 1}, {{-9.7f, 1.f}, 2},
                                {{1.f, 0.f}, 3},    {{-1.f, 0.f}, 2},     {{0.f, -1.f}, 0},
                                {{0.f, 1.f}, 1},    {{0.5f, -0.5f}, 0},   {{-3.f, 3.f}, 1},
                                {{-0.9f, 0.3f}, 2}, {{0.01f, -0.02f}, 0}};
    for (const FacingCase& c : cases)
    {
        // A fresh walker for each case keeps the strip of the case before from mattering. For
        // (0.8, 0.6), cutting to whole numbers would give a tie and face down, but strip 3 is
        // expected.
        Walker walker;
        walker.setVelocity(c.velocity);
        walker.update(0.016f);
        EXPECT_EQ(walker.getTextureIndex(), c.strip)
            << "velocity (" << c.velocity.x << ", " << c.velocity.y << ")";
        EXPECT_TRUE(showsStrip(walker, c.strip));
        EXPECT_TRUE(walker.isMoving());
    }
}

TEST(Char, StoppingShowsTheIdleStripOfTheSameDirection)
{
    Walker walker;
    walker.setVelocity({-1.f, 0.f});
    walker.update(0.016f);
    // Two frames on, so that the return to the first frame can be seen after the stop.
    walker.nextFrame();
    walker.nextFrame();
    ASSERT_EQ(walker.getTextureIndex(), 2);

    walker.setVelocity({0.f, 0.f});
    walker.update(0.016f);
    EXPECT_EQ(walker.getTextureIndex(), 6);
    EXPECT_TRUE(showsStrip(walker, 6));
    EXPECT_FALSE(walker.isMoving());
    EXPECT_EQ(walker.getSprite().getTextureRect(), sf::IntRect(0, 0, 26, 36));

    // Standing on keeps the idle strip.
    walker.update(0.016f);
    EXPECT_EQ(walker.getTextureIndex(), 6);

    // Moving again walks in the new direction and animates from the first frame.
    walker.setVelocity({-0.3f, 0.9f});
    walker.update(0.016f);
    EXPECT_EQ(walker.getTextureIndex(), 1);
    EXPECT_TRUE(showsStrip(walker, 1));
    EXPECT_TRUE(walker.isMoving());
    EXPECT_EQ(walker.getCurrentFrame(), 0);
}

TEST(Char, FirstStillUpdateAfterStripZeroStandsFacingUp)
{
    Walker walker;
    // No velocity was set, so this update stops a character still on strip 0: 0 + 4 gives strip 4.
    walker.update(0.016f);
    EXPECT_EQ(walker.getTextureIndex(), 4);
    EXPECT_TRUE(showsStrip(walker, 4));
    EXPECT_FALSE(walker.isMoving());
}

TEST(Char, ChangingStripKeepsTheFrameShown)
{
    Walker walker;
    walker.setVelocity({0.f, 1.f});
    walker.update(0.016f);
    walker.nextFrame();
    walker.nextFrame();
    walker.setVelocity({1.f, 0.f});
    walker.update(0.016f);
    EXPECT_TRUE(showsStrip(walker, 3));
    // Frames are 26 pixels wide, so the third frame, reached by two advances, starts at 2 * 26 =
    // 52.
    EXPECT_EQ(walker.getSprite().getTextureRect(), sf::IntRect(52, 0, 26, 36));
}

TEST(Char, SettersIgnoreValuesOutOfBounds)
{
    Char character;
    character.setHP(750);
    // A refused value leaves the earlier one in place, which is why a valid value is set first.
    character.setHP(-1);
    EXPECT_EQ(character.getHP(), 750);
    character.setHP(0);
    EXPECT_EQ(character.getHP(), 0);
    character.setHP(1000); // no upper bound, not even the maximum
    EXPECT_EQ(character.getHP(), 1000);

    character.setBaseDmg(30);
    character.setBaseDmg(0);
    character.setBaseDmg(-5);
    EXPECT_EQ(character.getBaseDmg(), 30);

    character.setBaseDef(12.5);
    character.setBaseDef(0);
    EXPECT_EQ(character.getBaseDef(), 12.5);

    character.setBaseSpd(51);
    EXPECT_EQ(character.getBaseSpd(), 51);
    // The bound for speed is not 0 as for damage and defence: 50 is already refused, 51 is taken.
    character.setBaseSpd(50);
    EXPECT_EQ(character.getBaseSpd(), 51);
}
