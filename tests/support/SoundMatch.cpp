/*
 * Ties a test's clock to a recording's by exhaustive trial. The constructor takes every
 * moment-onset pair as a candidate offset, has distancesUnder measure all moments against it, and
 * keeps the best offset with its distances. The accessors and allMatched then read that stored
 * result, while ringing needs no match and works on any offset given.
 */
#include "SoundMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

SoundMatch::SoundMatch(const std::vector<double>& moments, const std::vector<double>& onsets,
                       double tolerance)
    : m_moments(moments), m_onsets(onsets), m_tolerance(tolerance)
{
    // Without onsets no candidate is tried, so the infinite distances stay and allMatched fails
    // for any finite tolerance.
    m_distances.assign(m_moments.size(), std::numeric_limits<double>::infinity());
    std::size_t bestMatched = 0;
    double bestWorst = std::numeric_limits<double>::infinity();
    // The true offset puts some moment right on its own onset, so the candidates are the
    // distances from each moment to each onset.
    for (double moment : m_moments)
        for (double onset : m_onsets)
        {
            double offset = onset - moment;
            std::vector<double> distances = distancesUnder(offset);
            std::size_t matched = 0;
            double worst = 0.0;
            for (double d : distances)
                if (std::fabs(d) <= m_tolerance)
                {
                    ++matched;
                    worst = std::max(worst, std::fabs(d));
                }
            // With moments 0, 1, 2, onsets 5.0, 6.1, 7.2 and tolerance 0.3, offsets 5.0 and 5.1
            // both match three, but 5.1 wins with a worst distance of 0.1 against 0.2.
            if (matched > bestMatched || (matched == bestMatched && worst < bestWorst))
            {
                bestMatched = matched;
                bestWorst = worst;
                m_offset = offset;
                m_distances = distances;
            }
        }
}

std::vector<double> SoundMatch::distancesUnder(double offset) const
{
    std::vector<double> distances;
    for (double moment : m_moments)
    {
        // Several moments may share one nearest onset, since none is used up.
        double nearest = std::numeric_limits<double>::infinity();
        for (double onset : m_onsets)
        {
            double d = onset - (moment + offset);
            if (std::fabs(d) < std::fabs(nearest))
                nearest = d;
        }
        distances.push_back(nearest);
    }
    return distances;
}

bool SoundMatch::allMatched() const
{
    return std::all_of(m_distances.begin(), m_distances.end(),
                       [this](double d) { return std::fabs(d) <= m_tolerance; });
}

SoundTrace::Stretch SoundMatch::ringing(const SoundTrace& trace, const std::vector<double>& moments,
                                        double offset)
{
    // minmax_element would give end iterators here, which must not be dereferenced.
    if (moments.empty())
        return {};
    const auto [first, last] = std::minmax_element(moments.begin(), moments.end());
    return {std::max(0.0, *first + offset - Lead), std::min(trace.length(), *last + offset + Ring)};
}
