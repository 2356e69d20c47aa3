// What the program tests read off their screenshots (Screenshot, through xcontrol), checked on
// small pictures made for each case: which pixels count as different, which regions are
// allowed, and that every mistake is an error rather than a number.
#include "Screenshot.h"
#include "TempPicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

namespace
{
const sf::Color Menu(0x31, 0x2f, 0x2c);

sf::Image filled(unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    return image;
}

// Paints columns [left, left + width) of rows [top, top + height).
void paint(sf::Image& image, int left, int top, int width, int height, sf::Color colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            image.setPixel(x, y, colour);
}

// Whether the call throws std::runtime_error with a message that contains the given words.
template <typename Call>
::testing::AssertionResult failsSaying(Call call, const std::string& words)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& error)
    {
        if (std::string(error.what()).find(words) != std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the message is \"" << error.what() << "\"";
    }
    return ::testing::AssertionFailure() << "no error";
}
} // namespace

TEST(Screenshot, RegionsAndColoursAreReadAsTheTestsWriteThem)
{
    EXPECT_EQ(Screenshot::parseRegion("30x40+35+425"), sf::IntRect(35, 425, 30, 40));
    EXPECT_EQ(Screenshot::parseRegion("1x1+0+0"), sf::IntRect(0, 0, 1, 1));
    for (const char* bad : {"", "30x40", "30x40+1", "30x40-1+0", "0x5+0+0", "5x0+0+0",
                            "30X40+1+1", "30x40+1+1 ", "ax4+1+1", "999999x1+0+0"})
        EXPECT_TRUE(failsSaying([&] { Screenshot::parseRegion(bad); }, "region")) << bad;

    EXPECT_EQ(Screenshot::parseColour("312f2c"), Menu);
    EXPECT_EQ(Screenshot::parseColour("FFffFF"), sf::Color::White);
    for (const char* bad : {"", "312f2", "312f2c0", "#312f2c", "31 f2c", "g12f2c"})
        EXPECT_TRUE(failsSaying([&] { Screenshot::parseColour(bad); }, "colour")) << bad;
}

TEST(Screenshot, DifferingPixelsCountsAnyChannelInsideTheRegionOnly)
{
    sf::Image a = filled(8, 6, Menu), b = a;
    b.setPixel(1, 1, sf::Color(0x32, 0x2f, 0x2c));       // red by one step
    b.setPixel(2, 1, sf::Color(0x31, 0x2f, 0x2c, 254));  // alpha only
    b.setPixel(7, 5, sf::Color::Black);                  // the far corner
    const Screenshot first(a), second(b);

    struct Case
    {
        sf::IntRect region;
        unsigned differing;
    };
    for (const Case& c : {Case{first.whole(), 3}, Case{{0, 0, 2, 2}, 1}, Case{{2, 1, 1, 1}, 1},
                          Case{{3, 0, 4, 6}, 0}, Case{{7, 5, 1, 1}, 1}, Case{{0, 2, 7, 4}, 0}})
    {
        EXPECT_EQ(first.differingPixels(second, c.region), c.differing)
            << c.region.width << "x" << c.region.height << "+" << c.region.left << "+"
            << c.region.top;
        EXPECT_EQ(second.differingPixels(first, c.region), c.differing);
    }
    EXPECT_EQ(first.differingPixels(first, first.whole()), 0u);
}

TEST(Screenshot, DifferingTextSeesOnlyWhiteWhateverIsBehindIt)
{
    // The same white word over two different scenes, but one stroke of it not quite white.
    sf::Image a = filled(10, 4, Menu), b = filled(10, 4, sf::Color(0, 90, 0));
    paint(a, 2, 1, 5, 2, sf::Color::White);
    paint(b, 2, 1, 5, 2, sf::Color::White);
    b.setPixel(4, 2, sf::Color(255, 255, 254));
    b.setPixel(9, 3, sf::Color::White);  // a white dot beyond the word
    const Screenshot first(a), second(b);

    EXPECT_EQ(first.differingText(second, first.whole()), 2u);
    EXPECT_EQ(first.differingText(second, sf::IntRect(0, 0, 8, 4)), 1u);
    EXPECT_EQ(first.differingText(second, sf::IntRect(0, 0, 4, 4)), 0u);
    EXPECT_GT(first.differingPixels(second, sf::IntRect(0, 0, 4, 4)), 0u);
}

TEST(Screenshot, APictureIsComparedAsDrawnOverTheBackground)
{
    // Transparent, opaque and half-covering pixels of a 3 by 2 picture.
    sf::Image picture = filled(3, 2, sf::Color(200, 10, 10, 0));
    picture.setPixel(1, 0, sf::Color(200, 10, 10));
    picture.setPixel(2, 1, sf::Color(255, 255, 255, 128));
    sf::Image shown = filled(8, 6, Menu);
    shown.setPixel(5, 3, sf::Color(200, 10, 10));
    // 0x31 + (255 - 0x31) * 128 / 255, and so on, rounded.
    shown.setPixel(6, 4, sf::Color(152, 151, 150));
    const sf::IntRect place(4, 3, 3, 2);

    EXPECT_EQ(Screenshot(shown).differingFromPicture(Screenshot(picture), Menu, place), 0u);
    // The transparent and the half-covering parts show the background it is drawn over.
    EXPECT_EQ(Screenshot(shown).differingFromPicture(Screenshot(picture), sf::Color::Black, place),
              5u);
    shown.setPixel(5, 3, sf::Color(200, 10, 11));
    EXPECT_EQ(Screenshot(shown).differingFromPicture(Screenshot(picture), Menu, place), 1u);
    // Placed one pixel off, most of it differs.
    EXPECT_GE(Screenshot(shown).differingFromPicture(Screenshot(picture), Menu,
                                                     sf::IntRect(3, 3, 3, 2)),
              2u);
    EXPECT_TRUE(failsSaying(
        [&] {
            Screenshot(shown).differingFromPicture(Screenshot(picture), Menu,
                                                   sf::IntRect(4, 3, 4, 2));
        },
        "the picture is 3x2, the region 4x2+4+3"));
}

TEST(Screenshot, AFilledScreenIsComparedWithItsWorldEnlargedThenReducedLinearly)
{
    // A world of a black and a white pixel, enlarged by 2 (black, black, white, white) and
    // reduced to 5 pixels: black, black, half and half, white, white.
    sf::Image world = filled(2, 1, sf::Color::Black);
    world.setPixel(1, 0, sf::Color::White);
    sf::Image shown = filled(7, 2, sf::Color::Red);
    paint(shown, 1, 1, 2, 1, sf::Color::Black);
    shown.setPixel(3, 1, sf::Color(128, 126, 130));
    paint(shown, 4, 1, 2, 1, sf::Color::White);
    const sf::IntRect place(1, 1, 5, 1);
    EXPECT_EQ(Screenshot(shown).differingFromFilled(Screenshot(world), 2, place), 0u);

    // Reduced without the enlargement, the second and the fourth pixels would be mixed too.
    EXPECT_EQ(Screenshot(shown).differingFromFilled(Screenshot(world), 1, place), 2u);
    // Mixed otherwise than the card may round, or not at all.
    shown.setPixel(3, 1, sf::Color(128, 126, 124));
    EXPECT_EQ(Screenshot(shown).differingFromFilled(Screenshot(world), 2, place), 1u);
    shown.setPixel(3, 1, sf::Color::White);
    EXPECT_EQ(Screenshot(shown).differingFromFilled(Screenshot(world), 2, place), 1u);
    // One pixel off.
    shown.setPixel(3, 1, sf::Color(128, 126, 130));
    EXPECT_EQ(Screenshot(shown).differingFromFilled(Screenshot(world), 2, sf::IntRect(0, 1, 5, 1)),
              3u);
    const sf::IntRect beyond(3, 1, 5, 1);
    EXPECT_TRUE(failsSaying(
        [&] { Screenshot(shown).differingFromFilled(Screenshot(world), 2, beyond); }, "not inside"));
}

TEST(Screenshot, MeanBrightnessOfARegionLeavingOutAnother)
{
    // Left half white, right half black; a grey band across the middle rows of the black half.
    sf::Image image = filled(10, 4, sf::Color::Black);
    paint(image, 0, 0, 5, 4, sf::Color::White);
    const Screenshot halves(image);

    EXPECT_EQ(halves.meanBrightness(halves.whole(), sf::IntRect()), 500u);
    EXPECT_EQ(halves.meanBrightness(sf::IntRect(0, 0, 5, 4), sf::IntRect()), 1000u);
    EXPECT_EQ(halves.meanBrightness(halves.whole(), sf::IntRect(0, 0, 5, 4)), 0u);
    EXPECT_EQ(halves.meanBrightness(halves.whole(), sf::IntRect(5, 0, 5, 2)), 667u);
    // Green weighs most, blue least, as the eye sees them.
    EXPECT_GT(Screenshot(filled(2, 2, sf::Color::Green)).meanBrightness({0, 0, 2, 2}, {}),
              Screenshot(filled(2, 2, sf::Color::Red)).meanBrightness({0, 0, 2, 2}, {}));
    EXPECT_GT(Screenshot(filled(2, 2, sf::Color::Red)).meanBrightness({0, 0, 2, 2}, {}),
              Screenshot(filled(2, 2, sf::Color::Blue)).meanBrightness({0, 0, 2, 2}, {}));
    EXPECT_TRUE(failsSaying([&] { halves.meanBrightness({0, 0, 5, 4}, {0, 0, 6, 4}); },
                            "leaves nothing"));
}

TEST(Screenshot, ThingsInABandAreRunsOfColumnsShowingMoreThanTheBackground)
{
    // In a band of rows 2 to 5: a thing two columns wide at the band's left edge, a one-pixel
    // thing touching only its bottom row, two things side by side that read as one, and a
    // thing at the right edge; a thing above the band does not count.
    sf::Image image = filled(20, 8, Menu);
    paint(image, 0, 2, 2, 4, sf::Color::White);
    image.setPixel(4, 5, sf::Color::Black);
    paint(image, 7, 3, 2, 1, sf::Color::Red);
    paint(image, 9, 2, 3, 2, sf::Color::Blue);
    paint(image, 14, 0, 2, 2, sf::Color::White);
    paint(image, 19, 2, 1, 4, sf::Color::Green);
    const Screenshot menu(image);

    EXPECT_EQ(menu.thingsInBand(sf::IntRect(0, 2, 20, 4), Menu), 4u);
    EXPECT_EQ(menu.thingsInBand(sf::IntRect(0, 2, 20, 3), Menu), 3u);
    EXPECT_EQ(menu.thingsInBand(sf::IntRect(0, 0, 20, 8), Menu), 5u);
    EXPECT_EQ(menu.thingsInBand(sf::IntRect(2, 6, 18, 2), Menu), 0u);
    // Over another background the whole band is one thing.
    EXPECT_EQ(menu.thingsInBand(sf::IntRect(0, 2, 20, 4), sf::Color::Black), 1u);
}

TEST(Screenshot, MistakesAreErrorsNotNumbers)
{
    const Screenshot small(filled(8, 6, Menu)), wide(filled(9, 6, Menu));
    // Regions reaching beyond the picture on each side, or lying wholly outside it.
    for (const sf::IntRect& outside : {sf::IntRect(0, 0, 9, 6), sf::IntRect(0, 0, 8, 7),
                                       sf::IntRect(7, 0, 2, 1), sf::IntRect(0, 5, 1, 2),
                                       sf::IntRect(20, 20, 1, 1), sf::IntRect(-1, 0, 2, 2)})
    {
        EXPECT_TRUE(failsSaying([&] { small.differingPixels(small, outside); },
                                "is not inside the 8x6 picture"))
            << outside.left << "," << outside.top;
        EXPECT_TRUE(failsSaying([&] { small.differingText(small, outside); }, "not inside"));
        EXPECT_TRUE(failsSaying([&] { small.meanBrightness(outside, {}); }, "not inside"));
        EXPECT_TRUE(failsSaying([&] { small.meanBrightness({0, 0, 1, 1}, outside); },
                                "not inside"));
        EXPECT_TRUE(failsSaying([&] { small.thingsInBand(outside, Menu); }, "not inside"));
    }
    EXPECT_TRUE(failsSaying([&] { small.differingPixels(wide, small.whole()); },
                            "the pictures differ in size: 8x6 and 9x6"));
    EXPECT_TRUE(failsSaying([&] { small.differingText(wide, small.whole()); }, "differ in size"));

    TempPicture garbage;
    garbage.writeGarbage();
    TempPicture missing;
    for (const std::string& path : {garbage.path(), missing.path()})
        EXPECT_TRUE(failsSaying([&] { Screenshot::load(path); }, "cannot read the picture " + path));
    TempPicture written(3, 2, Menu);
    EXPECT_EQ(Screenshot::load(written.path()).sizeText(), "3x2");
}

namespace
{
struct Command
{
    int status;
    std::string output;
};

// Runs xcontrol with the arguments, its standard output and error together.
Command xcontrol(const std::string& arguments)
{
    Command result{-1, ""};
    FILE* pipe = popen((std::string(CW_XCONTROL) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
} // namespace

// The commands the test scripts run: their arguments, their one line of output, and a status
// that tells a number from an error.
TEST(ScreenshotCommand, AnswersWithOneNumberOrFailsWithAReason)
{
    sf::Image scene = filled(10, 4, Menu);
    paint(scene, 1, 1, 2, 2, sf::Color::White);
    paint(scene, 6, 1, 2, 2, sf::Color::White);
    sf::Image moved = scene;
    paint(moved, 6, 1, 2, 2, Menu);
    sf::Image halves = filled(10, 4, sf::Color::Black);
    paint(halves, 0, 0, 5, 4, sf::Color::White);
    TempPicture a, b, other, missing, title, half;
    ASSERT_TRUE(half.write(halves));
    ASSERT_TRUE(a.write(scene));
    ASSERT_TRUE(b.write(moved));
    ASSERT_TRUE(other.writePicture(4, 4, Menu));
    ASSERT_TRUE(title.write(filled(2, 2, sf::Color(255, 255, 255, 255))));
    const std::string A = a.path(), B = b.path(), H = half.path();

    struct Case
    {
        std::string arguments;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {"differing-pixels " + A + " " + B, 0, "4\n"},
        {"differing-pixels " + A + " " + B + " 5x4+0+0", 0, "0\n"},
        {"differing-text " + A + " " + B + " 4x3+6+1", 0, "4\n"},
        {"differing-from-picture " + A + " " + title.path() + " 312f2c 2x2+1+1", 0, "0\n"},
        {"differing-from-picture " + A + " " + title.path() + " 312f2c 2x2+2+1", 0, "2\n"},
        {"differing-from-filled " + H + " " + title.path() + " 3 5x4+0+0", 0, "0\n"},
        {"differing-from-filled " + H + " " + title.path() + " 3 10x4+0+0", 0, "20\n"},
        {"differing-from-filled " + H + " " + title.path() + " 0 10x4+0+0", 1,
         "xcontrol: \"0\" is no enlargement\n"},
        {"mean-brightness " + H, 0, "500\n"},
        {"mean-brightness " + H + " 2x2+1+1", 0, "1000\n"},
        {"mean-brightness " + H + " without 5x4+0+0", 0, "0\n"},
        {"mean-brightness " + H + " 6x4+4+0 without 4x4+6+0", 0, "500\n"},
        {"things-in-band " + A + " 10x2+0+1 312f2c", 0, "2\n"},
        {"picture-size " + other.path(), 0, "4x4\n"},
        {"differing-pixels " + A + " " + other.path(), 1,
         "xcontrol: the pictures differ in size: 10x4 and 4x4\n"},
        {"differing-pixels " + A + " " + B + " 5x4+6+0", 1,
         "xcontrol: the region 5x4+6+0 is not inside the 10x4 picture\n"},
        {"things-in-band " + A + " 10x2+0+1 312f2", 1, "xcontrol: \"312f2\" is no colour rrggbb\n"},
        {"mean-brightness " + A + " without", 2, ""},
        {"mean-brightness " + A + " 1x1+0+0 1x1+0+0", 2, ""},
        {"differing-pixels " + A, 2, ""},
    };
    for (const Case& c : cases)
    {
        const Command run = xcontrol(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        if (c.status == 2)
            EXPECT_NE(run.output.find("usage: xcontrol"), std::string::npos) << c.arguments;
        else
            EXPECT_EQ(run.output, c.output) << c.arguments;
    }

    // An unreadable file is named, after whatever the picture library says of it.
    const Command unread = xcontrol("differing-pixels " + missing.path() + " " + B);
    EXPECT_EQ(unread.status, 1);
    EXPECT_NE(unread.output.find("xcontrol: cannot read the picture " + missing.path() + "\n"),
              std::string::npos)
        << unread.output;
}
