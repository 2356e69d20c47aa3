#ifndef CAVERNWRIGHT_OBJECT_H
#define CAVERNWRIGHT_OBJECT_H

#include <SFML/Graphics.hpp>

// The root of every drawable actor: one sprite, a world position and a frame animation taken
// from a strip texture whose frames stand side by side. The animation advances while the
// object is drawn, so it keeps the pace of the frames on screen.
class Object
{
public:
    // An object without a picture, standing at (0, 0).
    Object();

    // Advances the actor's own state by dt seconds.
    virtual void update(float dt) = 0;

    // Advances the animation by dt seconds and draws the sprite.
    virtual void draw(sf::RenderTarget& window, float dt);

    // Advances the animation by dt seconds, as a draw does, without drawing: for drawing the
    // sprite together with others.
    void animate(float dt);

    // Installs a strip of frames pictures played at speed frames per second. The sprite keeps
    // a pointer to texture, which must outlive the object or be replaced first (the registry's
    // textures do). frames and speed should be 1 or more: fewer than one frame counts as one
    // still picture, and a speed below 1 never advances the animation.
    void setSprite(sf::Texture& texture, int frames, int speed);

    // Places the actor and its sprite at (x, y).
    void setPosition(double x, double y);

    // Sets the animation speed in frames per second; 0 or less is ignored.
    void setSpeed(int speed);

    // Starts the animation from its first frame, or stops it showing the first frame.
    void setMovement(bool moving);

    // Shows the next frame of the strip, wrapping after the last.
    void nextFrame();

    // Where the actor stands, in world pixels.
    sf::Vector2f getPosition() const;

    // Whether the animation runs.
    bool isMoving() const;

    // The drawable, with its texture, frame rectangle, origin and position.
    const sf::Sprite& getSprite() const;

    // The frame the animation has reached.
    int getCurrentFrame() const;

    // The animation speed in frames per second.
    int getAnimationSpeed() const;

protected:
    int m_speed;
    int m_frames;
    int m_currentFrame;
    int m_frameWidth;
    int m_frameHeight;
    bool m_isMoving;
    float m_frameTimer;
    sf::Sprite m_sprite;
    sf::Vector2f m_position;
};

#endif
