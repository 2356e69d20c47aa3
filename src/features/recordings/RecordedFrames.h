#ifndef CAVERNWRIGHT_RECORDEDFRAMES_H
#define CAVERNWRIGHT_RECORDEDFRAMES_H

#include "InputFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One frame of a run: its time step in whole microseconds, as measured before the game caps
// it, and the focus and the actions as the rules read them.
struct RecordedFrame
{
    std::uint32_t stepMicros = 0;
    InputFrame input;
};

// The frames of a recorded run, in order, held in memory in proportion to the run: a step for
// each frame, and the input only where it changes (a player holds a key for dozens of frames),
// so that a ten-hour run fits in a few tens of megabytes.
class RecordedFrames
{
public:
    // Appends the next frame of the run.
    void push_back(const RecordedFrame& frame);

    // How many frames the run has.
    std::size_t size() const { return m_steps.size(); }

    // Whether the run has no frame.
    bool empty() const { return m_steps.empty(); }

    // The frame at index (below size()).
    RecordedFrame operator[](std::size_t index) const;

    // The last frame (the run has one).
    RecordedFrame back() const { return (*this)[size() - 1]; }

    // The step of the frame at index (below size()), in microseconds.
    std::uint32_t stepAt(std::size_t index) const { return m_steps[index]; }

    // Keeps the first count frames only, as a run cut after them.
    void truncate(std::size_t count);

    // How many times the input changes over the run, the first frame's included: what the
    // inputs cost in memory.
    std::size_t inputChanges() const { return m_inputs.size(); }

private:
    // The input from firstFrame on, until the next change.
    struct InputChange
    {
        std::uint32_t firstFrame;
        InputFrame input;
    };

    std::vector<std::uint32_t> m_steps;
    std::vector<InputChange> m_inputs;
};

#endif
