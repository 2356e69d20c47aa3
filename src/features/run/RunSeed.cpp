/*
 * Seeds rand() from a fixed, drawn or replayed number; a fixed seed of 0 still counts.
 */
#include "RunSeed.h"

#include <cstdlib>

void RunSeed::fix(std::uint32_t seed)
{
    m_fixed = seed;
}

std::uint32_t RunSeed::startRun()
{
    m_current = m_fixed ? *m_fixed : static_cast<std::uint32_t>(std::rand());
    std::srand(m_current);
    return m_current;
}

void RunSeed::replay(std::uint32_t seed)
{
    m_current = seed;
    std::srand(m_current);
}
