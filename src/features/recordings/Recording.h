#ifndef CAVERNWRIGHT_RECORDING_H
#define CAVERNWRIGHT_RECORDING_H

#include "HeroClasses.h"
#include "RecordedFrames.h"
#include "StateCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a run depends on besides its frames, and when it was played.
struct RecordingHeader
{
    std::string gameVersion;
    HERO_CLASS heroClass = WARRIOR;
    std::uint32_t seed = 0;
    // When the run began, in whole seconds since 1970-01-01 UTC: it only tells which run a
    // recording is, and nothing of the run reads it.
    std::uint64_t startedAt = 0;
};

// Whether a class's best run's recording can be watched, or why not.
enum class Watchable
{
    NoRecording,  // none is kept
    Yes,
    OtherVersion, // made by another version of the game, or in another format
    Damaged       // not a recording, or spoiled
};

// How a recorded run ended.
struct RecordingEnd
{
    bool died = false; // else the window was closed in the middle of the run
    std::uint32_t floor = 0;
    std::uint32_t kills = 0;
    std::uint32_t frames = 0;
};

// A recorded run, whole in memory: everything needed to play it again exactly.
struct Recording
{
    RecordingHeader header;
    RecordedFrames frames;
    // Each check with the number of frames played before it was taken.
    std::vector<std::pair<std::uint32_t, StateCheck>> checks;
    // Missing when the recording was cut (a crash, a kill) at the end of a whole frame.
    std::optional<RecordingEnd> ending;
};

#endif
