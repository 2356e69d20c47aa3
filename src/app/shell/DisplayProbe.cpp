#include "DisplayProbe.h"

#include <cstdlib>

#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

std::string DisplayProbe::displayName()
{
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}

bool DisplayProbe::isReachable()
{
#if defined(__unix__) && !defined(__APPLE__)
    // SFML's windows live on X11 here, so its Xlib is already loaded; borrowing its two
    // functions spares the game a build dependency on the X11 headers.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!xlib)
        return true; // no Xlib of our own to ask with: let SFML try
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(xlib, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(xlib, "XCloseDisplay"));
    bool reachable = true;
    if (openDisplay && closeDisplay)
    {
        void* display = openDisplay(nullptr);
        reachable = display != nullptr;
        if (display)
            closeDisplay(display);
    }
    dlclose(xlib);
    return reachable;
#else
    return true;
#endif
}
