#include "WindowName.h"

#include <algorithm>
#include <string>

#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

void WindowName::writeOlderName(sf::Window& window, const sf::String& title)
{
#if defined(__unix__) && !defined(__APPLE__)
    // SFML keeps its requests until its connection is next flushed: a question to the display
    // (where the window lies) sends them, its own name first, so that a whole one comes after.
    window.getPosition();
    if (std::all_of(title.begin(), title.end(), [](sf::Uint32 letter) { return letter < 0x80; }))
        return;
    const auto utf8 = title.toUtf8();
    const std::string name(utf8.begin(), utf8.end());
    // SFML's windows live on X11 here, so its Xlib is already loaded; borrowing three of its
    // functions spares the game a build dependency on the X11 headers, as DisplayProbe does.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!xlib)
        return;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using SetProperties =
        void (*)(void*, unsigned long, const char*, const char*, char**, int, void*, void*, void*);
    auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(xlib, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(xlib, "XCloseDisplay"));
    auto setProperties = reinterpret_cast<SetProperties>(dlsym(xlib, "Xutf8SetWMProperties"));
    if (openDisplay && closeDisplay && setProperties)
    {
        // A connection of its own, closed (and so flushed) at once: the window belongs to the
        // display, not to SFML's connection.
        if (void* display = openDisplay(nullptr))
        {
            setProperties(display, static_cast<unsigned long>(window.getSystemHandle()),
                          name.c_str(), name.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
            closeDisplay(display);
        }
    }
    dlclose(xlib);
#else
    static_cast<void>(window);
    static_cast<void>(title);
#endif
}
