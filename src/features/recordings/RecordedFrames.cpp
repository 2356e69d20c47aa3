/*
 * Stores a step for every frame but an input only where it differs from the one before, and finds
 * a frame's input again by binary search over those changes.
 */
#include "RecordedFrames.h"

#include <algorithm>
#include <iterator>

void RecordedFrames::push_back(const RecordedFrame& frame)
{
    if (m_inputs.empty() || m_inputs.back().input != frame.input)
        m_inputs.push_back({static_cast<std::uint32_t>(m_steps.size()), frame.input});
    m_steps.push_back(frame.stepMicros);
}

RecordedFrame RecordedFrames::operator[](std::size_t index) const
{
    // The last change at or before index: the first frame always starts one.
    auto after = std::upper_bound(m_inputs.begin(), m_inputs.end(), index,
                                  [](std::size_t at, const InputChange& change)
                                  { return at < change.firstFrame; });
    return {m_steps[index], std::prev(after)->input};
}

void RecordedFrames::truncate(std::size_t count)
{
    if (count >= m_steps.size())
        return;
    m_steps.resize(count);
    // A change that starts at or after the cut belongs to no kept frame; left in, it would break
    // the rising order the search needs.
    while (!m_inputs.empty() && m_inputs.back().firstFrame >= count)
        m_inputs.pop_back();
}
