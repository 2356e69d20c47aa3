// Reads back what the game played, as OpenAL Soft's wave writer recorded it, for the program
// tests (SoundTrace and SoundMatch, tests/support/):
//   soundcheck onsets <in.wav>          prints the moments where a sound starts, in seconds
//                                       from the start of the recording, one a line
//   soundcheck rms <in.wav> [<from> <to> [<offset>]]
//                                       prints the RMS of the recording, or of the stretch
//                                       between two moments, in 16-bit sample units rounded to
//                                       a whole number. A moment is seconds of the recording
//                                       (or of the test's clock moved by the offset that
//                                       follows prints); or <n>B, the size in bytes the file
//                                       had at that moment while it was written (which a busy
//                                       machine's writer may reach well after the wall clock
//                                       did: see SoundTrace::atFileSize); or end, the end of
//                                       the recording
//   soundcheck peak <in.wav>            prints the largest sample magnitude, in 16-bit units
//   soundcheck pause <in.wav> <silent rms> <least ms>
//                                       finds a pause of the run from the sound alone (see
//                                       SoundPause): the longest silence, no block of 10 ms
//                                       louder than the silent RMS, with sound after it if it
//                                       lasts the least milliseconds. Prints the RMS of the 1.5 s
//                                       before it, its length in ms and the RMS of the 1.5 s
//                                       after it; 0 0 0 for a recording that never falls silent
//                                       after its first sound
//   soundcheck follows <in.wav> <tolerance ms> <moment>...
//                                       matches moments of the test's own clock (seconds, e.g.
//                                       the shots it fired) with the onsets: prints the offset
//                                       taken, then each moment with the distance in ms to its
//                                       nearest onset; status 1 unless each is within the
//                                       tolerance (see SoundMatch for the offset)
//   soundcheck mix <in.wav> <tolerance ms> <anchor>... -- <shot>...
//                                       how far the shots stand out of the music (SoundMix):
//                                       the anchors are moments of the test's clock of keys
//                                       heard in silence, which tie it to the recording's; the
//                                       shots, moments of the same clock. Prints the offset,
//                                       each shot's start in the recording and its rise, the
//                                       medians of the shots' and the music's rises and their
//                                       margin, in dB; status 1 unless the anchors and three
//                                       shots in four are heard and the margin is 3 dB at least
//   soundcheck ringing <in.wav> <offset> <moment>...
//                                       prints the RMS, as rms does, of the stretch in which the
//                                       sounds of the moments ring: from 0.5 s before the first
//                                       to 1.2 s after the last, on the recording's clock under
//                                       the offset that follows printed (SoundMatch::ringing)
// A recording that cannot be read or a stretch outside it is an error: a message on standard
// error and status 2.

#include "SoundMatch.h"
#include "SoundMix.h"
#include "SoundPause.h"
#include "SoundTrace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
int usage()
{
    std::fprintf(stderr, "usage: soundcheck onsets <in.wav>\n"
                         "       soundcheck rms <in.wav> [<from> <to> [<offset>]]\n"
                         "       soundcheck peak <in.wav>\n"
                         "       soundcheck pause <in.wav> <silent rms> <least ms>\n"
                         "       soundcheck follows <in.wav> <tolerance ms> <moment>...\n"
                         "       soundcheck mix <in.wav> <tolerance ms> <anchor>... -- <shot>...\n"
                         "       soundcheck ringing <in.wav> <offset> <moment>...\n");
    return 2;
}

double number(const char* text)
{
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value))
        throw std::runtime_error(std::string("not a number: ") + text);
    return value;
}

// A moment of the recording: a size of its file (<n>B), its end, or seconds moved by offset.
double moment(const SoundTrace& trace, const std::string& text, double offset)
{
    if (text == "end")
        return trace.length();
    if (!text.empty() && text.back() == 'B')
    {
        std::string digits = text.substr(0, text.size() - 1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            throw std::runtime_error("not a file size: " + text);
        return trace.atFileSize(std::stoull(digits));
    }
    return number(text.c_str()) + offset;
}

int printOnsets(const SoundTrace& trace)
{
    for (double onset : trace.onsets())
        std::printf("%.3f\n", onset);
    return 0;
}

int printRms(const SoundTrace& trace, double from, double to)
{
    std::printf("%ld\n", std::lround(trace.rms(from, to)));
    return 0;
}

int printFollows(const SoundTrace& trace, double toleranceMs, const std::vector<double>& moments)
{
    SoundMatch match(moments, trace.onsets(), toleranceMs / 1000.0);
    std::printf("offset %.3f\n", match.offset());
    for (std::size_t i = 0; i < moments.size(); ++i)
        std::printf("%.3f %+.1f\n", moments[i], match.distances()[i] * 1000.0);
    return match.allMatched() ? 0 : 1;
}
int printMix(const SoundTrace& trace, double toleranceMs, const std::vector<double>& anchors,
             const std::vector<double>& shots)
{
    const SoundMix mix(trace, anchors, shots, toleranceMs / 1000.0);
    std::printf("offset %.3f%s\n", mix.offset(), mix.anchored() ? "" : " (anchors not heard)");
    for (std::size_t i = 0; i < shots.size(); ++i)
    {
        std::printf("shot %.3f at %.3f", shots[i], mix.shotStarts()[i]);
        if (i < mix.shotRises().size())
            std::printf(" rise %+.1f dB", mix.shotRises()[i]);
        std::printf("%s\n", mix.shotHeard()[i] ? "" : " (no onset)");
    }
    std::printf("music rise median %+.1f dB over %zu moments\n",
                SoundMix::median(mix.musicRises()), mix.musicRises().size());
    std::printf("shot rise median %+.1f dB over %zu shots heard of %zu\n",
                SoundMix::median(mix.heardRises()), mix.heardRises().size(), shots.size());
    std::printf("margin %+.1f dB (at least %+.1f dB)\n", mix.margin(), SoundMix::RequiredMargin);
    return mix.holds() ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    std::string verb = argv[1];
    try
    {
        if (verb == "onsets" && argc == 3)
            return printOnsets(SoundTrace::load(argv[2]));
        if (verb == "rms" && argc >= 3 && argc <= 6 && argc != 4)
        {
            SoundTrace trace = SoundTrace::load(argv[2]);
            if (argc == 3)
                return printRms(trace, 0.0, trace.length());
            double offset = argc == 6 ? number(argv[5]) : 0.0;
            return printRms(trace, moment(trace, argv[3], offset), moment(trace, argv[4], offset));
        }
        if (verb == "peak" && argc == 3)
        {
            std::printf("%ld\n", std::lround(SoundTrace::load(argv[2]).peak()));
            return 0;
        }
        if (verb == "pause" && argc == 5)
        {
            const SoundPause pause(SoundTrace::load(argv[2]), number(argv[3]),
                                   number(argv[4]) / 1000.0);
            std::printf("%ld %ld %ld\n", std::lround(pause.before()),
                        std::lround(pause.stretch().length() * 1000.0), std::lround(pause.after()));
            return 0;
        }
        if (verb == "follows" && argc >= 5)
        {
            std::vector<double> moments;
            for (int i = 4; i < argc; ++i)
                moments.push_back(number(argv[i]));
            return printFollows(SoundTrace::load(argv[2]), number(argv[3]), moments);
        }
        if (verb == "mix" && argc >= 7)
        {
            std::vector<double> anchors, shots;
            bool afterSeparator = false;
            for (int i = 4; i < argc; ++i)
            {
                if (std::string(argv[i]) == "--" && !afterSeparator)
                    afterSeparator = true;
                else
                    (afterSeparator ? shots : anchors).push_back(number(argv[i]));
            }
            if (afterSeparator && !anchors.empty() && !shots.empty())
                return printMix(SoundTrace::load(argv[2]), number(argv[3]), anchors, shots);
        }
        if (verb == "ringing" && argc >= 5)
        {
            SoundTrace trace = SoundTrace::load(argv[2]);
            std::vector<double> moments;
            for (int i = 4; i < argc; ++i)
                moments.push_back(number(argv[i]));
            const SoundTrace::Stretch ringing = SoundMatch::ringing(trace, moments, number(argv[3]));
            return printRms(trace, ringing.from, ringing.to);
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "soundcheck: %s\n", error.what());
        return 2;
    }
    return usage();
}
