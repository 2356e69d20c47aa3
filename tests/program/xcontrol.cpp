// Small X11 helper for the tests and measurements of the real program under a virtual display.
//
//   xcontrol close <window>             asks the window to close, as its close button does
//   xcontrol pixel <window> <x> <y>     prints the colour of one pixel of the window as rrggbb
//   xcontrol decoy <title>              opens a small window and keeps it until killed
//   xcontrol startup <ms> <rrggbb> <x> <y> <title> <program> [args...]
//                                       starts the program, prints the milliseconds until its
//                                       window titled <title> shows the colour at (x, y), then
//                                       closes that window and waits for the program to end
//
// <window> is a decimal or 0x-prefixed id, as xdotool prints it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{

int usage()
{
    std::fprintf(stderr, "usage: xcontrol close <window> | pixel <window> <x> <y> | decoy <title> |"
                         " startup <ms> <rrggbb> <x> <y> <title> <program> [args...]\n");
    return 2;
}

Display* openDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::fprintf(stderr, "xcontrol: cannot open the display\n");
    return display;
}

// Errors about windows that vanish while we look at them are expected, not fatal.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The colour of one pixel as 0xrrggbb, or -1 if it cannot be read (window gone or unmapped).
long readPixel(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    XColor colour;
    colour.pixel = pixel;
    XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
    return ((colour.red >> 8) << 16) | ((colour.green >> 8) << 8) | (colour.blue >> 8);
}

// The first mapped top-level window with exactly this title, or 0.
Window findWindow(Display* display, const char* title)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name)
        {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

void sendClose(Display* display, Window window)
{
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.window = window;
    message.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.format = 32;
    message.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
    XSync(display, False);
}

int closeWindow(Window window)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    sendClose(display, window);
    XCloseDisplay(display);
    return 0;
}

int printPixel(Window window, int x, int y)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    XSetErrorHandler(ignoreErrors);
    long colour = readPixel(display, window, x, y);
    XCloseDisplay(display);
    if (colour < 0)
        return 1;
    std::printf("%06lx\n", colour);
    return 0;
}

int decoy(const char* title)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    int screen = DefaultScreen(display);
    // In the bottom right corner of the screen, clear of a centred game window.
    const int width = 80, height = 30;
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen),
                                        DisplayWidth(display, screen) - width,
                                        DisplayHeight(display, screen) - height, width, height, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, title);
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | FocusChangeMask);
    XMapWindow(display, window);
    XSync(display, False);
    for (;;)
    {
        XEvent event;
        XNextEvent(display, &event);
    }
}

int startup(int timeoutMs, long colour, int x, int y, const char* title, char** command)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    XSetErrorHandler(ignoreErrors);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0)
    {
        execvp(command[0], command);
        std::perror("xcontrol: exec");
        _exit(127);
    }
    if (child < 0)
        return 1;
    long shown = -1;
    Window window = 0;
    for (;;)
    {
        auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        if (elapsed.count() > timeoutMs * 1000L)
            break;
        window = findWindow(display, title);
        if (window && readPixel(display, window, x, y) == colour)
        {
            shown = elapsed.count();
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
        {
            std::fprintf(stderr, "xcontrol: the program ended before showing its window\n");
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (shown < 0)
    {
        std::fprintf(stderr, "xcontrol: no such window within %d ms\n", timeoutMs);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        XCloseDisplay(display);
        return 1;
    }
    std::printf("%ld.%03ld\n", shown / 1000, shown % 1000);
    std::fflush(stdout);

    sendClose(display, window);
    XCloseDisplay(display);
    for (int waited = 0; waited < 500; ++waited)
    {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::fprintf(stderr, "xcontrol: the program did not end after its window was closed\n");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    std::string verb = argv[1];
    if (verb == "close" && argc == 3)
        return closeWindow(std::strtoul(argv[2], nullptr, 0));
    if (verb == "pixel" && argc == 5)
        return printPixel(std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]),
                          std::atoi(argv[4]));
    if (verb == "decoy" && argc == 3)
        return decoy(argv[2]);
    if (verb == "startup" && argc >= 8)
        return startup(std::atoi(argv[2]), std::strtol(argv[3], nullptr, 16), std::atoi(argv[4]),
                       std::atoi(argv[5]), argv[6], argv + 7);
    return usage();
}
