#ifndef CAVERNWRIGHT_VIRTUALPAD_H
#define CAVERNWRIGHT_VIRTUALPAD_H

#include "Input.h"

#include <SDL.h>

#include <iostream>
#include <string>

// A pad that lives only in the test's process: SDL's virtual game controller, with every
// button and axis of the standard layout, plugged in when made and unplugged when gone. What
// the test sets reaches the game at its next Input::beginFrame(), as a real pad's events do.
class VirtualPad
{
public:
    // The vendor and product of every test pad (pid.codes' test numbers): the pads of the
    // machine running the tests are ignored, so that a pad on a developer's desk changes
    // nothing.
    static constexpr int Vendor = 0x1209;
    static constexpr int Product = 0x0001;

    // Starts the game's pads (once a process) seeing the test pads alone; false when SDL's
    // controller layer cannot start.
    static bool startPads()
    {
        SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x1209/0x0001");
        Input::startPads(std::cerr);
        return Input::pads().isStarted();
    }

    explicit VirtualPad(const std::string& name = "Test pad") : m_name(name)
    {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = Vendor;
        desc.product_id = Product;
        desc.name = m_name.c_str();
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        m_joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!m_joystick)
            std::cerr << "no virtual pad: " << SDL_GetError() << std::endl;
        m_id = m_joystick ? SDL_JoystickInstanceID(m_joystick) : -1;
    }

    // Whether the pad is plugged in.
    bool isPlugged() const { return m_joystick != nullptr; }

    ~VirtualPad() { unplug(); }

    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Moves an axis to value (-32768 to 32767).
    void axis(SDL_GameControllerAxis which, int value)
    {
        if (m_joystick)
            SDL_JoystickSetVirtualAxis(m_joystick, which, static_cast<Sint16>(value));
    }

    // Puts a stick at (x, y): the left or the right one.
    void stick(bool left, int x, int y)
    {
        axis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, x);
        axis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, y);
    }

    // Holds a button down or lets it go.
    void button(SDL_GameControllerButton which, bool down)
    {
        if (m_joystick)
            SDL_JoystickSetVirtualButton(m_joystick, which, down ? 1 : 0);
    }

    // Unplugs the pad (at once; the game hears of it at its next poll).
    void unplug()
    {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == m_id)
                SDL_JoystickDetachVirtual(index);
    }

private:
    std::string m_name;
    SDL_Joystick* m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
};

#endif
