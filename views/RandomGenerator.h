#pragma once
// The run's pseudo-random generator: seeded once at start-up from the
// clock, it draws the test scene's road. A linear congruential generator
// yielding 15-bit non-negative numbers.
#include <cstdint>

namespace tamsorix {

struct RandomGenerator {
  std::uint32_t state = 1;

  void Seed(std::uint32_t seed) { state = seed; }
  int Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
};

}  // namespace tamsorix
