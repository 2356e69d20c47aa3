/*
 * Drives an Object through a bare subclass and checks how its sprite sheet is cut, advanced and
 * timed. Two pieces of state are followed side by side: the frame counter, and the texture
 * rectangle the sprite shows, which some calls change separately. Frames advance either directly
 * through nextFrame or by the seconds handed to draw, so elapsed time is a plain argument and no
 * test waits on a clock. Each test gets a fresh fixture, so no counter or gathered time leaks from
 * one to the next.
 */
#include "Object.h"

#include <gtest/gtest.h>

namespace
{
// The smallest concrete actor: an Object with nothing of its own to update.
class Prop : public Object
{
public:
    void update(float) override {}
};

// Only the size matters here, as the pixels are never set. The check is EXPECT because ASSERT
// cannot be used in a function that returns a value. The caller must keep the result alive while a
// sprite uses it, since an SFML sprite only points at its texture.
sf::Texture blankTexture(unsigned int width, unsigned int height)
{
    sf::Texture texture;
    EXPECT_TRUE(texture.create(width, height));
    return texture;
}

// A prop, a strip of eight frames of 25 by 36 pixels, and a small target to draw on.
class ObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on textures that were never
        // created.
        ASSERT_TRUE(m_target.create(64, 64));
        ASSERT_TRUE(m_strip.create(200, 36));
    }

    // The fixture's prop, animating the fixture's strip at speed frames per second.
    Prop& animatedProp(int speed = 12)
    {
        m_prop.setSprite(m_strip, 8, speed);
        return m_prop;
    }

    sf::RenderTexture m_target;
    sf::Texture m_strip;
    // Declared after the strip, so it is destroyed first and its sprite never outlives the texture
    // it points at.
    Prop m_prop;
};
} // namespace

TEST_F(ObjectTest, StripOfEightFramesIsCutIntoEqualFramesAndAnimates)
{
    Prop& prop = animatedProp();

    EXPECT_TRUE(prop.isMoving());
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 25, 36));
    EXPECT_EQ(prop.getSprite().getOrigin(), sf::Vector2f(12.5f, 18.f));
    // Comparing addresses shows that the sprite uses the caller's texture itself, not a copy.
    EXPECT_EQ(prop.getSprite().getTexture(), &m_strip);

    for (int i = 0; i < 3; ++i)
        prop.nextFrame();
    EXPECT_EQ(prop.getCurrentFrame(), 3);
    // The rectangle's left edge is the frame number times the frame width: 3 * 25 = 75.
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(75, 0, 25, 36));
}

// 203 / 8 gives 25 with 3 left over. The last frame starts at 7 * 25 = 175 and ends at 200, so the
// final three columns are never shown.
TEST_F(ObjectTest, FrameWidthDropsTheRemainder)
{
    sf::Texture strip = blankTexture(203, 36);
    Prop prop;
    prop.setSprite(strip, 8, 12);
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 25, 36));
    for (int i = 0; i < 7; ++i)
        prop.nextFrame();
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(175, 0, 25, 36));
}

TEST_F(ObjectTest, SingleFrameShowsTheWholeTextureStill)
{
    sf::Texture picture = blankTexture(32, 21);
    Prop prop;
    prop.setSprite(picture, 1, 12);

    EXPECT_FALSE(prop.isMoving());
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 32, 21));
    EXPECT_EQ(prop.getSprite().getOrigin(), sf::Vector2f(16.f, 10.5f));

    // Ten seconds would be 120 frame periods at this speed, yet a single frame has nowhere to go.
    prop.draw(m_target, 10.f);
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 32, 21));
}

TEST_F(ObjectTest, LastFrameWrapsToTheFirst)
{
    Prop& prop = animatedProp();
    for (int i = 0; i < 7; ++i)
        prop.nextFrame();
    EXPECT_EQ(prop.getCurrentFrame(), 7);
    prop.nextFrame();
    EXPECT_EQ(prop.getCurrentFrame(), 0);
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 25, 36));
}

TEST_F(ObjectTest, DrawAdvancesAtMostOneFramePerCallAndDropsTheRest)
{
    Prop& prop = animatedProp();

    // Many frame periods in one draw: one frame on, and the surplus is not carried over.
    prop.draw(m_target, 2.f);
    EXPECT_EQ(prop.getCurrentFrame(), 1);
    // At 12 frames per second a period is about 0.083 s. Had the surplus of the first draw been
    // kept, this 0.05 s would already show frame 2; instead it takes a second 0.05 s, 0.1 s in
    // all, to get there.
    prop.draw(m_target, 0.05f);
    EXPECT_EQ(prop.getCurrentFrame(), 1);
    prop.draw(m_target, 0.05f);
    EXPECT_EQ(prop.getCurrentFrame(), 2);
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(50, 0, 25, 36));
}

TEST_F(ObjectTest, AnimationSpeedSetsTheFramePeriod)
{
    Prop& prop = animatedProp();

    // Zero and negative speeds are ignored by setSpeed, which leaves the last valid speed in
    // force.
    prop.setSpeed(0);
    prop.setSpeed(-3);
    EXPECT_EQ(prop.getAnimationSpeed(), 12);

    prop.setSpeed(20);
    EXPECT_EQ(prop.getAnimationSpeed(), 20);
    // At 20 frames per second a period is 0.05 s: 0.049 s falls just short, and the second draw
    // brings the sum to 0.098 s.
    prop.draw(m_target, 0.049f);
    EXPECT_EQ(prop.getCurrentFrame(), 0);
    prop.draw(m_target, 0.049f);
    EXPECT_EQ(prop.getCurrentFrame(), 1);

    // A new prop has no time gathered, so this shows that exactly one period is enough, and that a
    // speed given to setSprite sets the period just as setSpeed does.
    Prop fresh;
    fresh.setSprite(m_strip, 8, 20);
    fresh.draw(m_target, 0.05f);
    EXPECT_EQ(fresh.getCurrentFrame(), 1);
}

TEST_F(ObjectTest, RestartKeepsTheTimeGatheredBeforeStopping)
{
    Prop& prop = animatedProp(16); // a frame lasts 0.0625 s
    // Half a period. 0.03125 and 0.0625 are exact in binary, so the two halves add up to one whole
    // period with no rounding.
    prop.draw(m_target, 0.03125f);
    prop.setMovement(false);
    prop.draw(m_target, 1.f); // a still object gathers no time
    prop.setMovement(true);
    prop.draw(m_target, 0.03125f);
    EXPECT_EQ(prop.getCurrentFrame(), 1);
}

// A speed of 0 means no animation rather than an endlessly fast one: even 100 s in one draw leaves
// frame 0.
TEST_F(ObjectTest, ZeroSpeedFromSetSpriteNeverAdvances)
{
    Prop& prop = animatedProp(0);
    prop.draw(m_target, 100.f);
    EXPECT_EQ(prop.getCurrentFrame(), 0);
}

TEST_F(ObjectTest, NoFramesAreOneStillPicture)
{
    sf::Texture picture = blankTexture(40, 30);
    for (int frames : {0, -3})
    {
        SCOPED_TRACE(frames);
        // A new prop for each count, because setSprite does not reset the frame counter of one
        // already in use.
        Prop prop;
        prop.setSprite(picture, frames, 12);
        EXPECT_FALSE(prop.isMoving());
        EXPECT_EQ(prop.getSprite().getOrigin(), sf::Vector2f(20.f, 15.f));
        // Even when told to move, a picture without frames must keep its counter at 0 and its full
        // rectangle.
        prop.setMovement(true);
        prop.draw(m_target, 1.f);
        prop.draw(m_target, 1.f);
        EXPECT_EQ(prop.getCurrentFrame(), 0);
        EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 40, 30));
    }
}

// Stopping resets the rectangle but not the counter; starting resets the counter but not the
// rectangle. The two therefore disagree until the next frame change, which sets the rectangle from
// the counter again.
TEST_F(ObjectTest, StoppingShowsTheFirstFrameAndStartingCountsFromIt)
{
    Prop& prop = animatedProp();
    prop.nextFrame();
    prop.nextFrame();

    prop.setMovement(false);
    EXPECT_FALSE(prop.isMoving());
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 25, 36));
    EXPECT_EQ(prop.getCurrentFrame(), 2);

    // A still object is drawn without touching its frame.
    prop.draw(m_target, 1.f);
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 25, 36));
    EXPECT_EQ(prop.getCurrentFrame(), 2);

    prop.nextFrame(); // shows frame 3 while still
    prop.setMovement(true);
    EXPECT_TRUE(prop.isMoving());
    EXPECT_EQ(prop.getCurrentFrame(), 0);
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(75, 0, 25, 36));
    // 0.1 s is more than one period of 0.083 s, so the count goes from 0 to 1.
    prop.draw(m_target, 0.1f);
    EXPECT_EQ(prop.getCurrentFrame(), 1);
}

TEST_F(ObjectTest, NewStripKeepsTheAnimationCounterAndTakesTheNewFrameSize)
{
    sf::Texture second = blankTexture(240, 30);
    Prop& prop = animatedProp();
    prop.nextFrame();
    prop.nextFrame();

    // The new rectangle begins at the strip's first frame although the counter stays at 2. The
    // next step then shows frame 3 of the new width, 240 / 8 = 30, at 3 * 30 = 90.
    prop.setSprite(second, 8, 12);
    EXPECT_EQ(prop.getCurrentFrame(), 2);
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(0, 0, 30, 30));
    EXPECT_EQ(prop.getSprite().getOrigin(), sf::Vector2f(15.f, 15.f));
    prop.nextFrame();
    EXPECT_EQ(prop.getSprite().getTextureRect(), sf::IntRect(90, 0, 30, 30));
}

TEST_F(ObjectTest, PositionMovesActorAndSpriteTogether)
{
    EXPECT_EQ(m_prop.getPosition(), sf::Vector2f(0.f, 0.f));
    Prop& prop = animatedProp();
    // Both values are exact in a float, so the positions can be compared for equality.
    prop.setPosition(150.25, -75.5);
    EXPECT_EQ(prop.getPosition(), sf::Vector2f(150.25f, -75.5f));
    EXPECT_EQ(prop.getSprite().getPosition(), sf::Vector2f(150.25f, -75.5f));
}
