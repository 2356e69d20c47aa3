/*
 * Turns a text list of sounds into mono sample buffers. Reading comes first and is strict: each
 * line is split into words, checked and added to the sound most recently started, and a bad line
 * throws ArtError with its place. Rendering then works one sound at a time on a buffer of doubles:
 * the layers are summed, then echo, drive and edge fades are applied, and the result is scaled to
 * the wanted peak. That order matters, because the final scaling must see everything that changes
 * the level. Oscillator shapes and white noise come from Waves.h, note names from noteFrequency.
 */
#include "SoundSynth.h"

#include "ArtBook.h"
#include "Waves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
const int Rate = 44100;
const double Pi = 3.14159265358979323846;
// Every sound's own fade at its edges: long enough that the first and last samples are
// silence and the wave cannot jump there, short enough not to blunt a hit.
const double EdgeFadeIn = 0.003;
const double EdgeFadeOut = 0.008;
// Sets both the extra buffer length and the number of repeats mixed in, so the last repeat has
// room to finish.
const int EchoRepeats = 3;

// One tone or noise line. Times are in seconds from the start of the sound, and the defaults from
// attack onward hold for options the line leaves out.
struct Layer
{
    bool noise = false;
    std::string shape; // sine triangle square saw, or band low high for noise
    double start = 0, length = 0, from = 0, to = 0, volume = 0;
    double attack = 0.003, release = 0.02, decay = 0.0, duty = 0.5, q = 1.5;
    double vibratoDepth = 0.0, vibratoRate = 0.0;
};

// One sound as read, before rendering. The place of its 'sound' line is kept because some errors,
// such as a missing layer or a silent result, only show up later.
struct SoundSource
{
    std::string name;
    double peakDb = 0.0;
    std::vector<Layer> layers;
    double echoDelay = 0.0, echoFeedback = 0.0;
    double drive = 0.0;
    std::string where;
};

// Accepts a word only if the whole of it is a finite number. std::stod stops quietly at the first
// character it cannot use, so "3x" gives 3 with one character used, which the length comparison
// rejects.
double number(const std::string& word, const std::string& where)
{
    std::size_t used = 0;
    double value = 0.0;
    try
    {
        value = std::stod(word, &used);
    }
    catch (const std::logic_error&)
    {
        // std::logic_error covers both exceptions of std::stod, not a number and out of range.
        // Zero used characters then fails the check below, as no word from the reader is empty.
        used = 0;
    }
    // std::stod also reads "inf" and "nan" in full, so finiteness needs its own test.
    if (used != word.size() || !std::isfinite(value))
        throw ArtError(where + ": expected a number, not '" + word + "'");
    return value;
}

// A pitch in hertz, written as a number or as a note.
double pitch(const std::string& word, const std::string& where)
{
    // A capital A to G as the first character selects the note reader; anything else must be a
    // plain number.
    const double hertz =
        word[0] >= 'A' && word[0] <= 'G' ? noteFrequency(word, where) : number(word, where);
    // The filter's corner must stay well below half the sample rate.
    if (hertz < 20.0 || hertz > 16000.0)
        throw ArtError(where + ": pitch '" + word + "' lies outside 20 to 16000 Hz");
    return hertz;
}

// Reads name and value pairs from index first to the end. The layer's length must already be set,
// since the check at the end compares attack and release with it.
void readOptions(Layer& layer, const std::vector<std::string>& w, std::size_t first,
                 const std::string& where)
{
    for (std::size_t i = first; i < w.size(); i += 2)
    {
        if (i + 1 >= w.size())
            throw ArtError(where + ": option '" + w[i] + "' has no value");
        const double value = number(w[i + 1], where);
        if (w[i] == "attack")
            layer.attack = value;
        else if (w[i] == "release")
            layer.release = value;
        else if (w[i] == "decay")
            layer.decay = value;
        else if (w[i] == "duty")
            layer.duty = value;
        else if (w[i] == "q")
            layer.q = value;
        else if (w[i] == "vibrato" && i + 2 < w.size())
        {
            // The only option with two values: depth, then rate.
            layer.vibratoDepth = value;
            layer.vibratoRate = number(w[i + 2], where);
            // Together with the loop's own step of two this skips three words: the name, the depth
            // and the rate.
            ++i;
        }
        else
            throw ArtError(where + ": unknown option '" + w[i] +
                           "' (attack release decay duty q vibrato)");
    }
    // This also tests the defaults: a 0.02 s layer without options fails, as 0.003 + 0.02 exceeds
    // it. The small tolerance forgives rounding, since 0.1 + 0.2 comes out slightly above 0.3 in
    // doubles.
    if (layer.attack < 0 || layer.release < 0 || layer.attack + layer.release > layer.length + 1e-9)
        throw ArtError(where + ": attack and release must fit in the layer's length");
    // The lower bound on q keeps the filter's damping, 1 / q, at 10 or less.
    if (layer.decay < 0 || layer.duty <= 0 || layer.duty >= 1 || layer.q < 0.1)
        throw ArtError(where + ": decay must be 0 or more, duty in (0, 1), q 0.1 or more");
}

Layer readLayer(const std::vector<std::string>& w, const std::string& where)
{
    Layer layer;
    layer.noise = w[0] == "noise";
    const std::set<std::string> shapes =
        layer.noise ? std::set<std::string>{"band", "low", "high"}
                    : std::set<std::string>{"sine", "triangle", "square", "saw"};
    // The word count is checked before any word after the first is read; words from index 7 on are
    // options.
    if (w.size() < 7)
        throw ArtError(where + ": expected '" + w[0] + " <shape> <start> <length> <from> <to> " +
                       "<volume> [options]'");
    if (!shapes.count(w[1]))
        throw ArtError(where + ": unknown " + w[0] + " shape '" + w[1] + "'");
    layer.shape = w[1];
    layer.start = number(w[2], where);
    layer.length = number(w[3], where);
    layer.from = pitch(w[4], where);
    layer.to = pitch(w[5], where);
    layer.volume = number(w[6], where);
    // The length must be above 0 because glide() divides by it.
    if (layer.start < 0 || layer.length <= 0 || layer.volume <= 0)
        throw ArtError(where + ": start must be 0 or more, length and volume above 0");
    readOptions(layer, w, 7, where);
    return layer;
}

// Layer, echo and drive lines have no name of their own; they belong to the last 'sound' line
// above them, so the order of lines carries meaning.
std::vector<SoundSource> readBook(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw ArtError(file.string() + ": cannot be read");
    std::vector<SoundSource> sounds;
    std::set<std::string> names;
    std::string line;
    int count = 0;
    while (std::getline(in, line))
    {
        ++count;
        const std::string where = file.string() + ":" + std::to_string(count);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Only a line whose first word begins with '#' is a comment. Later in a line the character
        // is ordinary text, as in the note C#5.
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "sound" && w.size() == 3)
        {
            const bool plain =
                std::all_of(w[1].begin(), w[1].end(),
                            [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
            // The insertion both records the name and reports a duplicate, and it only runs for a
            // name made of a to z and underscores.
            if (!plain || !names.insert(w[1]).second)
                throw ArtError(where + ": '" + w[1] + "' is used twice or is not a plain name");
            SoundSource sound;
            sound.name = w[1];
            sound.peakDb = number(w[2], where);
            sound.where = where;
            if (sound.peakDb >= 0)
                throw ArtError(where + ": the peak must lie below 0 dBFS");
            sounds.push_back(sound);
        }
        else if (sounds.empty())
            throw ArtError(where + ": a 'sound' line must come first");
        else if (w[0] == "tone" || w[0] == "noise")
            sounds.back().layers.push_back(readLayer(w, where));
        else if (w[0] == "echo" && w.size() == 3)
        {
            sounds.back().echoDelay = number(w[1], where);
            sounds.back().echoFeedback = number(w[2], where);
            if (sounds.back().echoDelay <= 0 || sounds.back().echoFeedback <= 0 ||
                sounds.back().echoFeedback >= 1)
                throw ArtError(where + ": echo needs a delay above 0 and a feedback in (0, 1)");
        }
        else if (w[0] == "drive" && w.size() == 2)
        {
            sounds.back().drive = number(w[1], where);
            if (sounds.back().drive <= 0 || sounds.back().drive > 10)
                throw ArtError(where + ": drive must lie in (0, 10]");
        }
        else
            throw ArtError(where + ": cannot read '" + line + "'");
    }
    if (sounds.empty())
        throw ArtError(file.string() + ": no 'sound' line");
    // This has to wait for the end of the file, because a sound's layers follow its own line.
    for (const SoundSource& sound : sounds)
        if (sound.layers.empty())
            throw ArtError(sound.where + ": sound '" + sound.name + "' has no tone or noise");
    return sounds;
}

// How loud a layer is at time t of its length: a straight rise, an exponential fall, and a
// straight fall to silence over the release.
double envelope(const Layer& layer, double t)
{
    double level = layer.attack > 0 && t < layer.attack ? t / layer.attack : 1.0;
    // The clamp holds the fall at 1 during the attack. With a decay of 10 the level is down to
    // 1/e, about 0.37, a tenth of a second after the attack ends.
    level *= std::exp(-layer.decay * std::max(0.0, t - layer.attack));
    const double left = layer.length - t;
    if (layer.release > 0 && left < layer.release)
        level *= std::max(0.0, left / layer.release);
    return level;
}

// The pitch at time t: an even glide on the musical scale, with the vibrato on top.
double glide(const Layer& layer, double t)
{
    // Equal times give equal pitch ratios: from 200 to 800 Hz, the halfway point is 400 Hz, not
    // 500.
    double hertz = layer.from * std::pow(layer.to / layer.from, t / layer.length);
    if (layer.vibratoDepth > 0)
        hertz *=
            std::pow(2.0, layer.vibratoDepth * std::sin(2 * Pi * layer.vibratoRate * t) / 12.0);
    return hertz;
}

// Adds the tone onto what earlier layers left in the buffer. The phase is built up sample by
// sample, because multiplying a changing frequency by the time would give the wrong pitch during a
// glide.
void addTone(const Layer& layer, std::vector<double>& out)
{
    const std::size_t first = static_cast<std::size_t>(std::llround(layer.start * Rate));
    const std::size_t count = static_cast<std::size_t>(layer.length * Rate);
    double phase = 0.0;
    // The second condition guards the end of the buffer, as the start is rounded and may land a
    // sample later than the exact time.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        const double dt = glide(layer, t) / Rate;
        double value;
        if (layer.shape == "sine")
            value = std::sin(2 * Pi * phase);
        else if (layer.shape == "triangle")
            value = 1.0 - 4.0 * std::fabs(phase - 0.5);
        else if (layer.shape == "square")
            value = pulseWave(phase, dt, layer.duty);
        else
            value = sawWave(phase, dt);
        phase += dt;
        // Keeps the phase in [0, 1), which the triangle formula relies on: it gives -1 at phase 0
        // and 1 at phase 0.5.
        phase -= std::floor(phase);
        out[first + i] += value * layer.volume * envelope(layer, t);
    }
}

// Noise through a state-variable filter (the trapezoidal form, stable at any corner); the band
// output is scaled to pass its centre at full level, whatever the sharpness.
void addNoise(const Layer& layer, WhiteNoise& noise, std::vector<double>& out)
{
    const std::size_t first = static_cast<std::size_t>(std::llround(layer.start * Rate));
    const std::size_t count = static_cast<std::size_t>(layer.length * Rate);
    // The damping of the filter: a higher q means less damping and a sharper peak at the corner.
    const double k = 1.0 / layer.q;
    double ic1 = 0.0, ic2 = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        // The filter coefficients are worked out again for every sample, since the corner may be
        // gliding.
        const double g = std::tan(Pi * glide(layer, t) / Rate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v0 = noise.next();
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // ic1 and ic2 are the filter's memory. They may only be updated once v1 and v2 are done,
        // because both use the old values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // v1 is the band signal and v2 the low one. The high output is the input minus both, so
        // the three always add up to v0.
        const double value = layer.shape == "band"  ? k * v1
                             : layer.shape == "low" ? v2
                                                    : v0 - k * v1 - v2;
        out[first + i] += value * layer.volume * envelope(layer, t);
    }
}

// A seed from the sound's name, so that a sound keeps its noise when others are added or
// moved in the book.
std::uint32_t seedOf(const std::string& name)
{
    // This is the 32-bit FNV-1a hash; the unsigned product wraps on overflow, which is intended.
    // The cast keeps a negative char from spreading its sign over the upper bits.
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The lowest bit is forced on, so the seed is never 0.
    return hash | 1u;
}

Effect render(const SoundSource& sound)
{
    double end = 0.0;
    for (const Layer& layer : sound.layers)
        end = std::max(end, layer.start + layer.length);
    // Room for the repeats: a 0.5 s sound with a 0.1 s delay gets 0.8 s. Without an echo the delay
    // is 0 and nothing is added.
    end += EchoRepeats * sound.echoDelay;
    std::vector<double> out(static_cast<std::size_t>(std::ceil(end * Rate)), 0.0);

    // All noise layers of a sound draw from this one generator in turn, so changing their order or
    // lengths changes the noise later ones get.
    WhiteNoise noise(seedOf(sound.name));
    for (const Layer& layer : sound.layers)
    {
        if (layer.noise)
            addNoise(layer, noise, out);
        else
            addTone(layer, out);
    }
    if (sound.echoDelay > 0)
    {
        const std::size_t delay = static_cast<std::size_t>(std::llround(sound.echoDelay * Rate));
        const std::vector<double> source = out; // the dry sound; the rest is silence
        double gain = 1.0;
        for (int repeat = 1; repeat <= EchoRepeats; ++repeat)
        {
            // A feedback of 0.5 gives repeats at 0.5, 0.25 and 0.125. They are read from the dry
            // copy, so no repeat is itself repeated.
            gain *= sound.echoFeedback;
            for (std::size_t i = 0; i + delay * repeat < out.size(); ++i)
                out[i + delay * repeat] += gain * source[i];
        }
    }

    // Dividing by the peak first makes the effect depend on the drive amount alone, not on how
    // loud the layers add up to be.
    if (sound.drive > 0)
    {
        double peak = 0.0;
        for (double s : out)
            peak = std::max(peak, std::fabs(s));
        for (double& s : out)
            s = peak > 0 ? std::tanh(sound.drive * s / peak) : 0.0;
    }

    const std::size_t fadeIn = static_cast<std::size_t>(EdgeFadeIn * Rate);
    const std::size_t fadeOut = static_cast<std::size_t>(EdgeFadeOut * Rate);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        // The first and last samples both get a factor of 0. In a very short sound the two fades
        // may overlap, and then both factors apply.
        const std::size_t fromEnd = out.size() - 1 - i;
        if (i < fadeIn)
            out[i] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / fadeIn);
        if (fromEnd < fadeOut)
            out[i] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(fromEnd) / fadeOut);
    }

    // Measured again here because drive and fades have changed the level; a peak of 0 would make
    // the division below fail.
    double peak = 0.0;
    for (double s : out)
        peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0)
        throw ArtError(sound.where + ": sound '" + sound.name + "' is silent");
    // Decibels to a linear factor: a peak of -6 dB puts the loudest sample at about 0.5.
    const double gain = std::pow(10.0, sound.peakDb / 20.0) / peak;

    Effect effect;
    effect.name = sound.name;
    effect.peakDb = sound.peakDb;
    effect.track.samples.reserve(out.size());
    for (double s : out)
        effect.track.samples.push_back(static_cast<float>(s * gain));
    return effect;
}
} // namespace

// The whole book is read and checked before the first sound is rendered, so a mistake on its last
// line stops the work early.
std::vector<Effect> renderEffects(const fs::path& book)
{
    std::vector<Effect> effects;
    for (const SoundSource& sound : readBook(book))
        effects.push_back(render(sound));
    return effects;
}
