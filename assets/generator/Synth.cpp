/*
 * Renders a text score into a seamlessly looping mono track, and also levels finished tracks
 * against each other and saves them as WAV files. Reading builds a Score of instruments, step
 * patterns, sections and a playing order, and checks names as they are used, so that rendering can
 * look them up directly. Rendering walks the order, turns steps into start times and lengths in
 * seconds, and adds each note or drum hit to the circular buffers of a Renderer. The lead has its
 * own buffer, so that the final mix can give echoes to it alone.
 */
#include "Synth.h"

#include "ArtBook.h"
#include "Waves.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
const int Rate = 44100;
const int StepsPerBar = 16; // bass, arpeggio and drum patterns
const double Pi = 3.14159265358979323846;

// A voice's sound. Attack, decay and release are in seconds, sustain is a share of full level, and
// duty only matters for the pulse wave.
struct Instrument
{
    std::string wave = "pulse";
    double duty = 0.5;
    double volume = 0.2;
    double attack = 0.005, decay = 0.08, sustain = 0.6, release = 0.06;
};

// A stretch of music, one chord per bar. An empty pattern name, like the name "none", leaves that
// part silent.
struct Section
{
    std::vector<std::vector<int>> chords; // chord tones (MIDI notes) per bar
    std::vector<std::string> melody;      // tokens, steps per bar each bar
    std::string bass, arp, drums;         // pattern names
};

// Everything read from the file; the values here stand for lines the score leaves out. The echo
// delay is in beats, so it follows the tempo.
struct Score
{
    double tempo = 100;
    int melodySteps = 8;
    Instrument lead, arp, bass;
    double drumVolume = 0.3;
    double echoBeats = 0.75, echoFeedback = 0.3;
    std::map<std::string, std::vector<std::string>> patterns;
    std::map<std::string, Section> sections;
    std::vector<std::string> order;
};

// Converts a note name to its MIDI number: A4 is 9 + 12 * (4 + 1) = 69, and C4 is 60.
int noteNumber(const std::string& token, const std::string& where)
{
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G')
        throw ArtError(where + ": '" + token + "' is not a note (like A4, C#5, Bb3)");
    // The range test above keeps this index within the seven entries. An accidental then moves the
    // note by one semitone, so Cb4 is 59, the same as B3.
    int note = offsets[token[0] - 'A'];
    std::size_t i = 1;
    if (token[i] == '#')
        ++note, ++i;
    else if (token[i] == 'b')
        --note, ++i;
    // Exactly one digit, 0 to 8, must be left. The length is compared first, so "C#" without an
    // octave is refused before anything past its end is read.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8')
        throw ArtError(where + ": '" + token + "' is not a note (like A4, C#5, Bb3)");
    return note + 12 * (token[i] - '0' + 1);
}

// A chord name such as Am, F, G7, Bdim, Cmaj7, Esus4 to its tones from octave 3.
std::vector<int> chordTones(const std::string& name, const std::string& where)
{
    // The root takes one character, or two with an accidental; the rest is the quality. Bdim is B
    // with "dim", while Bb is B flat with an empty quality, a major chord.
    std::size_t i = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b'))
        i = 2;
    // Adding the octave lets noteNumber() check the root as well. Am becomes 57, 60, 64.
    int root = noteNumber(name.substr(0, i) + "3", where);
    std::string quality = name.substr(i);
    // Semitones above the root. Each entry must have at least three tones, because chordNote()
    // reads the first three without checking.
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},     {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},      {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},  {"sus4", {0, 5, 7}},
        {"5", {0, 7, 12}},       {"m6", {0, 3, 7, 9}}, {"add9", {0, 4, 7, 14}}};
    auto found = qualities.find(quality);
    if (found == qualities.end())
        throw ArtError(where + ": unknown chord '" + name + "'");
    std::vector<int> tones;
    for (int step : found->second)
        tones.push_back(root + step);
    return tones;
}

// Equal temperament around A4: note 69 gives 440 Hz and note 81, an octave higher, 880 Hz.
double frequency(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// The four envelope values come all together or not at all; without them the defaults stay. A word
// that is no number makes std::stod throw, which readScore() turns into an error with the line's
// place.
Instrument readInstrument(const std::vector<std::string>& w, const std::string& where)
{
    // <voice> <wave> <duty> <volume> [attack decay sustain release]
    if (w.size() != 4 && w.size() != 8)
        throw ArtError(where + ": expected '" + w[0] +
                       " <pulse|triangle> <duty> <volume> [attack decay sustain release]'");
    Instrument instrument;
    instrument.wave = w[1];
    if (instrument.wave != "pulse" && instrument.wave != "triangle")
        throw ArtError(where + ": wave must be pulse or triangle");
    instrument.duty = std::stod(w[2]);
    instrument.volume = std::stod(w[3]);
    if (w.size() == 8)
    {
        instrument.attack = std::stod(w[4]);
        instrument.decay = std::stod(w[5]);
        instrument.sustain = std::stod(w[6]);
        instrument.release = std::stod(w[7]);
    }
    if (instrument.duty <= 0 || instrument.duty >= 1 || instrument.volume <= 0)
        throw ArtError(where + ": duty must lie in (0, 1) and volume above 0");
    return instrument;
}

// Reads the score line by line. Names must be defined before they are used: patterns before the
// sections that play them, sections before their melody and the order.
Score readScore(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw ArtError(file.string() + ": cannot be read");
    Score score;
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        const std::string where = file.string() + ":" + std::to_string(number);
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        // Bar lines are dropped here, so they can be placed freely for readability and never count
        // as steps.
        while (words >> word)
            if (word != "|")
                w.push_back(word);
        if (w.empty() || w[0][0] == '#')
            continue;
        try
        {
            if (w[0] == "tempo" && w.size() == 2)
                score.tempo = std::stod(w[1]);
            else if (w[0] == "steps" && w.size() == 2)
                score.melodySteps = std::stoi(w[1]);
            else if (w[0] == "lead")
                score.lead = readInstrument(w, where);
            else if (w[0] == "arp")
                score.arp = readInstrument(w, where);
            else if (w[0] == "bass")
                score.bass = readInstrument(w, where);
            else if (w[0] == "drums" && w.size() == 2)
                score.drumVolume = std::stod(w[1]);
            else if (w[0] == "echo" && w.size() == 3)
            {
                score.echoBeats = std::stod(w[1]);
                score.echoFeedback = std::stod(w[2]);
            }
            else if (w[0] == "pattern" && w.size() == 2 + StepsPerBar)
                score.patterns[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
            else if (w[0] == "section" && w.size() >= 3)
            {
                // section <name> <chords...> [bass <p>] [arp <p>] [drums <p>]
                Section& section = score.sections[w[1]];
                // Words after bass, arp or drums name a pattern; all others are chords, one bar
                // each. A second line for the same section adds its chords to those already there.
                for (std::size_t i = 2; i < w.size(); ++i)
                {
                    if ((w[i] == "bass" || w[i] == "arp" || w[i] == "drums") && i + 1 < w.size())
                    {
                        std::string& target = w[i] == "bass"  ? section.bass
                                              : w[i] == "arp" ? section.arp
                                                              : section.drums;
                        target = w[++i];
                        // Checking now means that the lookups in renderScore() cannot fail.
                        if (!score.patterns.count(target) && target != "none")
                            throw ArtError(where + ": no pattern '" + target +
                                           "' (define it first)");
                    }
                    else
                        section.chords.push_back(chordTones(w[i], where));
                }
            }
            else if (w[0] == "melody" && w.size() >= 2)
            {
                auto found = score.sections.find(w[1]);
                if (found == score.sections.end())
                    throw ArtError(where + ": melody for unknown section '" + w[1] + "'");
                // Several melody lines for one section join up into one long list of steps.
                for (std::size_t i = 2; i < w.size(); ++i)
                {
                    // The number is thrown away here; the call only checks the note while the line
                    // is still known for the error message.
                    if (w[i] != "-" && w[i] != ".")
                        noteNumber(w[i], where);
                    found->second.melody.push_back(w[i]);
                }
            }
            else if (w[0] == "order" && w.size() >= 2)
            {
                // A section may be listed more than once, and further order lines continue the
                // list.
                for (std::size_t i = 1; i < w.size(); ++i)
                {
                    if (!score.sections.count(w[i]))
                        throw ArtError(where + ": order names unknown section '" + w[i] + "'");
                    score.order.push_back(w[i]);
                }
            }
            else
                throw ArtError(where + ": cannot read '" + line + "'");
        }
        catch (const std::invalid_argument&)
        {
            throw ArtError(where + ": expected a number in '" + line + "'");
        }
    }
    if (score.order.empty())
        throw ArtError(file.string() + ": no 'order' line");
    // These checks wait for the end of the file, since chords, melody and the steps setting can
    // each come from a later line. Sections the order never plays are checked too.
    for (const auto& [name, section] : score.sections)
    {
        if (section.chords.empty())
            throw ArtError(file.string() + ": section '" + name + "' has no chords");
        // Four chords at 8 steps per bar need 32 melody tokens, counting holds and rests.
        std::size_t expected = section.chords.size() * static_cast<std::size_t>(score.melodySteps);
        if (section.melody.size() != expected)
            throw ArtError(file.string() + ": melody of section '" + name + "' has " +
                           std::to_string(section.melody.size()) + " steps, expected " +
                           std::to_string(expected) + " (" + std::to_string(section.chords.size()) +
                           " bars of " + std::to_string(score.melodySteps) + ")");
    }
    return score;
}

// Renders notes into a circular buffer: whatever rings past the end wraps to the start,
// which is what makes the loop seamless.
class Renderer
{
public:
    // Both buffers have the length of the whole loop, so one position means the same moment in
    // either.
    explicit Renderer(std::size_t length) : m_mix(length, 0.0f), m_lead(length, 0.0f) {}

    // Adds one note to the lead or the shared buffer. Start and length are in seconds, midi is a
    // note number and vibrato a depth in semitones.
    void note(const Instrument& in, double start, double length, double midi, bool lead,
              double vibrato = 0.0)
    {
        // The release sounds after the note's own length, so a note reaches past its end and may
        // overlap the next one.
        const double total = length + in.release;
        const std::size_t first = static_cast<std::size_t>(std::llround(start * Rate));
        const std::size_t count = static_cast<std::size_t>(total * Rate);
        std::vector<float>& out = lead ? m_lead : m_mix;
        const double f = frequency(midi);
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i)
        {
            const double t = static_cast<double>(i) / Rate;
            double bend = 1.0;
            // The wobble only sets in after 0.18 s, so short notes stay steady.
            if (vibrato > 0 && t > 0.18)
                bend = std::pow(2.0, vibrato * std::sin(2 * Pi * 5.5 * t) / 12.0);
            const double dt = f * bend / Rate;
            double value;
            if (in.wave == "triangle")
                value = 1.0 - 4.0 * std::fabs(phase - 0.5);
            else
                value = pulseWave(phase, dt, in.duty);
            phase += dt;
            phase -= std::floor(phase);
            // The remainder carries the tail of a note at the end of the loop round to its
            // beginning.
            out[(first + i) % out.size()] +=
                static_cast<float>(value * in.volume * envelope(in, t, length));
        }
    }

    // kick: a falling sine; snare: noise over a short tone; hat: bright short noise.
    void drum(char kind, double start, double volume)
    {
        const std::size_t first = static_cast<std::size_t>(std::llround(start * Rate));
        const double length = kind == 'k' ? 0.22 : kind == 's' ? 0.18 : kind == 'o' ? 0.2 : 0.05;
        const std::size_t count = static_cast<std::size_t>(length * Rate);
        double phase = 0.0;
        float last = 0.0f;
        for (std::size_t i = 0; i < count; ++i)
        {
            const double t = static_cast<double>(i) / Rate;
            // A 2 ms rise avoids a click at the start, and the squared fall reaches 0 at the end
            // of the hit; halfway through it is at a quarter.
            const double fade = std::min(1.0, t / 0.002) * std::pow(1.0 - t / length, 2.0);
            double value = 0.0;
            if (kind == 'k')
            {
                // The frequency drops quickly from 155 Hz towards 45 Hz. Adding it up step by step
                // keeps the sine unbroken while it falls.
                phase += (45.0 + 110.0 * std::exp(-t * 30.0)) / Rate;
                value = 1.4 * std::sin(2 * Pi * phase);
            }
            else if (kind == 's')
            {
                phase += 190.0 / Rate;
                value = 0.7 * m_noise.next() + 0.5 * std::sin(2 * Pi * phase) * std::exp(-t * 25);
            }
            else
            {
                float n = m_noise.next();
                value = 0.5 * (n - last); // a first difference keeps only the hiss
                last = n;
            }
            m_mix[(first + i) % m_mix.size()] += static_cast<float>(value * volume * fade);
        }
    }

    // The lead with a few echoes (taps read around the circle, so the loop stays seamless),
    // added to everything else.
    std::vector<float> mix(double delaySeconds, double feedback) const
    {
        std::vector<float> out = m_mix;
        const std::size_t n = out.size();
        // Taking the remainder keeps the delay below the loop's length, which the index arithmetic
        // of the taps depends on.
        const std::size_t delay = static_cast<std::size_t>(delaySeconds * Rate) % n;
        for (std::size_t i = 0; i < n; ++i)
        {
            double value = m_lead[i];
            double gain = 1.0;
            for (std::size_t tap = 1; tap <= 4; ++tap)
            {
                gain *= feedback;
                // Adding n once per tap keeps the unsigned index from going below zero. With n =
                // 100, delay = 30, i = 10 and tap = 2 this reads (10 + 200 - 60) % 100 = 50, which
                // is 60 samples back around the circle.
                value += gain * m_lead[(i + n * tap - delay * tap) % n];
            }
            out[i] += static_cast<float>(value);
        }
        return out;
    }

private:
    static double envelope(const Instrument& in, double t, double length)
    {
        // The level while the note is held: up to 1 over the attack, down to sustain over the
        // decay, then steady. An attack or decay of 0 never enters its branch, so nothing is
        // divided by zero.
        auto held = [&](double at)
        {
            if (at < in.attack)
                return at / in.attack;
            if (at < in.attack + in.decay)
                return 1.0 - (1.0 - in.sustain) * (at - in.attack) / in.decay;
            return in.sustain;
        };
        if (t < length)
            return held(t);
        // The release starts from the level the note had actually reached, so a note that ends
        // during its attack or decay fades without a jump.
        const double level = held(length);
        return std::max(0.0, level * (1.0 - (t - length) / in.release));
    }

    std::vector<float> m_mix;
    std::vector<float> m_lead;
    // Shared by all snare and hat hits, so the noise of each depends on the hits rendered before
    // it.
    WhiteNoise m_noise;
};

// A pattern token for a chord: 1 the root, 3 and 5 the next tones, 7 the fourth tone (or the
// octave), 8 the octave; '-' holds, '.' rests.
double chordNote(const std::vector<int>& tones, char token)
{
    // On a three-note chord '7' and '8' give the same note. Other characters are only caught here,
    // when the pattern is played, not when it is read.
    switch (token)
    {
    case '1':
        return tones[0];
    case '3':
        return tones[1];
    case '5':
        return tones[2];
    case '7':
        return tones.size() > 3 ? tones[3] : tones[0] + 12;
    case '8':
        return tones[0] + 12;
    default:
        throw ArtError(std::string("pattern token '") + token + "' is not 1 3 5 7 8 - or .");
    }
}

// Plays a step pattern: each token starts a note that lasts through the '-' after it.
template <typename Play>
void playSteps(const std::vector<std::string>& tokens, double start, double step, Play play)
{
    // With a step of 0.1 s the tokens 1 - - 5 start a note at 0 lasting 0.3 s and one at 0.3 s
    // lasting 0.1 s. A '-' with no note before it in the same list is silent.
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        if (tokens[i] == "-" || tokens[i] == ".")
            continue;
        std::size_t end = i + 1;
        while (end < tokens.size() && tokens[end] == "-")
            ++end;
        play(tokens[i], start + step * i, step * (end - i));
    }
}
} // namespace

// Lets other code use the same note names as the scores; the sound book's pitches go through here.
double noteFrequency(const std::string& note, const std::string& where)
{
    return frequency(noteNumber(note, where));
}

// Places the parts on one time line in seconds. The total length must be known first, because the
// circular buffers cannot grow.
Track renderScore(const fs::path& file)
{
    Score score = readScore(file);
    // Four beats to a bar, in seconds: a tempo of 100 gives 2.4 s.
    const double bar = 4.0 * 60.0 / score.tempo;
    std::size_t bars = 0;
    for (const auto& name : score.order)
        bars += score.sections.at(name).chords.size();
    const std::size_t length = static_cast<std::size_t>(std::llround(bars * bar * Rate));
    Renderer renderer(length);

    double at = 0.0;
    for (const auto& name : score.order)
    {
        const Section& section = score.sections.at(name);
        const double melodyStep = bar / score.melodySteps;
        const double step = bar / StepsPerBar;
        playSteps(section.melody, at, melodyStep,
                  [&](const std::string& token, double t, double d) {
                      // The note stops at 92 percent of its steps, which sets it apart from the
                      // next; the release fills part of the gap.
                      renderer.note(score.lead, t, d * 0.92, noteNumber(token, file.string()), true,
                                    0.12);
                  });
        for (std::size_t b = 0; b < section.chords.size(); ++b)
        {
            const std::vector<int>& tones = section.chords[b];
            const double barStart = at + b * bar;
            if (!section.bass.empty() && section.bass != "none")
                playSteps(score.patterns.at(section.bass), barStart, step,
                          [&](const std::string& token, double t, double d) {
                              // The bass plays an octave below the chord tones, the arpeggio an
                              // octave above. Only the first character of a token counts.
                              renderer.note(score.bass, t, d * 0.9, chordNote(tones, token[0]) - 12,
                                            false);
                          });
            if (!section.arp.empty() && section.arp != "none")
                playSteps(score.patterns.at(section.arp), barStart, step,
                          [&](const std::string& token, double t, double d) {
                              renderer.note(score.arp, t, d * 0.8, chordNote(tones, token[0]) + 12,
                                            false);
                          });
            if (!section.drums.empty() && section.drums != "none")
                playSteps(score.patterns.at(section.drums), barStart, step,
                          [&](const std::string& token, double t, double)
                          {
                              // Each character of a token is a drum of its own, so "kh" strikes
                              // kick and hat together. Holds and rests never arrive here, as
                              // playSteps() skips them.
                              for (char kind : token)
                              {
                                  if (kind != 'k' && kind != 's' && kind != 'h' && kind != 'o')
                                      throw ArtError(file.string() + ": drum token '" + token +
                                                     "' (k kick, s snare, h hat, o open hat)");
                                  renderer.drum(kind, t, score.drumVolume);
                              }
                          });
        }
        at += section.chords.size() * bar;
    }
    Track track;
    // The echo delay goes from beats to seconds: 0.75 beats at a tempo of 100 are 0.45 s.
    track.samples = renderer.mix(score.echoBeats * 60.0 / score.tempo, score.echoFeedback);
    return track;
}

// Brings all tracks to one common RMS level. Where a track's peaks would pass the limit at that
// level, the target is lowered for all of them, so they stay equally loud.
void levelTracks(std::vector<Track>& tracks, double rmsDb, double peakDb)
{
    const double peakLimit = std::pow(10.0, peakDb / 20.0);
    double target = std::pow(10.0, rmsDb / 20.0);
    std::vector<double> rms, peak;
    for (const Track& track : tracks)
    {
        double sum = 0.0, top = 0.0;
        for (float s : track.samples)
        {
            sum += static_cast<double>(s) * s;
            top = std::max(top, static_cast<double>(std::fabs(s)));
        }
        rms.push_back(std::sqrt(sum / static_cast<double>(track.samples.size())));
        peak.push_back(top);
        // For a track with RMS 0.1 and peak 0.8, a peak limit of 0.5 allows a target of at most
        // 0.5 * 0.1 / 0.8 = 0.0625. Silent tracks set no bound.
        if (top > 0)
            target = std::min(target, peakLimit * rms.back() / top);
    }
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        // The gain needs the final target, hence a second pass. A silent track keeps a gain of 1,
        // avoiding a division by zero.
        const float gain = rms[i] > 0 ? static_cast<float>(target / rms[i]) : 1.0f;
        for (float& s : tracks[i].samples)
            s *= gain;
    }
}

// Writes 16-bit mono under a temporary name and renames it at the end, so a failed write does not
// replace an existing file.
void saveWav(const Track& track, const fs::path& path)
{
    fs::create_directories(path.parent_path());
    // The writer picks the format by the extension, so the temporary name ends in .wav too.
    fs::path temporary = path;
    // Turns theme.wav into theme.tmp.wav in the same folder.
    temporary.replace_extension(".tmp.wav");
    std::vector<sf::Int16> samples;
    samples.reserve(track.samples.size());
    for (float s : track.samples)
        samples.push_back(static_cast<sf::Int16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    {
        // The inner block destroys the writer, which closes the file, before its size is measured
        // below.
        sf::OutputSoundFile out;
        if (!out.openFromFile(temporary.string(), Rate, 1))
            throw ArtError(path.string() + ": cannot be written");
        out.write(samples.data(), samples.size());
    }
    // The writer reports no error of its own; a short file (a full disk) shows in its size: a
    // 44-byte header and two bytes a sample.
    std::error_code error;
    // Ten samples must give 64 bytes. If the size cannot be read, the error code is set and no
    // exception other than ArtError is thrown here.
    if (fs::file_size(temporary, error) != 44 + 2 * samples.size() || error)
        throw ArtError(path.string() + ": cannot be written");
    fs::rename(temporary, path);
}
