// Writes the game's asset tree: every picture, the font and the music tracks.
// Usage: assetgen <art dir> <resources dir> <font file>
#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Root of the tree being written. main sets it before the first save, and both save functions join
// their relative paths to it.
fs::path g_out;

// Writes a picture of one flat colour at a path below g_out, making missing folders first and
// replacing a picture left by an earlier run.
void savePicture(const std::string& relative, unsigned width, unsigned height, sf::Color fill)
{
    fs::path path = g_out / relative;
    fs::create_directories(path.parent_path());
    sf::Image image;
    image.create(width, height, fill);
    // Written beside the target and renamed, so a reader never sees half a file.
    fs::path temporary = path;
    // SFML picks the image format from the extension, so the temporary name must still end in
    // .png: floor.png is first written as floor.png.tmp.png.
    temporary += ".tmp.png";
    image.saveToFile(temporary.string());
    fs::rename(temporary, path);
}

// Puts out the lowest bytes of value, least significant first, whatever the byte order of the
// host. 44100 is 0xAC44, so four bytes of it come out as 44 AC 00 00.
void writeLe(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes a two-second sine tone as a mono 16-bit PCM WAV file, with the 44-byte header built field
// by field in the order the format fixes.
void saveTone(const std::string& relative, double frequency)
{
    const unsigned rate = 44100;
    const unsigned samples = rate * 2;
    fs::path path = g_out / relative;
    fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream out(temporary, std::ios::binary);
        out.write("RIFF", 4);
        // The RIFF size leaves out the first 8 bytes of the file: 88200 samples give 176400 bytes
        // of data, plus 36 of header, so 176436.
        writeLe(out, 36 + samples * 2, 4);
        out.write("WAVEfmt ", 8);
        writeLe(out, 16, 4);
        writeLe(out, 1, 2);
        writeLe(out, 1, 2);
        writeLe(out, rate, 4);
        // Bytes per second, then bytes per frame: with one channel of two bytes these are 88200
        // and 2. They must change along with the channel count or sample width.
        writeLe(out, rate * 2, 4);
        writeLe(out, 2, 2);
        writeLe(out, 16, 2);
        out.write("data", 4);
        writeLe(out, samples * 2, 4);
        for (unsigned i = 0; i < samples; ++i)
        {
            // The factor 0.2 keeps the peak near 6553 of 32767.
            double value = 0.2 * std::sin(2.0 * M_PI * frequency * i / rate);
            // The signed step keeps negative samples in two's complement: -1 becomes 0xFFFF,
            // written as FF FF.
            writeLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)), 2);
        }
    }
    fs::rename(temporary, path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: assetgen <art dir> <resources dir> <font file>\n";
        return 2;
    }
    g_out = argv[2];

    fs::create_directories(g_out / "font");
    // Without overwrite_existing a second run into the same folder would throw here.
    fs::copy_file(argv[3], g_out / "font/uiFont.ttf", fs::copy_options::overwrite_existing);

    savePicture("sprites/ui/spr_title.png", 400, 120, sf::Color(200, 160, 60));
    savePicture("sprites/ui/spr_controls.png", 440, 120, sf::Color(90, 90, 110));
    savePicture("sprites/ui/spr_enemies_killed.png", 20, 20, sf::Color(220, 220, 220));
    savePicture("sprites/ui/outline_bar.png", 240, 16, sf::Color(60, 60, 60));
    savePicture("sprites/ui/health_bar.png", 240, 16, sf::Color(200, 40, 40));
    savePicture("sprites/ui/spr_empty_potion.png", 32, 32, sf::Color(80, 80, 80));
    savePicture("sprites/ui/spr_health_potion.png", 32, 32, sf::Color(220, 40, 40));
    savePicture("sprites/ui/spr_damage_potion.png", 32, 32, sf::Color(230, 140, 30));
    savePicture("sprites/ui/spr_defense_potion.png", 32, 32, sf::Color(60, 90, 220));
    savePicture("sprites/ui/spr_speed_potion.png", 32, 32, sf::Color(60, 200, 80));

    const std::vector<std::string> classes = {"warrior", "mage", "archer", "thief", "paladin", "valkyrie"};
    savePicture("sprites/buttons/spr_outline_button.png", 72, 72, sf::Color(240, 220, 120));
    for (const auto& word : classes)
        savePicture("sprites/buttons/spr_" + word + "_border.png", 64, 64, sf::Color(120, 100, 80));

    for (const char* name : {"spr_blade", "spr_magic_ball", "spr_arrow", "spr_shuriken", "spr_hammer", "spr_spear"})
        savePicture(std::string("sprites/projectiles/") + name + ".png", 16, 8, sf::Color(230, 230, 230));

    savePicture("sprites/tile/floor.png", 50, 50, sf::Color(110, 100, 90));
    savePicture("sprites/tile/floor_alt.png", 50, 50, sf::Color(100, 92, 84));
    for (const char* name : {"wall_single", "wall_top_end", "wall_side_right_end", "wall_bottom_left",
                             "wall_bottom_end", "wall_side", "wall_top_left", "wall_side_left_t",
                             "wall_side_left_end", "wall_bottom_right", "wall_top", "wall_bottom_t",
                             "wall_top_right", "wall_side_right_t", "wall_top_t", "wall_intersection"})
        savePicture(std::string("sprites/wall/") + name + ".png", 50, 50, sf::Color(60, 55, 70));

    const std::vector<std::string> strips = {"walk_up", "walk_down", "walk_left", "walk_right",
                                             "idle_up", "idle_down", "idle_left", "idle_right"};
    for (const auto& word : classes)
        for (const auto& strip : strips)
            savePicture("sprites/players/" + word + "/spr_" + word + "_" + strip + ".png", 208, 36,
                        sf::Color(200, 180, 150));
    // The word is a std::string because two plain literals cannot be joined with +.
    for (const std::string word : {"skeleton", "goblin"})
        for (const auto& strip : strips)
            savePicture("sprites/enemies/" + word + "/spr_" + word + "_" + strip + ".png", 240, 30,
                        sf::Color(150, 200, 120));

    // Tones from 220 to 1100 Hz. Each fits whole cycles into its two seconds, 440 for the first,
    // so it can repeat without a jump.
    for (int k = 1; k <= 5; ++k)
        saveTone("music/level_" + std::to_string(k) + ".wav", 220.0 * k);
    return 0;
}
