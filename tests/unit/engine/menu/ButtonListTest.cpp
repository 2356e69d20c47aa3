#include "ButtonList.h"

#include "WindowCapture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace
{
// A menu row in a 500 by 500 window, with plain textures of chosen sizes.
class ButtonListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window = std::make_unique<sf::RenderWindow>(sf::VideoMode(500, 500), "ButtonList");
        m_button.create(64, 40);
        m_wide.create(90, 40);
        m_outline.create(71, 47);
    }

    void addButtons(int count)
    {
        for (int i = 0; i < count; ++i)
            m_list.addButton(*m_window, m_button);
    }

    // The window's picture after drawing the list on black.
    sf::Image drawList()
    {
        m_window->setView(m_window->getDefaultView());
        m_window->clear(sf::Color::Black);
        m_list.draw(*m_window);
        return capture(*m_window);
    }

    std::unique_ptr<sf::RenderWindow> m_window;
    sf::Texture m_button;
    sf::Texture m_wide;
    sf::Texture m_outline;
    ButtonList m_list;
};
} // namespace

TEST_F(ButtonListTest, SixButtonsSpreadEvenlyAtHalfHeight)
{
    m_list.setOutline(m_outline);
    addButtons(6);
    ASSERT_EQ(m_list.getButtonCount(), 6);
    const float centres[] = {48, 128, 208, 288, 368, 448};
    for (int i = 0; i < static_cast<int>(std::size(centres)); ++i)
        EXPECT_EQ(m_list.getButtonPosition(i), sf::Vector2f(centres[i], 250)) << "button " << i;
    EXPECT_EQ(m_list.getOutlinePosition(), sf::Vector2f(48, 250));
    EXPECT_EQ(m_list.getIndex(), 0);
}

TEST_F(ButtonListTest, ASingleButtonIsCentred)
{
    addButtons(1);
    // gap (500 - 64) / 2 = 218, centre 218 + 32.
    EXPECT_EQ(m_list.getButtonPosition(0), sf::Vector2f(250, 250));
}

TEST_F(ButtonListTest, RemainderOfTheGapsFallsToTheRight)
{
    addButtons(3);
    // gap (500 - 192) / 4 = 77: centres 109, 250, 391, leaving 77 on the left, 77 + 0 right.
    addButtons(1);
    // gap (500 - 256) / 5 = 48 with 4 to spare: centres 80, 192, 304, 416; right margin 52.
    const float centres[] = {80, 192, 304, 416};
    for (int i = 0; i < static_cast<int>(std::size(centres)); ++i)
        EXPECT_EQ(m_list.getButtonPosition(i).x, centres[i]) << "button " << i;
}

TEST_F(ButtonListTest, SpacingFollowsTheFirstButtonsWidth)
{
    m_list.addButton(*m_window, m_button);
    m_list.addButton(*m_window, m_wide);
    // gap (500 - 128) / 3 = 124: centres 156 and 344, whatever the second picture's width.
    EXPECT_EQ(m_list.getButtonPosition(0).x, 156);
    EXPECT_EQ(m_list.getButtonPosition(1).x, 344);
}

TEST_F(ButtonListTest, SelectionWrapsBothWays)
{
    m_list.setOutline(m_outline);
    addButtons(6);

    m_list.toPrevious();
    EXPECT_EQ(m_list.getIndex(), 5);
    EXPECT_EQ(m_list.getOutlinePosition(), sf::Vector2f(448, 250));
    m_list.toNext();
    EXPECT_EQ(m_list.getIndex(), 0);
    EXPECT_EQ(m_list.getOutlinePosition(), sf::Vector2f(48, 250));
    m_list.toNext();
    m_list.toNext();
    EXPECT_EQ(m_list.getIndex(), 2);
    EXPECT_EQ(m_list.getOutlinePosition(), sf::Vector2f(208, 250));
}

TEST_F(ButtonListTest, OneButtonKeepsTheSelection)
{
    m_list.setOutline(m_outline);
    addButtons(1);
    m_list.toNext();
    EXPECT_EQ(m_list.getIndex(), 0);
    m_list.toPrevious();
    EXPECT_EQ(m_list.getIndex(), 0);
    EXPECT_EQ(m_list.getOutlinePosition(), m_list.getButtonPosition(0));
}

TEST_F(ButtonListTest, AddingAButtonPutsTheOutlineBackOnTheFirst)
{
    m_list.setOutline(m_outline);
    EXPECT_EQ(m_list.getOutlinePosition(), sf::Vector2f(0, 0));
    addButtons(3);
    m_list.toNext();
    EXPECT_EQ(m_list.getIndex(), 1);
    m_list.centerHorizontal(*m_window);
    EXPECT_EQ(m_list.getIndex(), 1); // the layout keeps the selected index
    EXPECT_EQ(m_list.getOutlinePosition(), m_list.getButtonPosition(0));
}

TEST_F(ButtonListTest, NavigationWithoutButtonsChangesNothing)
{
    m_list.toNext();
    m_list.toPrevious();
    m_list.setTextureIndex(0, m_wide);
    m_list.centerHorizontal(*m_window);
    EXPECT_EQ(m_list.getIndex(), 0);
    EXPECT_EQ(m_list.getButtonCount(), 0);
}

TEST_F(ButtonListTest, OutlineIsDrawnOverTheSelectedButton)
{
    // Buttons and outline in distinct colours: the selected button's centre shows the
    // outline, the others show themselves.
    sf::Image red;
    red.create(64, 40, sf::Color::Red);
    sf::Image green;
    green.create(20, 20, sf::Color::Green);
    m_button.loadFromImage(red);
    m_outline.loadFromImage(green);
    m_list.setOutline(m_outline);
    addButtons(6);
    m_list.toNext();

    sf::Image image = drawList();
    EXPECT_EQ(image.getPixel(128, 250), sf::Color::Green);
    EXPECT_EQ(image.getPixel(48, 250), sf::Color::Red);
    EXPECT_EQ(image.getPixel(448, 250), sf::Color::Red);
    EXPECT_EQ(image.getPixel(250, 100), sf::Color::Black);
}

TEST_F(ButtonListTest, SetTextureIndexReachesTheEndsAndRecentresTheOrigin)
{
    addButtons(3);
    m_list.setTextureIndex(10, m_wide); // past the end: the last button
    sf::Image red;
    red.create(90, 40, sf::Color::Red);
    m_wide.loadFromImage(red);
    sf::Image image = drawList();
    // The last button keeps its 64-pixel rectangle but takes the origin (45, 20) of the new
    // picture, so it now reaches 45 pixels left of its centre and 19 right of it.
    float x = m_list.getButtonPosition(2).x;
    EXPECT_EQ(image.getPixel(static_cast<unsigned>(x - 40), 250), sf::Color::Red);
    EXPECT_EQ(image.getPixel(static_cast<unsigned>(x + 25), 250), sf::Color::Black);
}
