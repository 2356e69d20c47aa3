// The sound board under the sound switch's mute: every source falls silent, the effects and the
// music alike, and the sounds still run their course. The switch's notice needs a display.
#include "SoundBoard.h"
#include "SoundSwitch.h"

#include "SoundTree.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/Graphics/Font.hpp>

#include <gtest/gtest.h>

TEST(SoundBoardUnderTheMute, MutedSoundsStillRunTheirCourse)
{
    SoundTree tree(true);
    auto board = tree.makeBoard();
    sf::Font font;
    SoundSwitch mute(font, sf::Vector2u(500, 500));
    mute.setMuted(true);
    // The listener hears every source: the effects and the music stream alike.
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
    // Muted sounds still run their course, so that unmuting finds the game as it is.
    playFrame(*board, {HERO_HURT});
    EXPECT_EQ(board->voicesPlaying(HERO_HURT), 1);
    mute.setMuted(false);
    EXPECT_EQ(board->voicesPlaying(HERO_HURT), 1);
}
