#pragma once
// Map files made by code for the tests: the bytes are laid out here field by
// field, independently of the reader and writer under test.
#include <cstdint>
#include <random>
#include <string>

namespace tamsorix::test {

inline void Put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A version 7 map file with the given counts and random record bytes.
inline std::string MakeMapBytes(int sectors, int walls, int sprites, std::uint32_t seed = 1, std::uint16_t ang = 512) {
  std::mt19937 rng(seed);
  auto random = [&](std::string& s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(rng() & 0xFF);
  };
  std::string s;
  Put32(s, 7);
  Put32(s, 1000 + seed);
  Put32(s, static_cast<std::uint32_t>(-2000));
  Put32(s, 3000);
  Put16(s, ang);
  Put16(s, 0);
  Put16(s, static_cast<std::uint32_t>(sectors));
  random(s, 40u * static_cast<unsigned>(sectors));
  Put16(s, static_cast<std::uint32_t>(walls));
  random(s, 32u * static_cast<unsigned>(walls));
  Put16(s, static_cast<std::uint32_t>(sprites));
  random(s, 44u * static_cast<unsigned>(sprites));
  return s;
}

}  // namespace tamsorix::test
