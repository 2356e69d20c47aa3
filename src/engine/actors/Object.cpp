#include "Object.h"

#include <algorithm>

Object::Object()
    : m_speed(0), m_frames(0), m_currentFrame(0), m_frameWidth(0), m_frameHeight(0),
      m_isMoving(false), m_frameTimer(0.f), m_sprite(), m_position(0.f, 0.f)
{
}

void Object::draw(sf::RenderTarget& window, float dt)
{
    animate(dt);
    window.draw(m_sprite, sf::RenderStates::Default);
}

void Object::animate(float dt)
{
    if (m_isMoving)
    {
        m_frameTimer += dt;
        // A speed below 1 has no period: the animation stands still rather than divide by
        // zero. At most one frame per draw, and the time beyond the period is dropped, so a long
        // frame never skips pictures of the strip.
        if (m_speed > 0 && m_frameTimer >= 1.f / static_cast<float>(m_speed))
        {
            nextFrame();
            m_frameTimer = 0.f;
        }
    }
}

void Object::setSprite(sf::Texture& texture, int frames, int speed)
{
    // The old frame rectangle stays until the new strip's first frame replaces it below; a
    // sprite without a texture takes the whole texture.
    m_sprite.setTexture(texture, false);
    m_speed = speed;
    // A strip of no frames would divide the picture by zero: it is one still picture.
    frames = std::max(frames, 1);
    m_frames = frames;

    const sf::Vector2u size = texture.getSize();
    m_frameWidth = static_cast<int>(size.x / static_cast<unsigned int>(frames));
    m_frameHeight = static_cast<int>(size.y);

    if (frames > 1)
    {
        m_isMoving = true;
        m_sprite.setTextureRect(sf::IntRect(0, 0, m_frameWidth, m_frameHeight));
    }
    else
    {
        m_isMoving = false;
    }
    m_sprite.setOrigin(static_cast<float>(m_frameWidth) / 2.f,
                       static_cast<float>(m_frameHeight) / 2.f);
}

void Object::setPosition(double x, double y)
{
    m_position = sf::Vector2f(static_cast<float>(x), static_cast<float>(y));
    m_sprite.setPosition(m_position);
}

void Object::setSpeed(int speed)
{
    if (speed > 0)
    {
        m_speed = speed;
    }
}

void Object::setMovement(bool moving)
{
    m_isMoving = moving;
    if (moving)
    {
        m_currentFrame = 0;
    }
    else
    {
        // A still character shows the first frame of its strip; the counter is kept.
        m_sprite.setTextureRect(sf::IntRect(0, 0, m_frameWidth, m_frameHeight));
    }
}

void Object::nextFrame()
{
    if (m_currentFrame == m_frames - 1)
    {
        m_currentFrame = 0;
    }
    else
    {
        ++m_currentFrame;
    }
    m_sprite.setTextureRect(
        sf::IntRect(m_frameWidth * m_currentFrame, 0, m_frameWidth, m_frameHeight));
}

sf::Vector2f Object::getPosition() const
{
    return m_position;
}

bool Object::isMoving() const
{
    return m_isMoving;
}

const sf::Sprite& Object::getSprite() const
{
    return m_sprite;
}

int Object::getCurrentFrame() const
{
    return m_currentFrame;
}

int Object::getAnimationSpeed() const
{
    return m_speed;
}
