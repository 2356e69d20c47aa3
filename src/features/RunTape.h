#ifndef CAVERNWRIGHT_RUNTAPE_H
#define CAVERNWRIGHT_RUNTAPE_H

#include "HeroClasses.h"
#include "KeyFrame.h"
#include "RunCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a run's first frame depends on besides its keys and its step.
struct RunHeader
{
    std::string gameVersion;
    HERO_CLASS heroClass = WARRIOR;
    std::uint32_t seed = 0;
    // The keys that wasPressed last saw down before the run began (a pause key held from the
    // menu into the run is no new press).
    KeyFrame::KeySet downWhenAsked;
};

// One frame of a run: its time step in whole microseconds, as measured before the game caps
// it, and the keyboard as the rules read it.
struct TapeFrame
{
    std::uint32_t stepMicros = 0;
    KeyFrame keys;
};

// How a recorded run ended.
struct RunEnding
{
    bool died = false; // else the window was closed in the middle of the run
    std::uint32_t floor = 0;
    std::uint32_t kills = 0;
    std::uint32_t frames = 0;
};

// A recorded run, whole in memory: everything needed to play it again exactly.
struct RunTape
{
    RunHeader header;
    std::vector<TapeFrame> frames;
    // Each check with the number of frames played before it was taken.
    std::vector<std::pair<std::uint32_t, RunCheck>> checks;
    // Missing when the recording was cut (a crash, a kill) at the end of a whole frame.
    std::optional<RunEnding> ending;
};

#endif
