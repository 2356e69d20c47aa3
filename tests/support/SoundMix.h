#ifndef CAVERNWRIGHT_SOUNDMIX_H
#define CAVERNWRIGHT_SOUNDMIX_H

#include "SoundTrace.h"

#include <vector>

// How far the shots stand out of the music in a recording of the game, on the recording's own
// clock. A shot's rise is how much louder (RMS, in dB) the 150 ms after its start are than the
// 300 ms before; the music rises on its own too (its beats), so the same measure is taken at
// moments between the shots, where only the music plays. The mix holds when the median shot
// of the shots heard rises at least RequiredMargin dB above the median of the music's own
// rises.
//
// Where the shots start: the test knows when it pressed its keys on a clock of its own. Keys
// pressed in the silent menu first (anchors) make the recording's first sounds: their onsets
// give the offset between the two clocks (the median of their differences, each within the
// tolerance of it); each shot then starts where the level climbs
// most steeply within the tolerance of its moment moved by the offset, and the offset follows
// each shot found, so that a recording that drifts slowly from the test's clock is still
// followed.
class SoundMix
{
public:
    // The stretches of a rise, in seconds.
    static constexpr double Before = 0.3;
    static constexpr double After = 0.15;
    // The longest shot: the music is measured where no shot rings.
    static constexpr double ShotLength = 0.3;
    // A shot's attack: the level of its first 6 ms against the 20 ms before, looked for in
    // steps of 1 ms, at least twice as high for a shot heard.
    static constexpr double AttackLength = 0.006;
    static constexpr double AttackBefore = 0.02;
    static constexpr double SearchStep = 0.001;
    static constexpr double AttackRise = 2.0;
    // The step between two moments of the music's own measure.
    static constexpr double MusicStep = 0.05;
    // How far above the music's median rise the shots' median rise must be, in dB.
    static constexpr double RequiredMargin = 3.0;

    // The rise at a moment of the recording, in dB; a silent stretch before counts as a level
    // of one sample unit.
    static double riseAt(const SoundTrace& trace, double at);

    // The median of some values (the mean of the middle two for an even count); 0 for none.
    static double median(std::vector<double> values);

    // Measures the mix of a recording: anchors and shots are moments of the test's clock, in
    // seconds, in the order they happened; the tolerance in seconds.
    SoundMix(const SoundTrace& trace, const std::vector<double>& anchors,
             const std::vector<double>& shots, double tolerance);

    // Whether the recording's first onsets, one for each anchor, agree on the offset.
    bool anchored() const { return m_anchored; }

    // The recording's time of the test clock's 0, from the anchors.
    double offset() const { return m_offset; }

    // For each shot, where it starts in the recording.
    const std::vector<double>& shotStarts() const { return m_shotStarts; }

    // For each shot, whether its attack was found: the level rising AttackRise times at least.
    const std::vector<bool>& shotHeard() const { return m_shotHeard; }

    // For each shot, its rise in dB (0 for a shot too near an end of the recording).
    const std::vector<double>& shotRises() const { return m_shotRises; }

    // The rises of the shots heard, of which the median is taken.
    const std::vector<double>& heardRises() const { return m_heardRises; }

    // The moments between the shots where the music alone was measured, and its rises there.
    const std::vector<double>& musicMoments() const { return m_musicMoments; }
    const std::vector<double>& musicRises() const { return m_musicRises; }

    // The median rise of the shots heard minus the median music rise, in dB.
    double margin() const;

    // Whether the clocks were tied, three shots in four at least were heard (a busy machine
    // may delay one past the tolerance), and the margin is RequiredMargin at least.
    bool holds() const;

private:
    bool m_anchored = false;
    double m_offset = 0.0;
    std::vector<double> m_shotStarts;
    std::vector<bool> m_shotHeard;
    std::vector<double> m_shotRises;
    std::vector<double> m_heardRises;
    std::vector<double> m_musicMoments;
    std::vector<double> m_musicRises;
};

#endif
