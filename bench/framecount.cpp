// Counts the frames a program shows, without touching the program: preloaded with
// LD_PRELOAD, it wraps glXSwapBuffers, the call with which every OpenGL frame reaches the X
// window. The counters live in the file named by CW_FRAMECOUNT_FILE (created if missing), so a
// measuring script can read them at any time, also while the program runs:
//   bytes 0-7   number of frames shown so far (unsigned 64-bit, native byte order)
//   bytes 8-15  CLOCK_MONOTONIC time of the first frame, in nanoseconds
//   bytes 16-23 CLOCK_MONOTONIC time of the latest frame, in nanoseconds
//   bytes 24-31 the longest time between two frames so far, in nanoseconds: the worst frame
// With CW_FRAMECOUNT_SETTLE_MS set, the worst frame counts only the frames shown that many
// milliseconds after the first, so that a loop's own start is left out.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace
{

struct Counters
{
    std::uint64_t frames;
    std::uint64_t firstNs;
    std::uint64_t latestNs;
    std::uint64_t longestNs;
};

Counters* mapCounters()
{
    const char* path = std::getenv("CW_FRAMECOUNT_FILE");
    if (!path)
        return nullptr;
    int file = open(path, O_RDWR | O_CREAT, 0644);
    if (file < 0)
        return nullptr;
    if (ftruncate(file, sizeof(Counters)) != 0)
    {
        close(file);
        return nullptr;
    }
    void* memory = mmap(nullptr, sizeof(Counters), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return memory == MAP_FAILED ? nullptr : static_cast<Counters*>(memory);
}

std::uint64_t nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

} // namespace

extern "C" void glXSwapBuffers(void* display, unsigned long drawable)
{
    using Swap = void (*)(void*, unsigned long);
    static Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static Counters* counters = mapCounters();
    static const std::uint64_t settleNs = [] {
        const char* ms = std::getenv("CW_FRAMECOUNT_SETTLE_MS");
        return ms ? std::strtoull(ms, nullptr, 10) * 1000000u : 0u;
    }();
    if (next)
        next(display, drawable);
    if (counters)
    {
        std::uint64_t now = nowNs();
        if (counters->frames == 0)
            counters->firstNs = now;
        else if (now - counters->firstNs >= settleNs && now - counters->latestNs > counters->longestNs)
            counters->longestNs = now - counters->latestNs;
        counters->latestNs = now;
        ++counters->frames;
    }
}
