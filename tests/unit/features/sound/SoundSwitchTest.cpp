// The sound switch: M flips all sound in every state, and the switch gives the listener back
// the volume it found, whether unmuted or gone while muted.
#include "SoundSwitch.h"

#include "KeyEvents.h"

#include <SFML/Audio/Listener.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SoundSwitchTest : public testing::Test
{
protected:
    void TearDown() override { sf::Listener::setGlobalVolume(100.f); }

    sf::Font m_font;
};
} // namespace

TEST_F(SoundSwitchTest, OnlyAPressOfMFlipsTheSound)
{
    SoundSwitch mute(m_font, sf::Vector2u(500, 500));
    struct Case
    {
        const char* what;
        sf::Event event;
        bool mutedAfter;
    };
    const Case cases[] = {
        {"M pressed", keyPressed(sf::Keyboard::M), true},
        {"M let go", keyReleased(sf::Keyboard::M), true},
        {"another key", keyPressed(sf::Keyboard::N), true},
        {"M pressed again", keyPressed(sf::Keyboard::M), false},
        {"a walking key", keyPressed(sf::Keyboard::W), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mute.handleEvent(c.event);
        EXPECT_EQ(mute.isMuted(), c.mutedAfter);
        EXPECT_EQ(sf::Listener::getGlobalVolume(), c.mutedAfter ? 0.f : 100.f);
    }
    EXPECT_EQ(mute.getNotice().getString(), "Som desligado");
}

TEST_F(SoundSwitchTest, GivesBackTheVolumeItFound)
{
    sf::Listener::setGlobalVolume(40.f);
    auto mute = std::make_unique<SoundSwitch>(m_font, sf::Vector2u(500, 500));
    mute->setMuted(true);
    mute->setMuted(true);
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
    mute->setMuted(false);
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 40.f);

    // Unmuting what was never muted leaves the listener alone.
    sf::Listener::setGlobalVolume(70.f);
    mute->setMuted(false);
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 70.f);

    // A switch that goes away while muted gives the sound back.
    mute->setMuted(true);
    mute.reset();
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 70.f);
}
