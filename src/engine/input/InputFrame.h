#ifndef CAVERNWRIGHT_INPUTFRAME_H
#define CAVERNWRIGHT_INPUTFRAME_H

#include "GameActions.h"

#include <bitset>

// The input of one frame of a run as the rules read it: whether the window had the focus, and
// the actions of a run (the first FrameActionCount of GAME_ACTION): for an action read as
// held, whether it is held; for one read as a press (the pause), whether it was pressed anew.
// Together with the frame's time step it is all a frame of a run depends on, so a run is
// recorded and played back as a sequence of them, whatever keys (or other sources) made them.
struct InputFrame
{
    using ActionSet = std::bitset<FrameActionCount>;

    bool focused = true;
    ActionSet actions;

    bool operator==(const InputFrame& other) const
    {
        return focused == other.focused && actions == other.actions;
    }
    bool operator!=(const InputFrame& other) const { return !(*this == other); }
};

#endif
