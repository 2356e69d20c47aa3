// The generated asset tree: every file the game opens is there with the size the game's
// layout relies on, the music tracks loop cleanly at one loudness, and the generator is
// deterministic and refuses malformed art. The sounds (SoundAssetsTest.cpp), the icon
// (IconTest.cpp) and the font, whose texts need a display (FontTest.cpp), have tests of their
// own.
#include "Enemy.h"
#include "Hero.h"
#include "Potion.h"
#include "SoundBoard.h"

#include "FileText.h"
#include "TempFolder.h"
#include "WavFile.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The path is relative to the working directory, as is the font path in runGenerator, so both
// resolve only when the tests run from a folder that sits beside resources.
const std::string Root = "../resources/";
// The class words name the heroes' folders and buttons.
const std::vector<std::string> Classes = []
{
    // Read from the game's own table, so a class added there is checked by the tests below without
    // an edit to this list.
    std::vector<std::string> words;
    for (const HeroClassRow& row : HeroClasses)
        words.push_back(row.word);
    return words;
}();
// The kind words name the enemies' folders.
const std::vector<std::string> EnemyWords = []
{
    std::vector<std::string> words;
    for (const EnemyKindRow& row : EnemyKinds)
        words.push_back(row.word);
    return words;
}();
// Each strip holds eight frames side by side: 208 / 26 for a hero, 240 / 30 for an enemy.
const char* const Strips[] = {"walk_up", "walk_down", "walk_left", "walk_right",
                              "idle_up", "idle_down", "idle_left", "idle_right"};

// Loads a picture for the tests. A failed load is reported with its path but does not stop the
// test, since the fatal ASSERT macros need a function returning void; the caller then gets an
// empty image, whose size of 0 x 0 fails the size checks as well.
sf::Image picture(const std::string& relative)
{
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(Root + relative)) << relative;
    return image;
}

std::string stripPath(const std::string& folder, const std::string& name, const std::string& strip)
{
    return "sprites/" + folder + "/" + name + "/spr_" + name + "_" + strip + ".png";
}

// The frame's pixels, for comparing frames.
std::vector<sf::Uint8> frame(const sf::Image& strip, unsigned index, unsigned width)
{
    // The pixels are gathered row by row over the strip's full height, four bytes each, so two
    // frames are equal exactly when every pixel matches, alpha included. Frame 2 of a 26-pixel
    // strip covers columns 52 to 77. The strip must be at least (index + 1) * width wide, because
    // getPixel does not check its coordinates.
    std::vector<sf::Uint8> pixels;
    for (unsigned y = 0; y < strip.getSize().y; ++y)
        for (unsigned x = index * width; x < (index + 1) * width; ++x)
        {
            sf::Color c = strip.getPixel(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return pixels;
}

// The Rec. 709 weights add up to 1, so the mean stays on the 0 to 255 scale of the channels. Alpha
// is ignored, and the image must not be empty.
double meanLuminance(const sf::Image& image)
{
    double sum = 0.0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
        {
            sf::Color c = image.getPixel(x, y);
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        }
    return sum / (image.getSize().x * image.getSize().y);
}

// The value below which the given share of the values lies.
double percentile(std::vector<double> values, double share)
{
    // The vector is a copy, so sorting leaves the caller's order alone. The index is rounded down:
    // with 200 values and a share of 0.99, 0.99 * 199 = 197.01 picks index 197. There must be at
    // least one value, or size() - 1 wraps around.
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

int runGenerator(const fs::path& art, const fs::path& out, const fs::path& log)
{
    // The single quotes keep paths with spaces whole. Standard output goes to the log first and
    // 2>&1 then follows it there, so the error messages the tests search for land in the same
    // file.
    const std::string command = std::string("'") + CW_ASSETGEN + "' '" + art.string() + "' '" + out.string() +
                                "' ../resources/font/uiFont.ttf > '" + log.string() + "' 2>&1";
    // The result is the shell's wait status, not the plain exit code, so callers only compare it
    // with 0.
    return std::system(command.c_str());
}

} // namespace

TEST(Assets, PicturesHaveTheSizesTheLayoutNeeds)
{
    struct Expected
    {
        std::string path;
        unsigned width, height;
    };
    std::vector<Expected> expected = {{"sprites/tile/floor.png", 50, 50},
                                      {"sprites/tile/floor_alt.png", 50, 50},
                                      {"sprites/ui/outline_bar.png", 240, 16},
                                      {"sprites/ui/health_bar.png", 240, 16},
                                      {"sprites/ui/spr_enemies_killed.png", 20, 20},
                                      {"sprites/ui/spr_empty_potion.png", 32, 32}};
    for (const PotionKindRow& potion : PotionKinds)
        expected.push_back({std::string("sprites/ui/spr_") + potion.word + "_potion.png", 32, 32});
    for (const char* wall :
         {"wall_single", "wall_top_end", "wall_side_right_end", "wall_bottom_left",
          "wall_bottom_end", "wall_side", "wall_top_left", "wall_side_left_t", "wall_side_left_end",
          "wall_bottom_right", "wall_top", "wall_bottom_t", "wall_top_right", "wall_side_right_t",
          "wall_top_t", "wall_intersection"})
        expected.push_back({std::string("sprites/wall/") + wall + ".png", 50, 50});
    for (const std::string& name : Classes)
        expected.push_back({std::string("sprites/buttons/spr_") + name + "_border.png", 64, 64});
    // A strip is as wide as its eight frames together; the frame sizes here must agree with those
    // in CharactersWalkStandAndDifferAtAGlance.
    for (const std::string& name : Classes)
        for (const char* strip : Strips)
            expected.push_back({stripPath("players", name, strip), 208, 36});
    for (const std::string& name : EnemyWords)
        for (const char* strip : Strips)
            expected.push_back({stripPath("enemies", name, strip), 240, 30});

    for (const auto& file : expected)
        EXPECT_EQ(picture(file.path).getSize(), sf::Vector2u(file.width, file.height)) << file.path;
}

TEST(Assets, MenuPicturesFitAroundTheButtonRow)
{
    // The title is centred on (250, 100) and the controls on (250, 400) in the 500 x 500
    // window; the row of 64-pixel buttons is centred on y = 250, framed by the outline.
    sf::Vector2u outline = picture("sprites/buttons/spr_outline_button.png").getSize();
    EXPECT_GT(outline.x, 64u);
    EXPECT_GT(outline.y, 64u);
    // The outline shares the button's centre, so 96 pixels of width leave an overhang of at most
    // 16 on each side.
    EXPECT_LE(outline.x, 64u + 2 * 16u) << "the outline must not reach the next button";
    // An outline 72 pixels high would span 214 to 286; the title must end above that span and the
    // controls must begin below it.
    const unsigned outlineTop = 250 - outline.y / 2;
    const unsigned outlineBottom = 250 + outline.y / 2;

    sf::Vector2u title = picture("sprites/ui/spr_title.png").getSize();
    EXPECT_LE(title.x, 500u);
    // Half the title's height may not exceed its centre's distance from the top of the window, or
    // its upper rows would be cut off.
    EXPECT_LE(title.y / 2, 100u);
    EXPECT_LE(100 + title.y / 2, outlineTop);

    // The controls pictures (the keys' and the pad's) of each language the game speaks.
    for (const char* path : {"sprites/ui/spr_controls.png", "sprites/ui/spr_controls_en.png",
                             "sprites/ui/spr_pad_controls.png", "sprites/ui/spr_pad_controls_en.png"})
    {
        sf::Vector2u controls = picture(path).getSize();
        EXPECT_LE(controls.x, 500u) << path;
        // The controls' centre is 414, below the class card's three lines of 15 pixels from 284.
        EXPECT_LE(414 + controls.y / 2, 500u) << path;
        // The difference is unsigned, but a picture tall enough to make it wrap has already failed
        // the check above.
        EXPECT_GE(414 - controls.y / 2, outlineBottom) << path;
        // The card ends at 284 + 45 = 329, so half the picture's height may be at most 85, a pixel
        // tighter than the 86 that the window's bottom edge allows.
        EXPECT_GE(414 - controls.y / 2, 284u + 3 * 15) << path;
    }
}

TEST(Assets, ProjectilesPointAtTheMiddleOfTheirRightEdge)
{
    for (const HeroClassRow& row : HeroClasses)
    {
        const std::string name = row.projectile;
        sf::Image image = picture("sprites/projectiles/" + name);
        sf::Vector2u size = image.getSize();
        // Fatal, because size.x - 1 below would wrap around on an empty picture.
        ASSERT_GT(size.x, 4u) << name;
        // The game puts the point, the picture's origin, at (width, height / 2).
        EXPECT_EQ(image.getPixel(size.x - 1, size.y / 2).a, 255) << name;
        EXPECT_LE(size.y, 16u) << name;
    }
}

TEST(Assets, TilesAreOpaqueAndWallsReadLighterThanTheFloor)
{
    sf::Image floor = picture("sprites/tile/floor.png");
    sf::Image wall = picture("sprites/wall/wall_intersection.png");
    for (const sf::Image* tile : {&floor, &wall})
        for (unsigned y = 0; y < 50; ++y)
            for (unsigned x = 0; x < 50; ++x)
                ASSERT_EQ(tile->getPixel(x, y).a, 255);
    // At the darkest tint (101 of 255) the floor must not sink into the black beyond it.
    EXPECT_GT(meanLuminance(floor) * 101 / 255, 25.0);
    EXPECT_GT(meanLuminance(wall), meanLuminance(floor) * 1.3);
}

TEST(Assets, CharactersWalkStandAndDifferAtAGlance)
{
    // Holds the first idle_down frame of each character; identical pictures collapse into one
    // entry, so the set's size tells how many look different. Heroes' and enemies' frames differ
    // in byte count (3744 and 3600), so a clash can only arise within one folder.
    std::set<std::vector<sf::Uint8>> standing;
    const struct
    {
        const char* folder;
        std::vector<std::string> names;
        unsigned width, height;
    } kinds[] = {{"players", Classes, 26, 36},
                 {"enemies", EnemyWords, 30, 30}};
    for (const auto& kind : kinds)
        for (const auto& name : kind.names)
        {
            for (const char* strip : Strips)
            {
                sf::Image image = picture(stripPath(kind.folder, name, strip));
                // Repeated frames collapse here, so the size is the number of different poses in
                // the strip.
                std::set<std::vector<sf::Uint8>> distinct;
                for (unsigned f = 0; f < 8; ++f)
                    distinct.insert(frame(image, f, kind.width));
                // Finding the word at position 0 means the name starts with it. Idle strips are
                // exempt, as a standing figure may repeat its frames.
                if (std::string(strip).rfind("walk", 0) == 0)
                {
                    EXPECT_GE(distinct.size(), 6u) << name << " " << strip << ": legs must move";
                }

                // Feet on the ground: the lowest drawn row is near the bottom of the frame.
                unsigned lowest = 0;
                // Only the strip's first frame is scanned. Rows are numbered downwards, so the
                // last opaque pixel met leaves its row in lowest; a fully transparent frame leaves
                // 0 and fails.
                for (unsigned y = 0; y < kind.height; ++y)
                    for (unsigned x = 0; x < kind.width; ++x)
                        if (image.getPixel(x, y).a == 255)
                            lowest = y;
                // For a hero, 36 pixels high, the row must be 31 to 35; for an enemy, 30 high, 25
                // to 29.
                EXPECT_GE(lowest, kind.height - 5) << name << " " << strip;
            }
            sf::Image idle = picture(stripPath(kind.folder, name, "idle_down"));
            standing.insert(frame(idle, 0, kind.width));
        }
    // The 8 is the number of classes and enemy kinds together, and must change when either table
    // gains or loses a row.
    EXPECT_EQ(standing.size(), 8u) << "every hero class and enemy kind looks different";
}

TEST(Assets, TracksAreCdQualityLoopsOfOneLoudness)
{
    std::vector<double> loudness;
    for (int k = 1; k <= 5; ++k)
    {
        const std::string path = Root + "music/level_" + std::to_string(k) + ".wav";
        SCOPED_TRACE(path);
        Wav wav = readWav(path);
        ASSERT_TRUE(wav.opened);
        EXPECT_EQ(wav.rate, 44100u);
        ASSERT_GE(wav.channels, 1u);
        ASSERT_LE(wav.channels, 2u);
        // Samples of a stereo track are interleaved, so a frame is one sample per channel, and
        // lengths in time are counted in frames.
        const std::size_t frames = wav.samples.size() / wav.channels;
        const double seconds = static_cast<double>(frames) / wav.rate;
        EXPECT_GE(seconds, 45.0);
        EXPECT_LE(seconds, 90.0);

        double peak = 0.0, energy = 0.0;
        for (std::int16_t s : wav.samples)
        {
            peak = std::max(peak, std::fabs(static_cast<double>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(decibels(peak), -1.0);
        // The RMS runs over the samples of all channels together, giving one loudness per track
        // for the comparison after the loop.
        loudness.push_back(decibels(std::sqrt(energy / static_cast<double>(wav.samples.size()))));
        EXPECT_GT(loudness.back(), -30.0) << "a track is nearly silent";

        // The seam: from the last frame back to the first the wave moves no more than it does
        // almost everywhere else, and keeps its slope (no click where the loop joins).
        for (unsigned c = 0; c < wav.channels; ++c)
        {
            // Reads one channel by frame number and wraps at the end, so at(frames) is the first
            // frame, just as a looping player would hear it.
            auto at = [&](std::size_t i)
            { return static_cast<double>(wav.samples[(i % frames) * wav.channels + c]); };
            std::vector<double> steps, bends;
            // Every seventh frame is measured, about 283,500 values for a 45-second track. The
            // bounds keep i - 1 and i + 1 inside the track, so the seam never enters the
            // statistics it is judged against.
            for (std::size_t i = 1; i + 1 < frames; i += 7)
            {
                steps.push_back(std::fabs(at(i) - at(i - 1)));
                // The second difference is 0 on a straight slope and grows where the slope
                // changes: 10, 20, 30 gives 0, while 10, 20, 10 gives 20.
                bends.push_back(std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)));
            }
            const double seamStep = std::fabs(at(frames) - at(frames - 1));
            // Centred on the last frame: the two final frames and the first one after the wrap.
            const double seamBend = std::fabs(at(frames) - 2 * at(frames - 1) + at(frames - 2));
            EXPECT_LE(seamStep, percentile(steps, 0.99)) << "channel " << c;
            EXPECT_LE(seamBend, percentile(bends, 0.99)) << "channel " << c;
        }

        // The track is also opened through SFML's own streaming reader, which must agree with
        // readWav on rate and length.
        sf::Music music;
        ASSERT_TRUE(music.openFromFile(path));
        EXPECT_EQ(music.getSampleRate(), 44100u);
        EXPECT_NEAR(music.getDuration().asSeconds(), seconds, 0.01);
    }
    auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*loudest - *quietest, 3.0);
}

TEST(Assets, GeneratorIsDeterministicAndRefusesBrokenArt)
{
    TempFolder temp("cw-assets");
    const fs::path first = temp / "first", second = temp / "second";
    ASSERT_EQ(runGenerator(CW_ART_DIR, first, temp / "log1"), 0)
        << contentsOf(temp / "log1");
    ASSERT_EQ(runGenerator(CW_ART_DIR, second, temp / "log2"), 0);
    std::size_t files = 0, sounds = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first))
    {
        if (!entry.is_regular_file())
            continue;
        ++files;
        if (entry.path().parent_path().filename() == "sounds")
            ++sounds;
        const fs::path twin = second / fs::relative(entry.path(), first);
        ASSERT_TRUE(fs::exists(twin)) << twin;
        // Compared inside EXPECT_TRUE, so a mismatch prints the path and not the raw bytes of both
        // files.
        EXPECT_TRUE(contentsOf(entry.path()) == contentsOf(twin)) << entry.path() << " differs";
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind";
    }
    EXPECT_GE(files, 105u + SOUND_COUNT);
    EXPECT_EQ(sounds, static_cast<std::size_t>(SOUND_COUNT));

    // A grid with a short row is refused with its file and line named.
    const fs::path art = temp / "art";
    // The broken cases below edit this copy, so the real art stays untouched. Each fault is undone
    // before the next is planted, leaving one reason for each refusal.
    fs::copy(CW_ART_DIR, art, fs::copy_options::recursive);
    {
        // The inner block closes the stream, so the text is on disk before the generator starts.
        std::ofstream out(art / "sprites/broken.txt");
        out << "# a broken grid\ngrid broken\nkkk\nkk\nend\n";
    }
    EXPECT_NE(runGenerator(art, temp / "out", temp / "log3"), 0);
    EXPECT_NE(contentsOf(temp / "log3").find("broken.txt:4"), std::string::npos)
        << contentsOf(temp / "log3");

    // So is a melody whose length does not fill its bars.
    fs::remove(art / "sprites/broken.txt");
    {
        std::ofstream out(art / "music/level_1.score", std::ios::app);
        out << "section Z Am\nmelody Z A4 - -\n";
    }
    EXPECT_NE(runGenerator(art, temp / "out", temp / "log4"), 0);
    EXPECT_NE(contentsOf(temp / "log4").find("section 'Z'"), std::string::npos)
        << contentsOf(temp / "log4");

    // And a sound whose fades do not fit in its tone.
    fs::copy_file(CW_ART_DIR "/music/level_1.score", art / "music/level_1.score",
                  fs::copy_options::overwrite_existing);
    {
        std::ofstream out(art / "sounds/effects.sfx", std::ios::app);
        // Attack and release take 0.08 each, 0.16 together, which is more than the tone's 0.1.
        out << "sound broken -20\ntone sine 0 0.1 A4 A4 0.5 attack 0.08 release 0.08\n";
    }
    EXPECT_NE(runGenerator(art, temp / "out", temp / "log5"), 0);
    const std::string table = contentsOf(CW_ART_DIR "/sounds/effects.sfx");
    const std::string toneLine =
        "effects.sfx:" + std::to_string(std::count(table.begin(), table.end(), '\n') + 2);
    EXPECT_NE(contentsOf(temp / "log5").find(toneLine), std::string::npos)
        << contentsOf(temp / "log5");

    // And a language's words of the controls picture wider than the picture.
    fs::copy_file(CW_ART_DIR "/sounds/effects.sfx", art / "sounds/effects.sfx",
                  fs::copy_options::overwrite_existing);
    std::string interface = contentsOf((art / "sprites/interface.txt").string());
    const std::string drink = "= TO DRINK POTIONS";
    // Fatal, because replace throws when given npos as its position.
    ASSERT_NE(interface.find(drink), std::string::npos);
    interface.replace(interface.find(drink), drink.size(),
                      "= TO DRINK EVERY POTION OF THE DUNGEON");
    // The temporary stream truncates the file, writes it and closes at the end of this statement,
    // before the generator reads it.
    std::ofstream(art / "sprites/interface.txt") << interface;
    EXPECT_NE(runGenerator(art, temp / "out", temp / "log6"), 0);
    EXPECT_NE(contentsOf(temp / "log6")
                  .find("value controls_drink_en: the words are wider than the picture"),
              std::string::npos)
        << contentsOf(temp / "log6");
}
