#include "Hero.h"

#include "Input.h"
#include "Level.h"
#include "TextureManager.h"

#include "ShowsStrip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A hand-made floor: every cell is wall except the ones a test opens.
class HeroTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Input::setScript(nullptr);
        Input::setFocus(true);
    }

    void open(int x, int y) { m_level.getTile(x, y)->m_type = FLOOR; }

    void openBlock(int left, int top, int right, int bottom)
    {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                open(x, y);
    }

    // Holds exactly the given keys down.
    static void hold(std::set<sf::Keyboard::Key> keys)
    {
        Input::setScript([keys](sf::Keyboard::Key key) { return keys.count(key) > 0; });
    }

    // A hero of heroClass standing at (x, y), as the game starts a run.
    static void startRun(Hero& hero, HERO_CLASS heroClass, double x, double y)
    {
        hero.reset();
        hero.setPosition(x, y);
        hero.initHero(heroClass);
    }

    // The fixture's hero as a run of heroClass starts, standing at (150, 150) in an open room
    // of columns and rows 1 to 5.
    Hero& inOpenRoom(HERO_CLASS heroClass = WARRIOR)
    {
        openBlock(1, 1, 5, 5);
        startRun(m_hero, heroClass, 150, 150);
        return m_hero;
    }

    Level m_level;
    Hero m_hero;
};

struct ClassRow
{
    HERO_CLASS heroClass;
    const char* word;
    const char* projectile;
    double damage;
    double defence;
    double hitPoints;
    int speed;
    double cooldown;
};
} // namespace

TEST_F(HeroTest, StartsWithTheRunStartStatistics)
{
    Hero hero;
    EXPECT_EQ(hero.getMaxHP(), 500);
    EXPECT_EQ(hero.getHP(), 500);
    EXPECT_EQ(hero.getBaseDmg(), 25);
    EXPECT_EQ(hero.getBaseDef(), 10);
    EXPECT_EQ(hero.getMovSpd(), 200);
    EXPECT_EQ(hero.getBuffDmg(), 1.0);
    EXPECT_EQ(hero.getBuffDef(), 1.0);
    EXPECT_EQ(hero.getBuffSpd(), 0);
    EXPECT_EQ(hero.getAttackCooldown(), 0);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(0.f, 0.f));
}

TEST_F(HeroTest, EachClassChangesTheStartStatistics)
{
    const ClassRow rows[] = {{WARRIOR, "warrior", "spr_blade.png", 50, 15, 750, 200, 1.0},
                             {MAGE, "mage", "spr_magic_ball.png", 62.5, 12.5, 650, 200, 0.75},
                             {ARCHER, "archer", "spr_arrow.png", 75, 10, 500, 300, 0.5},
                             {THIEF, "thief", "spr_shuriken.png", 62.5, 10, 500, 350, 0.75},
                             {PALADIN, "paladin", "spr_hammer.png", 25, 17.5, 1000, 200, 1.0},
                             {VALKYRIE, "valkyrie", "spr_spear.png", 25, 15, 750, 250, 0.8}};
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(HeroClassCount));
    for (const ClassRow& row : rows)
    {
        SCOPED_TRACE(row.word);
        Hero hero;
        startRun(hero, row.heroClass, 100, 100);
        EXPECT_EQ(hero.getClassName(), sf::String(row.word));
        EXPECT_STREQ(HeroClasses[row.heroClass].projectile, row.projectile);
        EXPECT_DOUBLE_EQ(hero.getBaseDmg(), row.damage);
        EXPECT_DOUBLE_EQ(hero.getDmg(), row.damage);
        EXPECT_DOUBLE_EQ(hero.getBaseDef(), row.defence);
        EXPECT_DOUBLE_EQ(hero.getMaxHP(), row.hitPoints);
        EXPECT_DOUBLE_EQ(hero.getHP(), row.hitPoints);
        EXPECT_EQ(hero.getMovSpd(), row.speed);
        EXPECT_DOUBLE_EQ(hero.getAttackCooldown(), row.cooldown);

        // The eight strips are the class's own files, in the order of the strip indices.
        const std::string folder =
            std::string("../resources/sprites/players/") + row.word + "/spr_" + row.word;
        const char* suffixes[8] = {"_walk_up.png",    "_walk_down.png", "_walk_left.png",
                                   "_walk_right.png", "_idle_up.png",   "_idle_down.png",
                                   "_idle_left.png",  "_idle_right.png"};
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_NE(hero.getTextureId(i), -1);
            EXPECT_EQ(hero.getTextureId(i), TextureManager::addTexture(folder + suffixes[i]));
        }
    }
}

// The README's class table is what a player reads before choosing: it must say what the game
// does.
TEST_F(HeroTest, TheReadmeClassTableMatchesTheClasses)
{
    std::ifstream readme(std::string(CW_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::map<std::string, std::vector<std::string>> rows;
    for (std::string line; std::getline(readme, line);)
    {
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, '|');)
        {
            const auto first = cell.find_first_not_of(' ');
            cells.push_back(first == std::string::npos
                                ? ""
                                : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        }
        if (cells.size() == 7 && !cells[1].empty())
            rows[cells[1]] = cells;
    }
    for (int c = 0; c < HeroClassCount; ++c)
    {
        const HeroClassRow& row = HeroClasses[c];
        SCOPED_TRACE(row.word);
        ASSERT_EQ(rows.count(row.word), 1u) << "no README row for the class";
        const std::vector<std::string>& cells = rows[row.word];
        Hero hero;
        startRun(hero, static_cast<HERO_CLASS>(c), 100, 100);
        EXPECT_DOUBLE_EQ(std::stod(cells[2]), hero.getDmg());
        EXPECT_DOUBLE_EQ(std::stod(cells[3]), hero.getDef());
        EXPECT_DOUBLE_EQ(std::stod(cells[4]), hero.getMaxHP());
        EXPECT_EQ(std::stoi(cells[5]), hero.getMovSpd());
        const std::size_t every = cells[6].find("every ");
        ASSERT_NE(every, std::string::npos) << cells[6];
        EXPECT_DOUBLE_EQ(std::stod(cells[6].substr(every + 6)), hero.getAttackCooldown());
    }
}

TEST_F(HeroTest, ClassChangesAreRelativeToTheCurrentStatistics)
{
    Hero hero;
    startRun(hero, WARRIOR, 100, 100);
    hero.initHero(WARRIOR);
    EXPECT_DOUBLE_EQ(hero.getBaseDmg(), 100);
    EXPECT_DOUBLE_EQ(hero.getBaseDef(), 22.5);
    EXPECT_DOUBLE_EQ(hero.getMaxHP(), 1000);
    EXPECT_DOUBLE_EQ(hero.getHP(), 1000);

    // The archer leaves the hit points as they are, even below the maximum.
    hero.setHP(400);
    hero.initHero(ARCHER);
    EXPECT_DOUBLE_EQ(hero.getHP(), 400);
    EXPECT_DOUBLE_EQ(hero.getBaseDmg(), 300);
    EXPECT_EQ(hero.getMovSpd(), 300);
}

TEST_F(HeroTest, ResetBetweenRunsStartsTheNextClassAfresh)
{
    Hero hero;
    startRun(hero, WARRIOR, 100, 100);
    hero.takeDamage(100);
    startRun(hero, MAGE, 150, 150);
    EXPECT_DOUBLE_EQ(hero.getBaseDmg(), 62.5);
    EXPECT_DOUBLE_EQ(hero.getBaseDef(), 12.5);
    EXPECT_DOUBLE_EQ(hero.getHP(), 650);
    EXPECT_DOUBLE_EQ(hero.getMaxHP(), 650);
    EXPECT_EQ(hero.getClassName(), sf::String("mage"));
}

TEST_F(HeroTest, InitHeroInstallsTheWalkingUpStripWithAFixedOrigin)
{
    Hero hero;
    hero.setPosition(150, 100);
    hero.reset(); // leaves the sprite where the hero stood
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(0.f, 0.f));
    hero.initHero(THIEF); // and the hero takes the sprite's place again

    EXPECT_EQ(hero.getPosition(), sf::Vector2f(150.f, 100.f));
    EXPECT_EQ(hero.getCenterPosition(), hero.getPosition());
    EXPECT_EQ(hero.getTextureIndex(), 0);
    EXPECT_TRUE(showsStrip(hero, 0));
    EXPECT_TRUE(hero.isMoving());
    EXPECT_EQ(hero.getSprite().getTextureRect(), sf::IntRect(0, 0, 26, 36));
    EXPECT_EQ(hero.getSprite().getOrigin(), sf::Vector2f(13.f, 18.f));

    // A second class on the same hero walks on strip 0 again, origin unchanged.
    hero.initHero(PALADIN);
    EXPECT_EQ(hero.getTextureIndex(), 0);
    EXPECT_TRUE(showsStrip(hero, 0));
    EXPECT_EQ(hero.getSprite().getOrigin(), sf::Vector2f(13.f, 18.f));
}

TEST_F(HeroTest, ResetKeepsClassCooldownAndDamageWindow)
{
    Hero hero;
    startRun(hero, ARCHER, 100, 100);
    hero.takeDamage(50);
    hero.reset();
    EXPECT_EQ(hero.getClassName(), sf::String("archer"));
    EXPECT_DOUBLE_EQ(hero.getAttackCooldown(), 0.5);
    EXPECT_FALSE(hero.canDamage());
    EXPECT_FALSE(hero.canAttack());
    EXPECT_EQ(hero.getMovSpd(), 200);
}

TEST_F(HeroTest, FirstUpdateWithoutKeysStandsFacingUp)
{
    Hero& hero = inOpenRoom();
    hold({});
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getTextureIndex(), 4);
    EXPECT_TRUE(showsStrip(hero, 4));
    EXPECT_FALSE(hero.isMoving());
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(150.f, 150.f));
    EXPECT_EQ(hero.getVelocity(), sf::Vector2f(0.f, 0.f));
}

TEST_F(HeroTest, DiagonalKeysMoveFullSpeedOnBothAxesAndSidewaysWins)
{
    Hero& hero = inOpenRoom();
    hold({sf::Keyboard::W, sf::Keyboard::D});
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(154.f, 146.f));
    EXPECT_EQ(hero.getSprite().getPosition(), hero.getPosition());
    EXPECT_EQ(hero.getTextureIndex(), 3);
    EXPECT_TRUE(showsStrip(hero, 3));
    EXPECT_TRUE(hero.isMoving());

    hold({sf::Keyboard::A, sf::Keyboard::S});
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(150.f, 150.f));
    EXPECT_EQ(hero.getTextureIndex(), 2);
}

TEST_F(HeroTest, OppositeKeysCancelButPickTheLaterStrip)
{
    // A walking hero stops and stands facing down.
    Hero& walking = inOpenRoom();
    hold({sf::Keyboard::D});
    walking.update(m_level, 0.02f);
    hold({sf::Keyboard::W, sf::Keyboard::S});
    walking.update(m_level, 0.02f);
    EXPECT_EQ(walking.getPosition(), sf::Vector2f(154.f, 150.f));
    EXPECT_EQ(walking.getTextureIndex(), 5);
    EXPECT_FALSE(walking.isMoving());

    // A standing hero shows the walking-down strip, still on its first frame.
    Hero standing;
    startRun(standing, WARRIOR, 150, 150);
    hold({});
    standing.update(m_level, 0.02f);
    hold({sf::Keyboard::W, sf::Keyboard::S});
    standing.update(m_level, 0.02f);
    EXPECT_EQ(standing.getPosition(), sf::Vector2f(150.f, 150.f));
    EXPECT_EQ(standing.getTextureIndex(), 1);
    EXPECT_TRUE(showsStrip(standing, 1));
    EXPECT_FALSE(standing.isMoving());
    EXPECT_EQ(standing.getSprite().getTextureRect(), sf::IntRect(0, 0, 26, 36));
}

TEST_F(HeroTest, CollisionBoxReachesFiveLeftFifteenRightAndFifteenDown)
{
    // One floor cell, (2, 2), spanning 75 to 125 on both axes.
    open(2, 2);
    Hero hero;
    startRun(hero, WARRIOR, 100, 100);
    EXPECT_FALSE(hero.collides({0.f, 0.f}, m_level));
    EXPECT_FALSE(hero.collides({-20.f, 0.f}, m_level)); // left probe at 75
    EXPECT_TRUE(hero.collides({-21.f, 0.f}, m_level));
    EXPECT_FALSE(hero.collides({9.f, 0.f}, m_level)); // right probe at 124
    EXPECT_TRUE(hero.collides({10.f, 0.f}, m_level));
    EXPECT_FALSE(hero.collides({0.f, -25.f}, m_level)); // top probes at 75
    EXPECT_TRUE(hero.collides({0.f, -26.f}, m_level));
    EXPECT_FALSE(hero.collides({0.f, 9.f}, m_level)); // bottom probes at 124
    EXPECT_TRUE(hero.collides({0.f, 10.f}, m_level));
}

TEST_F(HeroTest, WalkingIntoAWallAnimatesOnTheSpot)
{
    open(2, 2);
    Hero hero;
    startRun(hero, WARRIOR, 107, 100);
    hold({sf::Keyboard::D});
    hero.update(m_level, 0.02f); // the right probe would reach 126, the next cell
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(107.f, 100.f));
    EXPECT_EQ(hero.getTextureIndex(), 3);
    EXPECT_TRUE(hero.isMoving());
}

TEST_F(HeroTest, SlidesAlongAWallOnTheFreeAxis)
{
    // A corridor along row 2 from column 1 to 5: the walls above and below stop y only.
    openBlock(1, 2, 5, 2);
    Hero hero;
    startRun(hero, WARRIOR, 150, 106);
    hold({sf::Keyboard::S, sf::Keyboard::D});
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(154.f, 106.f));

    hero.setPosition(150, 75);
    hold({sf::Keyboard::W, sf::Keyboard::A});
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(146.f, 75.f));
    EXPECT_EQ(hero.getTextureIndex(), 2);
}

TEST_F(HeroTest, DiagonalStepPastAWallCornerIsTakenWhenEachAxisIsFree)
{
    // Cells (2, 2), (3, 2) and (2, 3) are open, (3, 3) is wall. From just inside (2, 2)
    // each axis alone stays on floor, so the diagonal step ends with a probe in (3, 3).
    open(2, 2);
    open(3, 2);
    open(2, 3);
    Hero hero;
    startRun(hero, WARRIOR, 108, 108);
    hold({sf::Keyboard::S, sf::Keyboard::D});
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(112.f, 112.f));
    EXPECT_TRUE(hero.collides({0.f, 0.f}, m_level));
}

TEST_F(HeroTest, NeverLeavesTheGridEvenInALongFrame)
{
    // The leftmost and the top column of cells are open here, so nothing but the grid's
    // edge stops the hero.
    openBlock(0, 0, 3, 3);
    Hero hero;
    startRun(hero, WARRIOR, 0, 0);
    hold({sf::Keyboard::A, sf::Keyboard::W});
    hero.update(m_level, 0.5f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(0.f, 0.f));

    // A short step towards the edge is still taken while the box stays on the grid.
    hero.update(m_level, 0.05f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(-10.f, -10.f));
}

TEST_F(HeroTest, OnlyTheEndOfALongStepIsTested)
{
    // Column 2 is a wall between two open columns: a long enough frame carries the hero
    // across it, a short one stops it.
    openBlock(1, 1, 1, 3);
    openBlock(3, 1, 3, 3);
    Hero hero;
    startRun(hero, WARRIOR, 50, 100);
    hold({sf::Keyboard::D});
    hero.update(m_level, 0.1f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(50.f, 100.f));
    hero.update(m_level, 0.5f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(150.f, 100.f));
}

TEST_F(HeroTest, KeysCountOnlyWhileTheWindowHasTheFocus)
{
    Hero& hero = inOpenRoom();
    hold({sf::Keyboard::D});
    Input::setFocus(false);
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(150.f, 150.f));
    EXPECT_EQ(hero.getTextureIndex(), 4);

    Input::setFocus(true);
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(154.f, 150.f));
    EXPECT_EQ(hero.getTextureIndex(), 3);
}

TEST_F(HeroTest, ArrowKeysDoNotWalk)
{
    Hero& hero = inOpenRoom();
    hold({sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::Up, sf::Keyboard::Down});
    hero.update(m_level, 0.02f);
    EXPECT_EQ(hero.getPosition(), sf::Vector2f(150.f, 150.f));
}

TEST_F(HeroTest, AttackWaitsOneCooldownFromTheStartAndAfterEachAttack)
{
    Hero& hero = inOpenRoom(ARCHER);
    hold({});
    EXPECT_FALSE(hero.canAttack());
    hero.update(m_level, 0.25f);
    EXPECT_FALSE(hero.canAttack());
    hero.update(m_level, 0.25f);
    EXPECT_TRUE(hero.canAttack());
    hero.update(m_level, 10.f); // the timer stops at the cooldown
    hero.attack();
    EXPECT_FALSE(hero.canAttack());
    hero.update(m_level, 0.25f);
    EXPECT_FALSE(hero.canAttack());
    hero.update(m_level, 0.25f);
    EXPECT_TRUE(hero.canAttack());
}

TEST_F(HeroTest, DefenceSoftensHitsWithoutHealingAndHitPointsStopAtZero)
{
    Hero hero;
    startRun(hero, WARRIOR, 100, 100); // defence 15, 750 hit points
    hero.takeDamage(30);
    EXPECT_DOUBLE_EQ(hero.getHP(), 735);
    hero.takeDamage(10);
    EXPECT_DOUBLE_EQ(hero.getHP(), 735);

    hero.setBuffDef(2);
    EXPECT_DOUBLE_EQ(hero.getDef(), 30);
    hero.takeDamage(30);
    EXPECT_DOUBLE_EQ(hero.getHP(), 735);
    hero.setBuffDef(1);

    hero.setHP(5);
    hero.takeDamage(30);
    EXPECT_DOUBLE_EQ(hero.getHP(), 0);
}
