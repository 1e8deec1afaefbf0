/*
 * Seeds std::rand from the clock; calls within one second give the same sequence.
 */
#include "StdRandom.h"

#include <cstdlib>
#include <ctime>

unsigned SeedRandFromTime()
{
    const auto seed = unsigned(std::time(nullptr));
    std::srand(seed);
    return seed;
}
