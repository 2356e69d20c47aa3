#ifndef CAVERNWRIGHT_RUNSTEPPER_H
#define CAVERNWRIGHT_RUNSTEPPER_H

#include "StateCheck.h"

#include <cstdint>

// What a run's recording needs of the game that plays its frames: the rules, one frame at a
// time, and how the run stands after each.
class RunStepper
{
public:
    virtual ~RunStepper() = default;

    // Plays one frame of stepMicros (measured, before the cap) with the keyboard as Input
    // holds it; returns the frame's step in seconds, as the rules took it.
    virtual float stepRun(std::int64_t stepMicros) = 0;

    // The check of the run's state now, as recordings keep it.
    virtual StateCheck stateCheck() const = 0;

    // Whether the run has ended in the hero's death.
    virtual bool hasRunEnded() const = 0;
};

#endif
