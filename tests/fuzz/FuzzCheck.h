#ifndef CAVERNWRIGHT_FUZZCHECK_H
#define CAVERNWRIGHT_FUZZCHECK_H

#include <cstdio>
#include <cstdlib>

// What a fuzz target checks beyond crashes: a property that must hold for every input. A
// broken one stops the fuzzer with the input kept, as a crash does.
#define FUZZ_CHECK(condition)                                                                \
    do                                                                                       \
    {                                                                                        \
        if (!(condition))                                                                    \
        {                                                                                    \
            std::fprintf(stderr, "%s:%d: the check failed: %s\n", __FILE__, __LINE__,      \
                         #condition);                                                        \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)

#endif
