#pragma once
// Timing for the benchmarks: the best of several rounds, per repetition.
#include <algorithm>
#include <chrono>

namespace tamsorix::bench {

using Clock = std::chrono::steady_clock;

// Seconds one call of f takes: the best round of `rounds`, each `reps` calls.
template <class F>
double Best(int rounds, int reps, F&& f) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    auto start = Clock::now();
    for (int i = 0; i < reps; ++i) f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / reps);
  }
  return best;
}

}  // namespace tamsorix::bench
