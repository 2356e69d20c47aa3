/*
 * Checks what drinking a potion does to a real Hero and which flask picture the potion then shows.
 * Drinking changes the hero and the used flag at once, while the picture follows only at the next
 * update. Pictures are identified through the shared TextureManager, by id or by address, so
 * asking it for the same path must lead to the texture the potion holds. The paths are relative,
 * so the tests depend on the working directory they are run from.
 */
#include "Potion.h"

#include "Hero.h"
#include "TextureManager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
const char* const EmptyFlask = "../resources/sprites/ui/spr_empty_potion.png";

// The returned pointer serves as the picture's identity; tests compare addresses, not pixels.
const sf::Texture* shownTexture(const Potion& potion)
{
    return potion.getSprite().getTexture();
}

// A warrior at the start of a run: 750 hit points, damage 50, defence 15, speed 200.
Hero warrior()
{
    Hero hero;
    hero.reset();
    hero.initHero(WARRIOR);
    return hero;
}
} // namespace

TEST(Potion, EachKindShowsItsOwnFullFlaskCentred)
{
    // The order must match the values of POTION_TYPE, because the loop index is used both as the
    // kind and as the place in this list.
    const char* const names[] = {"health", "damage", "defense", "speed"};
    // Fatal, so that a kind added without a name here stops the test before the loop reads past
    // the array.
    ASSERT_EQ(std::size(names), static_cast<std::size_t>(PotionKindCount));
    for (int type = 0; type < PotionKindCount; ++type)
    {
        SCOPED_TRACE(names[type]);
        Potion potion(static_cast<POTION_TYPE>(type));
        const int full = TextureManager::addTexture(std::string("../resources/sprites/ui/spr_") +
                                                    names[type] + "_potion.png");
        // Without this check, two failed loads could both give -1 and pass as the same texture.
        EXPECT_NE(full, -1);
        EXPECT_EQ(potion.getType(), type);
        EXPECT_FALSE(potion.isUsed());
        EXPECT_EQ(potion.getShownTextureId(), full);
        EXPECT_EQ(shownTexture(potion), &TextureManager::getTexture(full));
        EXPECT_EQ(potion.getSprite().getOrigin(), sf::Vector2f(16.f, 16.f));
        EXPECT_FALSE(potion.isMoving());
    }
}

TEST(Potion, FlaskFollowsDrinkingAndRefillingAtTheNextUpdate)
{
    Hero hero = warrior();
    Potion potion(DAMAGE);
    // Taken before drinking, while the full flask is still shown, so that later states can be
    // compared with it.
    const sf::Texture* full = shownTexture(potion);
    const sf::Texture* empty = &TextureManager::getTexture(TextureManager::addTexture(EmptyFlask));

    potion.use(hero);
    EXPECT_TRUE(potion.isUsed());
    EXPECT_EQ(shownTexture(potion), full);
    potion.update(0.016f);
    EXPECT_EQ(shownTexture(potion), empty);

    potion.refill();
    EXPECT_FALSE(potion.isUsed());
    potion.update(0.016f);
    EXPECT_EQ(shownTexture(potion), full);

    // Refilling a full potion changes nothing.
    potion.refill();
    potion.update(0.016f);
    EXPECT_FALSE(potion.isUsed());
    EXPECT_EQ(shownTexture(potion), full);
}

TEST(Potion, AllKindsShareOneEmptyFlask)
{
    Hero hero = warrior();
    Potion health(HEALTH);
    Potion speed(SPEED);
    health.use(hero);
    speed.use(hero);
    // An update of zero seconds is enough: the swap depends on the used flag, not on time passing.
    health.update(0.f);
    speed.update(0.f);
    EXPECT_EQ(health.getShownTextureId(), speed.getShownTextureId());
    EXPECT_EQ(health.getShownTextureId(), TextureManager::addTexture(EmptyFlask));
}

TEST(Potion, DrinksOnlyOncePerFilling)
{
    Hero hero = warrior();
    Potion damage(DAMAGE);
    damage.use(hero);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 2);
    // The potion is empty by now, so this second drink must leave the factor at 2.
    damage.use(hero);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 2);

    // A refill during the running buff doubles it again.
    damage.refill();
    damage.use(hero);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 4);
    // The base damage of 50 times the factor 4.
    EXPECT_DOUBLE_EQ(hero.getDmg(), 200);
}

TEST(Potion, HealthRestoresTheMaximumAndEmptiesEvenAtFullHealth)
{
    Hero hero = warrior();
    Potion potion(HEALTH);
    potion.use(hero);
    EXPECT_DOUBLE_EQ(hero.getHP(), 750);
    EXPECT_TRUE(potion.isUsed());

    // Defence takes 15 off the blow: 750 - (315 - 15) = 450. The hero is then really hurt, so the
    // second drink shows the healing that the first, at full health, could not.
    hero.takeDamage(315);
    EXPECT_DOUBLE_EQ(hero.getHP(), 450);
    potion.refill();
    potion.use(hero);
    EXPECT_DOUBLE_EQ(hero.getHP(), 750);
}

TEST(Potion, DefenceDoublesAndSpeedIsSetNotAdded)
{
    Hero hero = warrior();
    Potion defence(DEFENSE);
    defence.use(hero);
    EXPECT_DOUBLE_EQ(hero.getDef(), 30);

    Potion speed(SPEED);
    // An existing bonus of 30 tells setting from adding: the drink must leave 100, not 130. Speed
    // is then 200 + 100 = 300, and a refilled second drink keeps it there.
    hero.setBuffSpd(30);
    speed.use(hero);
    EXPECT_EQ(hero.getBuffSpd(), 100);
    EXPECT_EQ(hero.getMovSpd(), 300);
    speed.refill();
    speed.use(hero);
    EXPECT_EQ(hero.getMovSpd(), 300);

    // The other kinds leave the rest of the hero alone.
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 1);
    EXPECT_DOUBLE_EQ(hero.getHP(), 750);
}

// setPosition on a potion moves its sprite alone, and the actor's own position stays at the
// origin. Code that needs to know where the flask is drawn must ask the sprite.
TEST(Potion, PositionMovesOnlyTheFlask)
{
    Potion potion(SPEED);
    potion.setPosition(40.5, 470);
    EXPECT_EQ(potion.getSprite().getPosition(), sf::Vector2f(40.5f, 470.f));
    EXPECT_EQ(potion.getPosition(), sf::Vector2f(0.f, 0.f));
}
