#pragma once

// Seeds the standard library's generator (std::rand) with the current time
// in seconds, as a program does once at start, and returns the seed.
unsigned SeedRandFromTime();
