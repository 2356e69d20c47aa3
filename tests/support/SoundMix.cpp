#include "SoundMix.h"

#include <algorithm>
#include <cmath>

double SoundMix::riseAt(const SoundTrace& trace, double at)
{
    const double before = std::max(1.0, trace.rms(at - Before, at));
    const double after = std::max(1.0, trace.rms(at, at + After));
    return 20.0 * std::log10(after / before);
}

double SoundMix::median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

SoundMix::SoundMix(const SoundTrace& trace, const std::vector<double>& anchors,
                   const std::vector<double>& shots, double tolerance)
{
    // The menu is silent but for its moves: the recording's first onsets are the anchors'.
    const std::vector<double> onsets = trace.onsets();
    if (!anchors.empty() && onsets.size() >= anchors.size())
    {
        std::vector<double> differences;
        for (std::size_t i = 0; i < anchors.size(); ++i)
            differences.push_back(onsets[i] - anchors[i]);
        m_offset = median(differences);
        m_anchored = std::all_of(differences.begin(), differences.end(), [&](double d)
                                 { return std::fabs(d - m_offset) <= tolerance; });
    }

    // Each shot where the level climbs most steeply within the tolerance of its moment: the
    // music's notes start near it now and then, and an onset found for one of them would hide
    // a shot starting just after it. The offset follows the shots found.
    double offset = m_offset;
    for (double shot : shots)
    {
        const double expected = shot + offset;
        double found = expected, steepest = -1.0;
        bool heard = false;
        for (double at = expected - tolerance; at <= expected + tolerance; at += SearchStep)
        {
            if (at - AttackBefore < 0.0 || at + AttackLength > trace.length())
                continue;
            const double after = trace.level(at, at + AttackLength);
            const double before = trace.level(at - AttackBefore, at);
            if (after - before > steepest)
            {
                steepest = after - before;
                found = at;
                heard = after >= AttackRise * before && after > 0.0;
            }
        }
        if (heard)
            offset = found - shot;
        m_shotStarts.push_back(found);
        m_shotHeard.push_back(heard);
    }

    const double end = trace.length();
    for (std::size_t i = 0; i < m_shotStarts.size(); ++i)
    {
        const double start = m_shotStarts[i];
        const bool inside = start - Before >= 0.0 && start + After <= end;
        m_shotRises.push_back(inside ? riseAt(trace, start) : 0.0);
        if (inside && m_shotHeard[i])
            m_heardRises.push_back(m_shotRises.back());
    }

    // The music between two shots: every moment whose stretches lie after the first shot has
    // rung out and before the next one starts.
    std::vector<double> starts = m_shotStarts;
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        for (double at = starts[i] + ShotLength + Before;
             at + After <= std::min(starts[i + 1], end); at += MusicStep)
        {
            m_musicMoments.push_back(at);
            m_musicRises.push_back(riseAt(trace, at));
        }
}

double SoundMix::margin() const
{
    return median(m_heardRises) - median(m_musicRises);
}

bool SoundMix::holds() const
{
    return m_anchored && !m_musicRises.empty() &&
           4 * m_heardRises.size() >= 3 * m_shotStarts.size() && !m_heardRises.empty() &&
           margin() >= RequiredMargin;
}
