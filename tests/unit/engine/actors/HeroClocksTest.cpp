#include "Hero.h"

#include "Input.h"
#include "Level.h"

#include <gtest/gtest.h>

// The hero's clocks: how long each potion's buff lasts, what a second potion and a new run do
// to it, and the short invulnerability after a hit. They run on the frame time alone, so
// these tests need neither a window nor a picture: the hero has no class, so it never loads
// its strips, and no key is held, so it never changes them.
namespace
{
class HeroClocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Input::setScript([](sf::Keyboard::Key) { return false; });
    }

    void TearDown() override { Input::setScript(nullptr); }

    // Lets count frames of half a second pass.
    void halfSeconds(Hero& hero, int count)
    {
        for (int i = 0; i < count; ++i)
            hero.update(m_level, 0.5f);
    }

    // All wall: the hero stands where it is.
    Level m_level;
};
} // namespace

// A hero without a class: damage 25, defence 10, speed 200.
TEST_F(HeroClocks, EachBuffLastsItsOwnTime)
{
    struct Case
    {
        const char* buff;
        void (*drink)(Hero&);
        double (*value)(const Hero&);
        double (*multiplierOrBonus)(const Hero&);
        double buffed;
        double plain;
        double noBuff;
        int halfSecondsItLasts;
    };
    const Case cases[] = {
        {"speed", [](Hero& hero) { hero.setBuffSpd(100); },
         [](const Hero& hero) { return static_cast<double>(hero.getMovSpd()); },
         [](const Hero& hero) { return static_cast<double>(hero.getBuffSpd()); }, 300, 200, 0, 30},
        {"defence", [](Hero& hero) { hero.setBuffDef(2); },
         [](const Hero& hero) { return hero.getDef(); },
         [](const Hero& hero) { return hero.getBuffDef(); }, 20, 10, 1, 60},
        {"damage", [](Hero& hero) { hero.setBuffDmg(2); },
         [](const Hero& hero) { return hero.getDmg(); },
         [](const Hero& hero) { return hero.getBuffDmg(); }, 50, 25, 1, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.buff);
        Hero hero;
        c.drink(hero);
        EXPECT_DOUBLE_EQ(c.value(hero), c.buffed);
        halfSeconds(hero, c.halfSecondsItLasts - 1);
        EXPECT_DOUBLE_EQ(c.value(hero), c.buffed);
        halfSeconds(hero, 1);
        EXPECT_DOUBLE_EQ(c.value(hero), c.plain);
        EXPECT_DOUBLE_EQ(c.multiplierOrBonus(hero), c.noBuff);
    }
}

TEST_F(HeroClocks, SecondPotionRaisesABuffWithoutLengtheningIt)
{
    Hero hero;
    hero.setBuffDmg(2);
    halfSeconds(hero, 40);
    hero.setBuffDmg(2 * hero.getBuffDmg());
    EXPECT_DOUBLE_EQ(hero.getDmg(), 100);
    halfSeconds(hero, 19);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 4);
    halfSeconds(hero, 1);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 1);
    EXPECT_DOUBLE_EQ(hero.getDmg(), 25);
}

TEST_F(HeroClocks, BuffSettersRefuseValuesBelowNoBuff)
{
    Hero hero;
    hero.setBuffDmg(0.5);
    hero.setBuffDef(0.99);
    hero.setBuffSpd(-1);
    EXPECT_EQ(hero.getBuffDmg(), 1.0);
    EXPECT_EQ(hero.getBuffDef(), 1.0);
    EXPECT_EQ(hero.getBuffSpd(), 0);
}

TEST_F(HeroClocks, EndingABuffByHandStopsItsClockWithoutZeroingIt)
{
    Hero hero;
    hero.setBuffDmg(2);
    halfSeconds(hero, 24); // 12 seconds
    hero.setBuffDmg(1.0);
    halfSeconds(hero, 20); // the clock stands still meanwhile

    hero.setBuffDmg(2);
    halfSeconds(hero, 35); // 17.5 seconds more
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 2);
    halfSeconds(hero, 1);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 1);
}

TEST_F(HeroClocks, BuffsOfANewRunLastTheirFullTime)
{
    Hero hero;
    hero.setBuffDmg(2);
    hero.setBuffDef(2);
    hero.setBuffSpd(100);
    halfSeconds(hero, 24); // the run ends 12 seconds into all three buffs

    hero.reset(); // as the game starts the next run
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 1);
    EXPECT_DOUBLE_EQ(hero.getBuffDef(), 1);
    EXPECT_EQ(hero.getBuffSpd(), 0);

    hero.setBuffDmg(2);
    hero.setBuffDef(2);
    hero.setBuffSpd(100);
    halfSeconds(hero, 29);
    EXPECT_EQ(hero.getBuffSpd(), 100);
    halfSeconds(hero, 1);
    EXPECT_EQ(hero.getBuffSpd(), 0);
    halfSeconds(hero, 29);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 2);
    EXPECT_DOUBLE_EQ(hero.getBuffDef(), 2);
    halfSeconds(hero, 1);
    EXPECT_DOUBLE_EQ(hero.getBuffDmg(), 1);
    EXPECT_DOUBLE_EQ(hero.getBuffDef(), 1);
}

TEST_F(HeroClocks, HitOpensAShortInvulnerability)
{
    Hero hero;
    hero.update(m_level, 0.2f);
    EXPECT_TRUE(hero.canDamage());
    hero.takeDamage(1);
    EXPECT_FALSE(hero.canDamage());
    hero.update(m_level, 0.1f);
    EXPECT_FALSE(hero.canDamage());
    hero.update(m_level, 0.1f);
    EXPECT_TRUE(hero.canDamage());
}
