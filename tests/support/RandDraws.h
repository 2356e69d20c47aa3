#ifndef CAVERNWRIGHT_RANDDRAWS_H
#define CAVERNWRIGHT_RANDDRAWS_H

#include <cstdlib>
#include <vector>

// The values rand() gives after srand(seed), the first one first: what a test compares the
// draws of a floor, a tint or a room with.
inline std::vector<int> draws(unsigned seed, int count)
{
    std::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(std::rand());
    return values;
}

#endif
