#ifndef CAVERNWRIGHT_GAMEPADS_H
#define CAVERNWRIGHT_GAMEPADS_H

#include "GameActions.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;

// What a pad does: one row of the mapping, for the options screen and the manual alike.
struct PadMappingRow
{
    // The pad's control, in the layout SDL names after (A, B, X, Y, Start, Back...).
    const char* control;
    // What it does, in Portuguese, for Language::tr.
    const char* does;
};

// The game controllers, as a source of actions beside the keyboard: SDL's game-controller layer
// alone (no SDL window, drawing or sound), which maps every pad it knows, or the player's own
// mapping in SDL_GAMECONTROLLERCONFIG, to one layout. Pads plugged in are opened at once and
// unplugged ones forgotten; what every pad does is joined. The mapping:
// - the left stick (past a dead zone, in eight sectors) and the d-pad walk, a diagonal as the
//   two keys of its sides give it;
// - the right stick, pushed past a threshold, shoots in its dominant direction;
// - each face button drinks the flask of its colour: A (green) speed, B (red) health,
//   X (blue) defence, Y (yellow) damage, whose flask is orange;
// - Start pauses, Back mutes;
// - in the menu the stick or the d-pad chooses, A starts, Y watches the best run's recording;
//   on the game-over screen A or Start goes back to the menu.
class Gamepads
{
public:
    // A source with no pad, not yet started.
    Gamepads() = default;

    // Closes the pads and SDL's controller layer, if started.
    ~Gamepads();

    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game-controller layer, its signal handlers left to the game; the pads
    // plugged in open at the next poll. When it cannot start, one line on complaints, and the
    // game plays with the keyboard alone. True when started (or already).
    bool start(std::ostream& complaints);

    // Closes every pad and the controller layer.
    void stop();

    // Whether the controller layer runs.
    bool isStarted() const { return m_started; }

    // Reads what the pads did since the last poll: pads plugged in and out, buttons, sticks.
    // Once a frame, before the rules ask.
    void poll();

    // Whether action, one of a run read as held, is held on a pad. RESTART is held only in the
    // frame of a press of A or Start, so that a button held at the hero's death does not leave
    // the game-over screen at once.
    bool isHeld(GAME_ACTION action) const;

    // Whether a pad pressed action at the last poll: the menu's actions and the mute, taken as
    // a key's press is.
    bool wasPressed(GAME_ACTION action) const { return m_pressed[action]; }

    // Whether the pause was pressed on a pad since the game last remembered asking.
    bool pausePressed(bool remember);

    // Whether a pad was unplugged at the last poll.
    bool lostOne() const { return m_lostOne; }

    // Lets go of everything held on every pad: a button or stick direction still held counts
    // only once it is let go of and pressed again; presses not yet taken are dropped.
    void letGo();

    // Whether a pad is plugged in.
    bool isAnyPlugged() const { return !m_pads.empty(); }

    // The names of the pads plugged in, in the order they came.
    std::vector<std::string> names() const;

    // The mapping, as the player reads it.
    static const std::vector<PadMappingRow>& mapping();

    // Dead zone of the left stick, out of 32767.
    static constexpr int WalkDeadZone = 8000;

    // How far the right stick must be pushed to shoot, out of 32767.
    static constexpr int ShootThreshold = 16000;

private:
    using RunActions = std::bitset<FrameActionCount>;

    // One pad plugged in, as its events told it.
    struct Pad
    {
        SDL_GameController* controller = nullptr;
        std::int32_t id = -1;
        std::string name;
        std::array<int, 6> axes{};
        std::uint32_t down = 0;   // buttons held, one bit each
        std::uint32_t tapped = 0; // buttons that went down at this poll
        RunActions last;          // what it did at the last poll
        RunActions spent;         // held through letGo(): wait for a release
    };

    // Opens every pad plugged in and not yet open.
    void openNewPads();

    // Opens the pad at SDL's device index.
    void openDevice(int deviceIndex);

    // Closes the pad of SDL's instance id.
    void close(std::int32_t id);

    // What pad does now, with every control held counted.
    static RunActions actionsOf(const Pad& pad);

    // The walking actions of a stick's position: none inside the dead zone, else those of its
    // sector of eight.
    static void walkWithStick(int x, int y, RunActions& actions);

    // The shot of a stick's position: its dominant direction, past the threshold.
    static void shootWithStick(int x, int y, RunActions& actions);

    bool m_started = false;
    std::vector<Pad> m_pads;
    RunActions m_held;
    std::bitset<GameActionCount> m_pressed;
    bool m_pausePressed = false;
    bool m_lostOne = false;
};

#endif
