#pragma once
// The test program replaces the global allocation functions
// (allocation_probe.cpp) so that tests can see what the library allocates:
// the largest single request, and how many requests and bytes since a reset.

#include <cstddef>

struct AllocationTally {
  size_t count = 0;
  size_t bytes = 0;
  size_t largest = 0;
};

// What all threads allocated since the last reset.
AllocationTally allocation_tally();
void reset_allocation_tally();
