// Small helper for the tests and measurements of the real program under a virtual display: it
// drives and reads the game's window through X11, and reads the screenshots and pictures the
// tests compare (Screenshot, tests/support/).
//
// The window:
//   xcontrol close <window>             asks the window to close, as its close button does
//   xcontrol pixel <window> <x> <y>     prints the colour of one pixel of the window as rrggbb
//   xcontrol decoy <title>              opens a small window and keeps it until killed
//   xcontrol key-repeat on|off          turns the display's repeat of held keys on or off, for
//                                       every window on it
//   xcontrol send-key <window> press|release <key>
//                                       sends the window a press or a release of the key (a
//                                       keysym name such as d) as the display would, whatever
//                                       the key's real state
//   xcontrol send-keys <window> [<pid>] the same for each line "press|release <key>" of
//                                       standard input, answering each with a line
//                                       "ok <seconds since 1970>" once the display has it;
//                                       with a process id, each event is sent while that
//                                       process stands stopped (SIGSTOP), between two of its
//                                       frames where it can, and the moment is the one at
//                                       which it goes on (SIGCONT), followed by between-frames
//                                       or in-frame
//   xcontrol window-icon <window> <out.png>
//                                       writes the window's icon property as a picture
//   xcontrol startup <ms> <rrggbb> <x> <y> <title> <program> [args...]
//                                       starts the program, prints the milliseconds until its
//                                       window titled <title> shows the colour at (x, y), then
//                                       closes that window and waits for the program to end
//
// Pictures (each prints one number):
//   xcontrol differing-pixels <a.png> <b.png> [<region>]
//                                       pixels that differ between two pictures
//   xcontrol differing-text <a.png> <b.png> [<region>]
//                                       pixels that are white in one picture only
//   xcontrol differing-from-picture <screenshot.png> <picture.png> <rrggbb> <region>
//                                       pixels of the screenshot's region that differ from the
//                                       picture drawn over the background colour
//   xcontrol differing-from-filled <screenshot.png> <world.png> <enlargement> <region>
//                                       pixels of the screenshot's region that differ from the
//                                       world picture enlarged by the whole number with
//                                       nearest texels, then reduced to the region with
//                                       linear filtering (the full screen filled)
//   xcontrol mean-brightness <picture.png> [<region>] [without <region>]
//                                       mean brightness in thousandths, 0 black to 1000 white
//   xcontrol things-in-band <picture.png> <region> <rrggbb>
//                                       separate things drawn in the band over the background
//   xcontrol picture-size <picture.png> prints the picture's size as WxH
//
// <window> is a decimal or 0x-prefixed id, as xdotool prints it; a <region> is WxH+X+Y and
// lies wholly inside the picture; without one, the whole picture is meant. A picture that
// cannot be read, pictures of different sizes or a region outside are errors: a message on
// standard error and status 1.

#include "Screenshot.h"

#include <SFML/Graphics/Image.hpp>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

int usage()
{
    std::fprintf(stderr,
                 "usage: xcontrol close <window> | pixel <window> <x> <y> | decoy <title> |\n"
                 "         key-repeat on|off | send-key <window> press|release <key> |\n"
                 "         send-keys <window> [<pid>] |\n"
                 "         window-icon <window> <out.png> |\n"
                 "         startup <ms> <rrggbb> <x> <y> <title> <program> [args...] |\n"
                 "         differing-pixels <a.png> <b.png> [<region>] |\n"
                 "         differing-text <a.png> <b.png> [<region>] |\n"
                 "         differing-from-picture <screenshot.png> <picture.png> <rrggbb> <region> |\n"
                 "         differing-from-filled <screenshot.png> <world.png> <enlargement> <region> |\n"
                 "         mean-brightness <picture.png> [<region>] [without <region>] |\n"
                 "         things-in-band <picture.png> <region> <rrggbb> |\n"
                 "         picture-size <picture.png>\n"
                 "       <region> is WxH+X+Y\n");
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

int setKeyRepeat(bool on)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    if (on)
        XAutoRepeatOn(display);
    else
        XAutoRepeatOff(display);
    XCloseDisplay(display);
    return 0;
}

// Sends the window a key event of its own, as the display sends a key's press or release,
// whatever the key's real state; 0 if the key is not on the display.
bool sendKeyEvent(Display* display, Window window, bool press, const char* key)
{
    KeySym symbol = XStringToKeysym(key);
    KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0)
    {
        std::fprintf(stderr, "xcontrol: no key %s on the display\n", key);
        return false;
    }
    XEvent event{};
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = code;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return true;
}

int sendKey(Window window, bool press, const char* key)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    bool sent = sendKeyEvent(display, window, press, key);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}

// Seconds since 1970, as the shell's EPOCHREALTIME counts them.
double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Whether the process's main thread, the one that reads the game's keys, stands stopped.
bool mainThreadStopped(pid_t pid)
{
    std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!file)
        return false;
    // "<pid> (<name>) <state> ...": the name may hold spaces and brackets, so the state is
    // read after the last ')'.
    char text[512] = {};
    std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    const char* end = std::strrchr(text, ')');
    return end && end + 2 < text + length && (end[2] == 'T' || end[2] == 't');
}

// Stops the process and waits, at most a second, until its main thread has stopped.
bool stopProcess(pid_t pid)
{
    if (kill(pid, SIGSTOP) != 0)
        return false;
    for (int tries = 0; tries < 10000; ++tries)
    {
        if (mainThreadStopped(pid))
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

// The system call that the process's main thread is in, or -1 while it runs.
long mainThreadCall(pid_t pid)
{
    std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/syscall").c_str(), "r");
    if (!file)
        return -1;
    long call = -1;
    if (std::fscanf(file, "%ld", &call) != 1)
        call = -1;
    std::fclose(file);
    return call;
}

// Stops the process between two frames where it can: with its main thread asleep in the frame
// limiter (clock_nanosleep), it goes on with that sleep, if any is left, then takes the key
// first thing in its next frame, rather than after the rest of a frame that a busy machine may
// stretch. A game that does not rest within a fifth of a second (its frames longer than the
// limit) is stopped wherever it is. Leaves in betweenFrames where it was stopped.
bool stopBetweenFrames(pid_t pid, bool& betweenFrames)
{
    betweenFrames = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (mainThreadCall(pid) == SYS_clock_nanosleep)
        {
            if (!stopProcess(pid))
                return false;
            if (mainThreadCall(pid) == SYS_clock_nanosleep)
            {
                betweenFrames = true;
                return true;
            }
            // It woke before it stopped: a frame has begun.
            kill(pid, SIGCONT);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return stopProcess(pid);
}

// Sends the key events read from standard input, "press <key>" or "release <key>" a line, each
// answered with "ok <moment>" (or "error") once the display has it: a test that keeps this
// running sends a key in a moment, without starting a program for it, and knows when.
//
// Given the game's process (held > 0), each event is sent while the game stands stopped, so
// that the game takes it in its first frame after the moment answered, however long the
// display took to deliver it; the answer then says where the game stood, "between-frames" or
// "in-frame" (see stopBetweenFrames). The stop lasts no more than the display's answer: a
// stopped game stops its sound writer too, which has to catch up once the game goes on, and a
// sound that the game starts meanwhile lands early in the recording by as much as the writer
// had left.
// Stopping and going on here, rather than in the test's shell, keeps the stop free of the
// shell's and this program's turns to run on a busy machine.
int sendKeysFromInput(Window window, pid_t held)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    char line[128];
    while (std::fgets(line, sizeof line, stdin))
    {
        char what[16], key[64];
        bool valid = std::sscanf(line, "%15s %63s", what, key) == 2 &&
                     (std::strcmp(what, "press") == 0 || std::strcmp(what, "release") == 0);
        bool betweenFrames = false;
        bool stopped = valid && held > 0 && stopBetweenFrames(held, betweenFrames);
        bool sent = valid && (held <= 0 || stopped) &&
                    sendKeyEvent(display, window, std::strcmp(what, "press") == 0, key);
        double moment = secondsNow();
        // Also after a stop that did not show in time: the game never stays stopped from here.
        if (valid && held > 0 && kill(held, SIGCONT) != 0)
            sent = false;
        if (sent && held > 0)
            std::printf("ok %.6f %s\n", moment, betweenFrames ? "between-frames" : "in-frame");
        else if (sent)
            std::printf("ok %.6f\n", moment);
        else
            std::printf("error\n");
        std::fflush(stdout);
    }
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

// The window's icon as the window manager reads it: _NET_WM_ICON holds the width, the height
// and then one ARGB cardinal per pixel, row by row. The first icon it holds is written.
int writeWindowIcon(Window window, const char* path)
{
    Display* display = openDisplay();
    if (!display)
        return 1;
    XSetErrorHandler(ignoreErrors);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int read = XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                                  1L << 24, False, XA_CARDINAL, &type, &format, &count, &after,
                                  &data);
    // Xlib hands 32-bit cardinals over as longs.
    std::vector<unsigned long> cardinals;
    if (read == Success && data && format == 32)
        cardinals.assign(reinterpret_cast<unsigned long*>(data),
                         reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    XCloseDisplay(display);
    if (cardinals.size() < 2)
    {
        std::fprintf(stderr, "xcontrol: the window has no icon\n");
        return 1;
    }
    unsigned long width = cardinals[0] & 0xffffffff, height = cardinals[1] & 0xffffffff;
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        cardinals.size() - 2 < width * height)
    {
        std::fprintf(stderr, "xcontrol: the window's icon property is cut short\n");
        return 1;
    }
    sf::Image icon;
    icon.create(width, height);
    for (unsigned long y = 0; y < height; ++y)
        for (unsigned long x = 0; x < width; ++x)
        {
            unsigned long argb = cardinals[2 + y * width + x];
            icon.setPixel(x, y, sf::Color((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff,
                                          (argb >> 24) & 0xff));
        }
    if (!icon.saveToFile(path))
    {
        std::fprintf(stderr, "xcontrol: cannot write %s\n", path);
        return 1;
    }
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

// The region named by an optional argument, or else the whole picture.
sf::IntRect regionOr(const Screenshot& picture, int argc, char** argv, int index)
{
    return index < argc ? Screenshot::parseRegion(argv[index]) : picture.whole();
}

// mean-brightness <picture.png> [<region>] [without <region>]
int printMeanBrightness(int argc, char** argv)
{
    Screenshot picture = Screenshot::load(argv[2]);
    sf::IntRect region = picture.whole(), leftOut;
    int next = 3;
    if (next < argc && std::strcmp(argv[next], "without") != 0)
        region = Screenshot::parseRegion(argv[next++]);
    if (next < argc)
    {
        if (std::strcmp(argv[next], "without") != 0 || next + 2 != argc)
            return usage();
        leftOut = Screenshot::parseRegion(argv[next + 1]);
    }
    std::printf("%u\n", picture.meanBrightness(region, leftOut));
    return 0;
}

// The subcommands that read pictures; -1 if the arguments name none of them.
int analysePictures(int argc, char** argv)
{
    std::string verb = argv[1];
    if ((verb == "differing-pixels" || verb == "differing-text") && (argc == 4 || argc == 5))
    {
        Screenshot a = Screenshot::load(argv[2]), b = Screenshot::load(argv[3]);
        sf::IntRect region = regionOr(a, argc, argv, 4);
        std::printf("%u\n", verb == "differing-pixels" ? a.differingPixels(b, region)
                                                       : a.differingText(b, region));
        return 0;
    }
    if (verb == "differing-from-picture" && argc == 6)
    {
        Screenshot screenshot = Screenshot::load(argv[2]), picture = Screenshot::load(argv[3]);
        std::printf("%u\n", screenshot.differingFromPicture(picture,
                                                            Screenshot::parseColour(argv[4]),
                                                            Screenshot::parseRegion(argv[5])));
        return 0;
    }
    if (verb == "differing-from-filled" && argc == 6)
    {
        Screenshot screenshot = Screenshot::load(argv[2]), world = Screenshot::load(argv[3]);
        const int enlargement = std::atoi(argv[4]);
        if (enlargement < 1 || enlargement > 64)
            throw std::runtime_error(std::string("\"") + argv[4] + "\" is no enlargement");
        std::printf("%u\n",
                    screenshot.differingFromFilled(world, static_cast<unsigned>(enlargement),
                                                   Screenshot::parseRegion(argv[5])));
        return 0;
    }
    if (verb == "mean-brightness" && argc >= 3 && argc <= 6)
        return printMeanBrightness(argc, argv);
    if (verb == "things-in-band" && argc == 5)
    {
        Screenshot picture = Screenshot::load(argv[2]);
        std::printf("%u\n", picture.thingsInBand(Screenshot::parseRegion(argv[3]),
                                                 Screenshot::parseColour(argv[4])));
        return 0;
    }
    if (verb == "picture-size" && argc == 3)
    {
        std::printf("%s\n", Screenshot::load(argv[2]).sizeText().c_str());
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    try
    {
        int status = analysePictures(argc, argv);
        if (status >= 0)
            return status;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "xcontrol: %s\n", error.what());
        return 1;
    }
    std::string verb = argv[1];
    if (verb == "window-icon" && argc == 4)
        return writeWindowIcon(std::strtoul(argv[2], nullptr, 0), argv[3]);
    if (verb == "close" && argc == 3)
        return closeWindow(std::strtoul(argv[2], nullptr, 0));
    if (verb == "pixel" && argc == 5)
        return printPixel(std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]),
                          std::atoi(argv[4]));
    if (verb == "decoy" && argc == 3)
        return decoy(argv[2]);
    if (verb == "key-repeat" && argc == 3 && (std::strcmp(argv[2], "on") == 0 ||
                                               std::strcmp(argv[2], "off") == 0))
        return setKeyRepeat(std::strcmp(argv[2], "on") == 0);
    if (verb == "send-key" && argc == 5 &&
        (std::strcmp(argv[3], "press") == 0 || std::strcmp(argv[3], "release") == 0))
        return sendKey(std::strtoul(argv[2], nullptr, 0), std::strcmp(argv[3], "press") == 0,
                       argv[4]);
    if (verb == "send-keys" && (argc == 3 || argc == 4))
        return sendKeysFromInput(std::strtoul(argv[2], nullptr, 0),
                                 argc == 4 ? std::atoi(argv[3]) : 0);
    if (verb == "startup" && argc >= 8)
        return startup(std::atoi(argv[2]), std::strtol(argv[3], nullptr, 16), std::atoi(argv[4]),
                       std::atoi(argv[5]), argv[6], argv + 7);
    return usage();
}
