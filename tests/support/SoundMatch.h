#ifndef CAVERNWRIGHT_SOUNDMATCH_H
#define CAVERNWRIGHT_SOUNDMATCH_H

#include "SoundTrace.h"

#include <vector>

// Moments a test acted on (shots fired, on any clock of its own), matched with the onsets
// found in a recording (on the recording's clock). The two clocks differ by an offset nobody
// knows: the recording begins when the game opens its sound device. The offset taken is the
// one under which the most moments find an onset within the tolerance, and among those the
// one whose worst distance is smallest; every moment is then judged against it, so a
// constant delay of the game is allowed and only the spread of the delays counts.
class SoundMatch
{
public:
    // The moments and onsets in seconds, sorted or not; the tolerance in seconds.
    SoundMatch(const std::vector<double>& moments, const std::vector<double>& onsets,
               double tolerance);

    // The recording's time of a moment's 0 on the test's clock.
    double offset() const { return m_offset; }

    // For each moment, the signed distance (seconds) from the moment, moved by the offset, to
    // its nearest onset.
    const std::vector<double>& distances() const { return m_distances; }

    // Whether every moment has an onset within the tolerance.
    bool allMatched() const;

    // The stretch of a recording in which the sounds of the moments ring, the moments moved by
    // an offset onto the recording's clock: from Lead seconds before the first to Ring seconds
    // after the last, cut short by the ends of the recording. Lead covers a sound that lands
    // early, mixed while the writer caught up after a stop, and an offset a tolerance off; Ring
    // the longest of the game's effects.
    static constexpr double Lead = 0.5;
    static constexpr double Ring = 1.2;
    static SoundTrace::Stretch ringing(const SoundTrace& trace, const std::vector<double>& moments,
                                       double offset);

private:
    std::vector<double> distancesUnder(double offset) const;

    std::vector<double> m_moments;
    std::vector<double> m_onsets;
    double m_tolerance;
    double m_offset = 0.0;
    std::vector<double> m_distances;
};

#endif
