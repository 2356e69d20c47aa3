#include "Gamepads.h"

#include "Language.h"

#include <SDL.h>

#include <algorithm>
#include <ostream>
#include <tuple>

namespace
{
// A button's bit in a pad's buttons.
constexpr std::uint32_t bit(SDL_GameControllerButton button)
{
    return std::uint32_t(1) << button;
}

// Each face button drinks the flask of its colour, as the buttons are painted on the layout
// SDL names its buttons after: A green, B red, X blue, Y yellow, and the flasks are green
// (speed), red (health), blue (defence) and orange (damage). A colour is found at a glance
// where an order of four would have to be learnt.
struct FaceButton
{
    SDL_GameControllerButton button;
    GAME_ACTION drink;
};
constexpr FaceButton FaceButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, DRINK_SPEED},
    {SDL_CONTROLLER_BUTTON_B, DRINK_HEALTH},
    {SDL_CONTROLLER_BUTTON_X, DRINK_DEFENSE},
    {SDL_CONTROLLER_BUTTON_Y, DRINK_DAMAGE},
};

// The d-pad's buttons and the walk of each.
struct PadDirection
{
    SDL_GameControllerButton button;
    GAME_ACTION walk;
};
constexpr PadDirection DPad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, WALK_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, WALK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, WALK_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, WALK_RIGHT},
};

// sin(22.5 degrees) squared: a stick's side counts when it holds more of the push than this,
// which cuts the circle into eight sectors of 45 degrees.
constexpr double SectorEdgeSquared = 0.14644660940672624;

std::int64_t squared(int value)
{
    return static_cast<std::int64_t>(value) * value;
}
} // namespace

Gamepads::~Gamepads()
{
    stop();
}

bool Gamepads::start(std::ostream& complaints)
{
    if (m_started)
        return true;
    // The game's own Ctrl+C and window stay the game's: SDL catches no signal, and a pad is read
    // whatever SDL thinks of a window it did not make.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        complaints << "cavernwright: no game controllers (" << SDL_GetError()
                   << "); playing with the keyboard alone" << std::endl;
        return false;
    }
    m_started = true;
    return true;
}

void Gamepads::stop()
{
    if (!m_started)
        return;
    for (Pad& pad : m_pads)
        SDL_GameControllerClose(pad.controller);
    m_pads.clear();
    m_held.reset();
    m_pressed.reset();
    m_pausePressed = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_started = false;
}

void Gamepads::poll()
{
    m_pressed.reset();
    m_lostOne = false;
    if (!m_started)
        return;
    for (Pad& pad : m_pads)
        pad.tapped = 0;

    auto padOf = [this](SDL_JoystickID id)
    {
        auto pad = std::find_if(m_pads.begin(), m_pads.end(),
                                [&](const Pad& each) { return each.id == id; });
        return pad == m_pads.end() ? nullptr : &*pad;
    };
    // One pump a frame: SDL_PollEvent would pump again for every event it hands out.
    SDL_PumpEvents();
    std::array<SDL_Event, 16> events;
    int count = 0;
    while ((count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT,
                                   SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < count; ++i)
        {
            const SDL_Event& event = events[i];
            Pad* pad = nullptr;
            switch (event.type)
            {
            case SDL_CONTROLLERDEVICEADDED:
                openNewPads();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                close(event.cdevice.which);
                // A pad plugged in as another was unplugged may have lost its own event to the
                // renumbering of the devices.
                openNewPads();
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if ((pad = padOf(event.cbutton.which)))
                {
                    pad->down |= std::uint32_t(1) << event.cbutton.button;
                    pad->tapped |= std::uint32_t(1) << event.cbutton.button;
                }
                break;
            case SDL_CONTROLLERBUTTONUP:
                if ((pad = padOf(event.cbutton.which)))
                    pad->down &= ~(std::uint32_t(1) << event.cbutton.button);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if ((pad = padOf(event.caxis.which)) && event.caxis.axis < pad->axes.size())
                    pad->axes[event.caxis.axis] = event.caxis.value;
                break;
            default:
                break;
            }
        }

    m_held.reset();
    for (Pad& pad : m_pads)
    {
        RunActions now = actionsOf(pad);
        RunActions anew = now & ~pad.last;
        pad.last = now;
        pad.spent &= now;
        m_held |= now & ~pad.spent;
        // The menu's choice follows a new push of the stick or the d-pad, as a key's press.
        m_pressed[MENU_PREVIOUS] = m_pressed[MENU_PREVIOUS] || anew[WALK_LEFT];
        m_pressed[MENU_NEXT] = m_pressed[MENU_NEXT] || anew[WALK_RIGHT];
        m_pressed[MENU_START] =
            m_pressed[MENU_START] || (pad.tapped & bit(SDL_CONTROLLER_BUTTON_A));
        m_pressed[WATCH_BEST_RUN] =
            m_pressed[WATCH_BEST_RUN] || (pad.tapped & bit(SDL_CONTROLLER_BUTTON_Y));
        m_pressed[MUTE] = m_pressed[MUTE] || (pad.tapped & bit(SDL_CONTROLLER_BUTTON_BACK));
        m_pausePressed = m_pausePressed || (pad.tapped & bit(SDL_CONTROLLER_BUTTON_START));
    }
}

bool Gamepads::isHeld(GAME_ACTION action) const
{
    return action < FrameActionCount && m_held[action];
}

bool Gamepads::pausePressed(bool remember)
{
    bool pressed = m_pausePressed;
    if (remember)
        m_pausePressed = false;
    return pressed;
}

void Gamepads::letGo()
{
    for (Pad& pad : m_pads)
        pad.spent = pad.last;
    m_held.reset();
    m_pressed.reset();
    m_pausePressed = false;
}

std::vector<std::string> Gamepads::names() const
{
    std::vector<std::string> names;
    for (const Pad& pad : m_pads)
        names.push_back(pad.name);
    return names;
}

const std::vector<PadMappingRow>& Gamepads::mapping()
{
    static const std::vector<PadMappingRow> rows = {
        {Language::trLater("Analógico esquerdo, direcional"),
         Language::trLater("Andar; escolher a classe")},
        {Language::trLater("Analógico direito"), Language::trLater("Atirar")},
        {"A", Language::trLater("Poção verde (velocidade); começar")},
        {"B", Language::trLater("Poção vermelha (vida)")},
        {"X", Language::trLater("Poção azul (defesa)")},
        {"Y", Language::trLater("Poção laranja (dano); ver o recorde")},
        {"Start", Language::trLater("Pausar; voltar ao menu")},
        {"Back", Language::trLater("Desligar ou ligar o som")},
    };
    return rows;
}

void Gamepads::openNewPads()
{
    static_assert(SDL_CONTROLLER_BUTTON_MAX <= 32, "a pad's buttons fit its bits");
    static_assert(std::tuple_size<decltype(Pad::axes)>::value == SDL_CONTROLLER_AXIS_MAX,
                  "a pad keeps every axis");
    // A device's index is only good until the next one comes or goes, and the event that
    // names it may be read after that: every controller not yet open is opened.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
    {
        const std::int32_t id = SDL_JoystickGetDeviceInstanceID(index);
        const bool known =
            std::any_of(m_pads.begin(), m_pads.end(), [&](const Pad& pad) { return pad.id == id; });
        if (!known && SDL_IsGameController(index))
            openDevice(index);
    }
}

void Gamepads::openDevice(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    // The name the pad gives itself: the layout's name is the same for every pad it maps.
    const char* name = SDL_JoystickName(SDL_GameControllerGetJoystick(controller));
    pad.name = name ? name : "?";
    // What is held as it comes is held; its events tell only of changes.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        if (SDL_GameControllerGetButton(controller, SDL_GameControllerButton(button)))
            pad.down |= std::uint32_t(1) << button;
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
        pad.axes[axis] = SDL_GameControllerGetAxis(controller, SDL_GameControllerAxis(axis));
    m_pads.push_back(pad);
}

void Gamepads::close(std::int32_t id)
{
    auto pad =
        std::find_if(m_pads.begin(), m_pads.end(), [&](const Pad& each) { return each.id == id; });
    if (pad == m_pads.end())
        return;
    SDL_GameControllerClose(pad->controller);
    m_pads.erase(pad);
    m_lostOne = true;
}

Gamepads::RunActions Gamepads::actionsOf(const Pad& pad)
{
    RunActions actions;
    const std::uint32_t held = pad.down | pad.tapped;
    walkWithStick(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY],
                  actions);
    for (const PadDirection& direction : DPad)
        if (held & bit(direction.button))
            actions[direction.walk] = true;
    shootWithStick(pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], pad.axes[SDL_CONTROLLER_AXIS_RIGHTY],
                   actions);
    for (const FaceButton& face : FaceButtons)
        if (held & bit(face.button))
            actions[face.drink] = true;
    actions[RESTART] =
        pad.tapped & (bit(SDL_CONTROLLER_BUTTON_A) | bit(SDL_CONTROLLER_BUTTON_START));
    return actions;
}

void Gamepads::walkWithStick(int x, int y, RunActions& actions)
{
    const std::int64_t push = squared(x) + squared(y);
    if (push <= squared(WalkDeadZone))
        return;
    const double edge = SectorEdgeSquared * static_cast<double>(push);
    if (static_cast<double>(squared(x)) > edge)
        actions[x < 0 ? WALK_LEFT : WALK_RIGHT] = true;
    if (static_cast<double>(squared(y)) > edge)
        actions[y < 0 ? WALK_UP : WALK_DOWN] = true;
}

void Gamepads::shootWithStick(int x, int y, RunActions& actions)
{
    if (squared(x) + squared(y) <= squared(ShootThreshold))
        return;
    if (squared(x) > squared(y))
        actions[x < 0 ? SHOOT_LEFT : SHOOT_RIGHT] = true;
    else
        actions[y < 0 ? SHOOT_UP : SHOOT_DOWN] = true;
}
