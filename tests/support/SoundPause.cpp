/*
 * Picks one silence from the trace in a single pass, then measures the sound on either side of it;
 * everything is settled in the constructor.
 */
#include "SoundPause.h"

#include <algorithm>
#include <vector>

SoundPause::SoundPause(const SoundTrace& trace, double ceiling, double least)
{
    const double end = trace.length();
    // These point into silences, so that vector must stay unchanged until the chosen stretch is
    // copied.
    const SoundTrace::Stretch* followed = nullptr;
    const SoundTrace::Stretch* longest = nullptr;
    const std::vector<SoundTrace::Stretch> silences = trace.silences(ceiling);
    for (const SoundTrace::Stretch& silence : silences)
    {
        if (silence.from <= 0.0)
            continue;
        if (!longest || silence.length() > longest->length())
            longest = &silence;
        if (silence.to < end && (!followed || silence.length() > followed->length()))
            followed = &silence;
    }
    const SoundTrace::Stretch* pause =
        followed && followed->length() >= least ? followed : longest;
    if (!pause)
        return;
    m_found = true;
    m_stretch = *pause;
    m_before = trace.rms(std::max(0.0, m_stretch.from - Around), m_stretch.from);
    // rms throws on an empty stretch, so a pause reaching the end keeps 0.
    if (m_stretch.to < end)
        m_after = trace.rms(m_stretch.to, std::min(end, m_stretch.to + Around));
}
