#pragma once

// A hash of a text for the tables whose keys come from outside input (the model document's
// ids and names, the selection trees' keys). Its key is drawn once per process, so no input
// can be written to make its keys collide: any two texts share a hash with a chance of a few
// in 2^61.

#include <cstdint>
#include <string_view>

namespace containers {

std::uint64_t seededHash(std::string_view text);

// The prime field of the hash, 2^61 - 1, for hashes made of others (a qualified name's, of
// its names' hashes), and a point of it drawn once per process for them.
namespace field {

constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;

inline std::uint64_t mul(std::uint64_t a, std::uint64_t b) {
  __extension__ typedef unsigned __int128 Wide;
  const Wide product = static_cast<Wide>(a) * b;
  std::uint64_t r = static_cast<std::uint64_t>(product & kPrime) + static_cast<std::uint64_t>(product >> 61);
  r = (r & kPrime) + (r >> 61);
  return r >= kPrime ? r - kPrime : r;
}

inline std::uint64_t add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t r = a + b;
  return r >= kPrime ? r - kPrime : r;
}

// Not the one seededHash takes its pieces at.
std::uint64_t point();

}  // namespace field
}  // namespace containers
