#ifndef CAVERNWRIGHT_HELDACTIONS_H
#define CAVERNWRIGHT_HELDACTIONS_H

#include "GameActions.h"
#include "Input.h"

#include <set>

// The actions of a run read as held that count now, as the rules would read them.
inline std::set<GAME_ACTION> heldActions()
{
    std::set<GAME_ACTION> actions;
    for (int action = 0; action < FrameActionCount; ++action)
        if (GameActions[action].reading == HELD && Input::isHeld(GAME_ACTION(action)))
            actions.insert(GAME_ACTION(action));
    return actions;
}

#endif
