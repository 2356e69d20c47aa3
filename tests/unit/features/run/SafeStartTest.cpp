#include "SafeStart.h"

#include <gtest/gtest.h>

// The hero's first moments on a floor: protected for 1.5 s of play, blinking in turns of 0.1 s.

TEST(SafeStart, ProtectsForItsDurationFromEachBeginAndNotBeforeTheFirst)
{
    SafeStart safe;
    EXPECT_FALSE(safe.protects()) << "nothing is protected before the first floor";
    EXPECT_TRUE(safe.showsHero());

    for (int floor = 0; floor < 2; ++floor)
    {
        safe.begin();
        float played = 0.f;
        // Frames of a twentieth of a second: protected through the 30th, not from the 31st.
        for (int frame = 1; frame <= 40; ++frame)
        {
            EXPECT_EQ(safe.protects(), played < SafeStart::Duration) << "after " << played << " s";
            safe.update(0.05f);
            played += 0.05f;
        }
        EXPECT_FALSE(safe.protects());
    }
}

TEST(SafeStart, TheHeroBlinksInTurnsWhileProtectedAndStaysShownAfter)
{
    SafeStart safe;
    safe.begin();
    // Shown in the first turn, hidden in the second, and so on; steps of 0.025 s give four
    // frames per turn.
    std::string seen;
    for (int frame = 0; frame < 64; ++frame)
    {
        seen += safe.showsHero() ? 'S' : '-';
        safe.update(0.025f);
    }
    EXPECT_EQ(seen.substr(0, 16), "SSSS----SSSS----");
    EXPECT_EQ(seen.find_first_of('-', 60), std::string::npos) << seen;
    // Hours of play later the count has stopped, and the hero is shown.
    for (int i = 0; i < 100000; ++i)
        safe.update(0.1f);
    EXPECT_TRUE(safe.showsHero());
    EXPECT_FALSE(safe.protects());
}
