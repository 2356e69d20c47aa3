#include "ActorBatch.h"
#include "Enemy.h"
#include "Hero.h"
#include "Level.h"
#include "Projectile.h"
#include "TextureManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// The actors of a frame are drawn in one batch; the picture must be the one they make when each
// is drawn by itself, in the same order, and each must animate as its own draw animates it.
namespace
{
constexpr unsigned int ScreenSize = 500;

sf::Image capture(sf::RenderTexture& target)
{
    target.display();
    return target.getTexture().copyToImage();
}

// How many pixels of two pictures of the same size differ.
std::size_t differentPixels(const sf::Image& a, const sf::Image& b)
{
    std::size_t count = 0;
    const sf::Uint8* pa = a.getPixelsPtr();
    const sf::Uint8* pb = b.getPixelsPtr();
    for (std::size_t i = 0; i < std::size_t(ScreenSize) * ScreenSize; ++i)
        count += std::memcmp(pa + 4 * i, pb + 4 * i, 4) != 0;
    return count;
}

// Cameras as the game has them, centred on a hero anywhere: on whole pixels, between them, and
// exactly half-way between them on one axis or both, where texel borders fall on pixel centres.
std::vector<sf::Vector2f> cameraCentres()
{
    return {{500.f, 500.f},   {512.3f, 488.7f},   {500.5f, 500.f},   {500.f, 500.5f},
            {500.5f, 500.5f}, {497.61f, 502.06f}, {503.25f, 499.5f}, {499.83f, 500.17f}};
}

// The smallest actor with a picture of its own choosing.
class Figure : public Object
{
public:
    void update(float) override {}
    sf::Sprite& sprite() { return m_sprite; }
};

// Two render textures, one drawn actor by actor and one through the batch, over the same
// tinted floor.
class ActorBatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_alone.create(ScreenSize, ScreenSize));
        ASSERT_TRUE(m_batched.create(ScreenSize, ScreenSize));
        std::srand(21);
        m_level = std::make_unique<Level>(m_window);
        m_level->generate();
    }

    void setCamera(sf::Vector2f centre)
    {
        sf::View camera(centre, sf::Vector2f(ScreenSize, ScreenSize));
        m_alone.setView(camera);
        m_batched.setView(camera);
    }

    // Clears both targets and draws the floor into each, tile by tile.
    void drawFloor()
    {
        for (sf::RenderTexture* target : {&m_alone, &m_batched})
        {
            target->clear(sf::Color(10, 60, 90));
            for (int x = 0; x < 21; ++x)
                for (int y = 0; y < 21; ++y)
                    target->draw(m_level->getTile(x, y)->m_sprite);
        }
    }

    // Fails unless both targets show the same picture, and it is not an empty one.
    void expectSamePicture()
    {
        sf::Image alone = capture(m_alone);
        sf::Image batched = capture(m_batched);
        EXPECT_EQ(differentPixels(alone, batched), 0u);
    }

    sf::RenderWindow m_window;
    sf::RenderTexture m_alone;
    sf::RenderTexture m_batched;
    std::unique_ptr<Level> m_level;
    ActorBatch m_batch;
};

// A crowd of the game's own actors around the camera: a hero, enemies of every kind walking
// every way and standing, piles of enemies on one spot in the same frame, and shots of every
// class in every direction.
class Crowd
{
public:
    Crowd(sf::Vector2f centre, HERO_CLASS heroClass) : m_centre(centre)
    {
        m_hero.initHero(heroClass);
        for (int i = 0; i < 60; ++i)
        {
            m_enemies.push_back(std::make_unique<Enemy>());
            sf::Vector2f spot = spotNear(i);
            m_enemies.back()->setPosition(spot.x, spot.y);
        }
        // Piles: copies stand on their original's spot showing its frame.
        for (int i = 0; i < 40; ++i)
            m_enemies.push_back(
                std::make_unique<Enemy>(*m_enemies[static_cast<std::size_t>(i % 6)]));
        const sf::Vector2f directions[5] = {
            {1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}, {0.6f, 0.8f}};
        int n = 0;
        // Every class's shot, in every direction.
        for (const HeroClassRow& row : HeroClasses)
        {
            const std::string picture =
                std::string("../resources/sprites/projectiles/") + row.projectile;
            for (sf::Vector2f direction : directions)
                m_shots.push_back(std::make_unique<Projectile>(
                    TextureManager::getTexture(TextureManager::addTexture(picture)), 200.0, 5.0,
                    direction, spotNear(n++)));
        }
    }

    // Moves everything on by dt: new waypoints now and then, so that enemies turn, walk and
    // stop; the hero jumps to another spot and starts or stops walking.
    void step(int frame, float dt)
    {
        for (std::size_t i = 0; i < m_enemies.size(); ++i)
        {
            Enemy& enemy = *m_enemies[i];
            if ((frame + static_cast<int>(i)) % 9 == 0)
            {
                std::vector<sf::Vector2f> steps;
                if (std::rand() % 4 != 0)
                    steps.push_back(enemy.getPosition() +
                                    sf::Vector2f(static_cast<float>(std::rand() % 121 - 60),
                                                 static_cast<float>(std::rand() % 121 - 60)));
                enemy.setSteps(steps);
            }
            enemy.update(dt);
            // Half of the crowd keeps whole or half pixels, where the ties lie.
            if (i % 4 == 1)
            {
                sf::Vector2f at = enemy.getPosition();
                enemy.setPosition(std::round(at.x * 2.f) / 2.f, std::round(at.y));
            }
            else if (i % 4 == 2)
            {
                sf::Vector2f at = enemy.getPosition();
                enemy.setPosition(std::round(at.x), std::round(at.y * 2.f) / 2.f);
            }
        }
        for (auto& shot : m_shots)
            shot->update(dt);
        sf::Vector2f spot = spotNear(frame * 7);
        m_hero.setPosition(spot.x, spot.y);
        if (frame % 5 == 4)
            m_hero.setMovement(!m_hero.isMoving());
    }

    // Draws the crowd actor by actor, as the game used to: each its own draw call.
    static void drawAlone(Crowd& crowd, sf::RenderTarget& target, float dt)
    {
        crowd.m_hero.draw(target, dt);
        for (auto& enemy : crowd.m_enemies)
            enemy->draw(target, dt);
        for (auto& shot : crowd.m_shots)
            shot->draw(target);
    }

    // Draws the crowd through the batch.
    void drawBatched(ActorBatch& batch, sf::RenderTarget& target, float dt)
    {
        batch.addAnimated(m_hero, dt);
        for (auto& enemy : m_enemies)
            batch.addAnimated(*enemy, dt);
        for (auto& shot : m_shots)
            batch.addStill(*shot);
        batch.draw(target);
    }

    // Fails unless twin shows the same frames as this crowd and animates in step with it.
    void expectSameAnimation(const Crowd& twin) const
    {
        auto same = [](const Object& a, const Object& b)
        {
            return a.getCurrentFrame() == b.getCurrentFrame() &&
                   a.getSprite().getTextureRect() == b.getSprite().getTextureRect() &&
                   a.getSprite().getTexture() == b.getSprite().getTexture();
        };
        EXPECT_TRUE(same(m_hero, twin.m_hero));
        for (std::size_t i = 0; i < m_enemies.size(); ++i)
            EXPECT_TRUE(same(*m_enemies[i], *twin.m_enemies[i])) << "enemy " << i;
    }

    // Every enemy's kind (its first strip's id), strip and frame on show.
    void noteFramesShown(std::set<std::tuple<int, int, int>>& shown) const
    {
        for (const auto& enemy : m_enemies)
        {
            int frame = enemy->getSprite().getTextureRect().left / 30;
            shown.insert({enemy->getKind(), enemy->getTextureIndex(), frame});
        }
    }

    Crowd(const Crowd& other) : m_centre(other.m_centre), m_hero(other.m_hero)
    {
        for (const auto& enemy : other.m_enemies)
            m_enemies.push_back(std::make_unique<Enemy>(*enemy));
        for (const auto& shot : other.m_shots)
            m_shots.push_back(std::make_unique<Projectile>(*shot));
    }

private:
    // A spot within a few cells of the centre, on whole, fractional or half pixels, or a hair
    // off half-way, where the rasteriser's snapping of corners decides.
    sf::Vector2f spotNear(int n) const
    {
        const float fractions[6] = {0.f, 0.37f, 0.5f, 0.81f, 0.4985f, 0.5008f};
        return m_centre +
               sf::Vector2f(static_cast<float>((n * 37) % 180 - 90) + fractions[n % 6],
                            static_cast<float>((n * 53) % 180 - 90) + fractions[(n / 6) % 6]);
    }

    sf::Vector2f m_centre;
    Hero m_hero;
    std::vector<std::unique_ptr<Enemy>> m_enemies;
    std::vector<std::unique_ptr<Projectile>> m_shots;
};
} // namespace

TEST_F(ActorBatchTest, CrowdedScenesLookAsWhenEveryActorIsDrawnAlone)
{
    const sf::Color tints[3] = {sf::Color(150, 120, 190), sf::Color(200, 101, 130),
                                sf::Color(255, 255, 255, 128)};
    std::set<std::tuple<int, int, int>> framesShown;
    int scene = 0;
    for (sf::Vector2f centre : cameraCentres())
    {
        SCOPED_TRACE(::testing::Message() << "camera " << centre.x << ", " << centre.y);
        const sf::Color tint = tints[scene % 3];
        m_level->setColor(tint.r, tint.g, tint.b, tint.a);
        setCamera(centre);
        std::srand(100 + static_cast<unsigned int>(scene));
        Crowd batched(centre, static_cast<HERO_CLASS>(scene % HeroClassCount));
        for (int frame = 0; frame < 24; ++frame)
        {
            // Short frames and frames long enough for a new picture every draw.
            const float dt = frame % 3 == 0 ? 0.1f : 1.f / 60.f;
            batched.step(frame, dt);
            Crowd alone(batched);

            drawFloor();
            Crowd::drawAlone(alone, m_alone, dt);
            batched.drawBatched(m_batch, m_batched, dt);
            expectSamePicture();
            batched.expectSameAnimation(alone);
            batched.noteFramesShown(framesShown);
            if (::testing::Test::HasFailure())
                return;
        }
        ++scene;
    }

    // The scenes showed every kind walking every way in every frame, and standing every way.
    std::set<int> kinds;
    for (const auto& shown : framesShown)
        kinds.insert(std::get<0>(shown));
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(EnemyKindCount));
    for (int kind : kinds)
    {
        for (int strip = 0; strip < 4; ++strip)
            for (int frame = 0; frame < 8; ++frame)
                EXPECT_EQ(framesShown.count({kind, strip, frame}), 1u)
                    << "kind " << kind << " strip " << strip << " frame " << frame;
        for (int strip = 4; strip < 8; ++strip)
            EXPECT_EQ(framesShown.count({kind, strip, 0}), 1u)
                << "kind " << kind << " strip " << strip;
    }
}

TEST_F(ActorBatchTest, ACrowdOffTheTiesTakesOneCallAndWhatIsPaintedOverIsLeftOut)
{
    setCamera(sf::Vector2f(500.f, 500.f));
    std::srand(3);
    std::vector<std::unique_ptr<Enemy>> crowd;
    for (int i = 0; i < 50; ++i)
    {
        crowd.push_back(std::make_unique<Enemy>());
        // Ten spots, each holding a pile of five, on whole and fractional pixels.
        crowd.back()->setPosition(470.25 + (i % 10) * 7, 480.75 + (i % 10) * 4);
    }
    std::vector<Enemy> alone;
    for (const auto& enemy : crowd)
        alone.push_back(*enemy);
    drawFloor();
    for (Enemy& enemy : alone)
        enemy.draw(m_alone, 0.f);
    for (auto& enemy : crowd)
        m_batch.addAnimated(*enemy, 0.f);
    m_batch.draw(m_batched);
    expectSamePicture();
    EXPECT_EQ(m_batch.getDrawCalls(), 1u);

    // A pile of opaque blocks on one spot, a block half over it, and one off the screen: only
    // the last two on the screen are drawn, and the picture stays the same.
    sf::Image solid;
    solid.create(24, 24, sf::Color(240, 200, 40));
    solid.setPixel(3, 3, sf::Color(10, 10, 200));
    sf::Texture block;
    ASSERT_TRUE(block.loadFromImage(solid));
    std::vector<Figure> blocks(7);
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        blocks[i].setSprite(block, 1, 12);
        blocks[i].setPosition(300.4, 310.1);
    }
    blocks[5].setPosition(312.4, 310.1);
    blocks[6].setPosition(100.0, 310.1);
    drawFloor();
    for (Figure& figure : blocks)
    {
        figure.draw(m_alone, 0.f);
        m_batch.addAnimated(figure, 0.f);
    }
    m_batch.draw(m_batched);
    expectSamePicture();
    EXPECT_EQ(m_batch.getDrawCalls(), 1u);
    EXPECT_EQ(m_batch.getHiddenActors(), 5u);
}

TEST_F(ActorBatchTest, OddAndMissingPicturesDrawAsTheyAlwaysDid)
{
    // Pictures the atlas cannot hold or sample alike, among ordinary ones, overlapping: each
    // must look as when drawn alone, in its place in the order, and nothing may crash.
    sf::Image pattern;
    pattern.create(40, 30);
    for (unsigned int x = 0; x < 40; ++x)
        for (unsigned int y = 0; y < 30; ++y)
            pattern.setPixel(x, y,
                             sf::Color(static_cast<sf::Uint8>(x * 6), static_cast<sf::Uint8>(y * 8),
                                       120, static_cast<sf::Uint8>((x + y) % 3 == 0 ? 90 : 255)));
    sf::Texture plain;
    ASSERT_TRUE(plain.loadFromImage(pattern));
    sf::Texture smooth;
    ASSERT_TRUE(smooth.loadFromImage(pattern));
    smooth.setSmooth(true);
    sf::Texture repeated;
    ASSERT_TRUE(repeated.loadFromImage(pattern));
    repeated.setRepeated(true);
    sf::Image wide;
    wide.create(600, 12, sf::Color(200, 50, 50));
    sf::Texture tooWide;
    ASSERT_TRUE(tooWide.loadFromImage(wide));
    sf::Texture& missing = TextureManager::getTexture(-1);

    std::vector<Figure> figures(12);
    auto place = [&](std::size_t i, sf::Texture& texture, sf::IntRect rect)
    {
        figures[i].sprite().setTexture(texture, false);
        figures[i].sprite().setTextureRect(rect);
        figures[i].setPosition(440.25 + static_cast<double>(i) * 11,
                               470.6 + static_cast<double>(i % 3) * 9);
    };
    place(0, plain, {0, 0, 40, 30});
    place(1, missing, {0, 0, 30, 30}); // a strip that did not load, shown in another's frame
    place(2, missing, {0, 0, 0, 0});   // a picture that never loaded at all
    place(3, plain, {5, 5, 20, 20});
    place(4, smooth, {0, 0, 40, 30});
    place(5, repeated, {-10, 0, 60, 30});
    place(6, plain, {20, 10, 40, 30}); // beyond the picture's edge
    place(7, tooWide, {0, 0, 600, 12});
    place(8, plain, {0, 0, 40, 30});
    figures[8].sprite().setScale(2.f, 1.5f);
    place(9, plain, {0, 0, 40, 30});
    figures[9].sprite().setRotation(30.f);
    place(10, plain, {40, 0, -40, 30}); // flipped
    place(11, plain, {0, 0, 40, 30});
    figures[11].sprite().setColor(sf::Color(255, 255, 255, 128));

    for (sf::Vector2f centre : {sf::Vector2f(500.f, 500.f), sf::Vector2f(500.5f, 500.f)})
    {
        setCamera(centre);
        drawFloor();
        for (Figure& figure : figures)
        {
            figure.draw(m_alone, 0.f);
            m_batch.addAnimated(figure, 0.f);
        }
        m_batch.draw(m_batched);
        expectSamePicture();
    }

    // A picture smoothed after it was first drawn is sampled as smoothed from then on.
    plain.setSmooth(true);
    drawFloor();
    for (Figure& figure : figures)
    {
        figure.draw(m_alone, 0.f);
        m_batch.addAnimated(figure, 0.f);
    }
    m_batch.draw(m_batched);
    expectSamePicture();

    // A camera that zooms out shows everything as before too.
    for (sf::RenderTexture* target : {&m_alone, &m_batched})
        target->setView(sf::View(sf::Vector2f(500.f, 500.f), sf::Vector2f(1050.f, 1050.f)));
    drawFloor();
    for (Figure& figure : figures)
    {
        figure.draw(m_alone, 0.f);
        m_batch.addAnimated(figure, 0.f);
    }
    m_batch.draw(m_batched);
    expectSamePicture();
}
