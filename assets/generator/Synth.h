// A small chiptune synthesiser: renders a score written as text into a looping WAV file.
#ifndef CAVERNWRIGHT_ASSETS_SYNTH_H
#define CAVERNWRIGHT_ASSETS_SYNTH_H

#include <filesystem>
#include <string>
#include <vector>

// The rendered track: mono samples in [-1, 1] at 44.1 kHz. The last sample leads straight
// into the first, so the track loops without a seam.
struct Track
{
    std::vector<float> samples;
    double seconds() const { return samples.size() / 44100.0; }
};

// Reads a score and renders it. Throws ArtError, naming the file and line, on anything
// malformed. A score is a text file of lines ('#' starts a comment, '|' is ignored):
//   tempo <beats per minute>            steps <melody steps per bar>
//   lead|arp|bass <pulse|triangle> <duty> <volume> [attack decay sustain release]
//   drums <volume>                      echo <delay in beats> <feedback>   (on the lead)
//   pattern <name> <16 steps>           chord tones 1 3 5 7 8, or drums k s h o; '-' holds,
//                                       '.' rests
//   section <name> <one chord per bar...> [bass <pattern>] [arp <pattern>] [drums <pattern>]
//   melody <section> <notes like A4 C#5 Bb3, '-' or '.'; steps x bars of them>
//   order <section> <section> ...       the whole track, which then loops
Track renderScore(const std::filesystem::path& score);

// Scales every track by one gain each, so that all are equally loud (same RMS) and none
// peaks above peakDb (dBFS). The quietest target that keeps every peak in bounds is chosen.
void levelTracks(std::vector<Track>& tracks, double rmsDb, double peakDb);

// The frequency in hertz of a note written like A4, C#5 or Bb3. Throws ArtError, naming
// where, for anything else.
double noteFrequency(const std::string& note, const std::string& where);

// Writes a track as a 16-bit mono PCM WAV, through a temporary file and a rename.
void saveWav(const Track& track, const std::filesystem::path& path);

#endif
