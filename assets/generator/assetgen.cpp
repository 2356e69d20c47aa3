// Writes the game's asset tree: every picture, the font, the music tracks and the sound
// effects, from the text sources in the art directory. The output is the same byte for byte
// on every run.
// Usage: assetgen <art dir> <resources dir> <font file>
#include "ArtBook.h"
#include "CharacterPainter.h"
#include "InterfacePainter.h"
#include "SoundSynth.h"
#include "Synth.h"
#include "TilePainter.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The tracks are levelled to one loudness, with their peaks kept under -12 dBFS: the music
// sits under the sound effects, which carry the action (see assets/art/sounds/effects.sfx).
const double TrackRmsDb = -26.5;
const double TrackPeakDb = -12.0;

void copyFont(const fs::path& font, const fs::path& out)
{
    fs::create_directories(out / "font");
    fs::path temporary = out / "font/uiFont.ttf.tmp";
    fs::copy_file(font, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, out / "font/uiFont.ttf");
}

void renderMusic(const fs::path& art, const fs::path& out)
{
    std::vector<Track> tracks;
    for (int k = 1; k <= 5; ++k)
        tracks.push_back(renderScore(art / "music" / ("level_" + std::to_string(k) + ".score")));
    levelTracks(tracks, TrackRmsDb, TrackPeakDb);
    for (int k = 1; k <= 5; ++k)
        saveWav(tracks[k - 1], out / "music" / ("level_" + std::to_string(k) + ".wav"));
}
// Each sound keeps the level its source gives it: the levels are set as a mix, against the
// music and against one another.
void renderSounds(const fs::path& art, const fs::path& out)
{
    for (const Effect& effect : renderEffects(art / "sounds/effects.sfx"))
        saveWav(effect.track, out / "sounds" / (effect.name + ".wav"));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: assetgen <art dir> <resources dir> <font file>\n";
        return 2;
    }
    const fs::path art = argv[1];
    const fs::path out = argv[2];
    try
    {
        ArtBook book;
        book.load(art);
        // 1, 2 and 3 are the place holders for a potion's colours in the flask.
        book.checkGrids("123");
        copyFont(argv[3], out);
        paintTiles(book, out);
        paintCharacters(book, out);
        paintInterface(book, out);
        renderMusic(art, out);
        renderSounds(art, out);
    }
    catch (const std::exception& error)
    {
        std::cerr << "assetgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
