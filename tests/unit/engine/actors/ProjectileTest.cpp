/*
 * Fires projectiles from a fixed point and checks their flight, rotation and lifetime. All motion
 * comes from the seconds passed to update, which moves the position and the sprite together and
 * uses up the lifetime; draw leaves that state alone. Every shot starts at (100, 100) with the
 * same speed and lifetime, so expected positions follow from the direction and the time.
 */
#include "Projectile.h"

#include <gtest/gtest.h>

namespace
{
class ProjectileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_texture.create(20, 7)); }

    // Speed 200 per second and a lifetime of 5 seconds. The tests pass directions of length 1, so
    // the distance flown is simply speed times time.
    Projectile shoot(sf::Vector2f direction)
    {
        return Projectile(m_texture, 200, 5, direction, sf::Vector2f(100.f, 100.f));
    }

    sf::Texture m_texture;
};
} // namespace

TEST_F(ProjectileTest, ItsPointIsTheMiddleOfThePicturesFrontEdge)
{
    Projectile shot = shoot({1.f, 0.f});
    EXPECT_EQ(shot.getPosition(), sf::Vector2f(100.f, 100.f));
    EXPECT_EQ(shot.getSprite().getPosition(), sf::Vector2f(100.f, 100.f));
    // The front is the right edge, x = 20. The middle of the height 7 is rounded down to the whole
    // pixel 3.
    EXPECT_EQ(shot.getSprite().getOrigin(), sf::Vector2f(20.f, 3.f));
    EXPECT_EQ(shot.getSprite().getTextureRect(), sf::IntRect(0, 0, 20, 7));
    EXPECT_FALSE(shot.isMoving());
    EXPECT_TRUE(shot.isAlive());
}

TEST_F(ProjectileTest, FliesStraightAtItsSpeed)
{
    struct Case
    {
        sf::Vector2f direction;
        sf::Vector2f after;
    };
    // Each shot flies 200 * 0.05 = 10 along its direction; y grows downwards.
    const Case cases[] = {{{1.f, 0.f}, {110.f, 100.f}},
                          {{-1.f, 0.f}, {90.f, 100.f}},
                          {{0.f, -1.f}, {100.f, 90.f}},
                          {{0.f, 1.f}, {100.f, 110.f}}};
    for (const Case& c : cases)
    {
        Projectile shot = shoot(c.direction);
        shot.update(0.05f);
        EXPECT_NEAR(shot.getPosition().x, c.after.x, 1e-4);
        EXPECT_NEAR(shot.getPosition().y, c.after.y, 1e-4);
        EXPECT_EQ(shot.getSprite().getPosition(), shot.getPosition());
    }
}

TEST_F(ProjectileTest, TurnsThePictureToItsDirection)
{
    struct Case
    {
        sf::Vector2f direction;
        float rotation;
    };
    // SFML angles run clockwise on screen and are reported from 0 up to 360, so up is 270 rather
    // than -90. A direction off the axes leaves the picture unturned.
    const Case cases[] = {{{1.f, 0.f}, 0.f},
                          {{-1.f, 0.f}, 180.f},
                          {{0.f, 1.f}, 90.f},
                          {{0.f, -1.f}, 270.f},
                          {{0.6f, 0.8f}, 0.f}};
    for (const Case& c : cases)
    {
        Projectile shot = shoot(c.direction);
        EXPECT_EQ(shot.getSprite().getRotation(), c.rotation)
            << "direction (" << c.direction.x << ", " << c.direction.y << ")";
    }
}

TEST_F(ProjectileTest, DirectionOffTheAxesStillFliesAlongIt)
{
    Projectile shot = shoot({0.6f, 0.8f});
    shot.update(0.05f);
    // The 10 flown splits into 10 * 0.6 = 6 across and 10 * 0.8 = 8 down.
    EXPECT_NEAR(shot.getPosition().x, 106.f, 1e-4);
    EXPECT_NEAR(shot.getPosition().y, 108.f, 1e-4);
}

TEST_F(ProjectileTest, DiesWhenItsLifetimeIsFlown)
{
    Projectile shot = shoot({1.f, 0.f});
    // Nine steps make 4.5 s, still inside the lifetime. The tenth reaches exactly 5 s and ends it,
    // yet still moves the shot: 100 + 200 * 5 = 1100.
    for (int i = 0; i < 9; ++i)
        shot.update(0.5f);
    EXPECT_TRUE(shot.isAlive());
    shot.update(0.5f);
    EXPECT_FALSE(shot.isAlive());
    EXPECT_NEAR(shot.getPosition().x, 1100.f, 1e-3);
}

TEST_F(ProjectileTest, DrawingChangesNothing)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 200));
    Projectile shot = shoot({0.f, 1.f});
    shot.update(0.05f);
    const sf::Vector2f position = shot.getPosition();
    // Drawn twice, to show that repeated draws between updates neither move the shot nor advance a
    // frame.
    shot.draw(target);
    shot.draw(target);
    EXPECT_EQ(shot.getPosition(), position);
    EXPECT_EQ(shot.getSprite().getTextureRect(), sf::IntRect(0, 0, 20, 7));
    EXPECT_EQ(shot.getCurrentFrame(), 0);
    EXPECT_TRUE(shot.isAlive());
}
