// The sound effects: short sounds built from layers of tones and filtered noise, written as
// text in one sound book.
#ifndef CAVERNWRIGHT_ASSETS_SOUNDSYNTH_H
#define CAVERNWRIGHT_ASSETS_SOUNDSYNTH_H

#include "Synth.h"

#include <filesystem>
#include <string>
#include <vector>

// One rendered sound: its name (the file is sounds/<name>.wav) and its samples, scaled so
// that the loudest sample lies at the level the book gives it.
struct Effect
{
    std::string name;
    double peakDb = 0.0;
    Track track;
};

// Reads a sound book and renders every sound in it, in the book's order. Throws ArtError,
// naming the file and line, on anything malformed. A sound book is a text file of lines ('#'
// starts a comment); times are in seconds, pitches in hertz or as notes (A4, C#5, Bb3):
//   sound <name> <peak dBFS>           starts a sound; its loudest sample is set to the peak
//   tone <sine|triangle|square|saw> <start> <length> <from> <to> <volume> [options]
//                                      a tone whose pitch glides from one pitch to the other
//   noise <band|low|high> <start> <length> <from> <to> <volume> [options]
//                                      white noise through a resonant filter whose corner
//                                      glides from one frequency to the other
//   echo <delay> <feedback>            three fading repeats of the whole sound
//   drive <amount>                     saturates the sound (a tanh), rounding off its highest
//                                      peaks, so that it is louder for the same peak level
// Options follow a layer as names and values:
//   attack <s>    rise from silence (0.003)     release <s>   fall to silence at the end (0.02)
//   decay <1/s>   exponential fall after the attack, 0 for a held level (0)
//   duty <share>  high share of a square's cycle (0.5)    q <sharpness>  of the filter (1.5)
//   vibrato <semitones> <Hz>            a wobble of the pitch (none)
// Every sound also fades in over 3 ms and out over 8 ms, so it starts and ends without a click.
std::vector<Effect> renderEffects(const std::filesystem::path& book);

#endif
