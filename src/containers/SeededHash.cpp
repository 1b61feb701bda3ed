#include "containers/SeededHash.h"

#include <bit>
#include <cstring>
#include <random>

namespace containers {
namespace {

static_assert(std::endian::native == std::endian::little, "pieces are read as little-endian words");

std::uint64_t drawn() {
  std::random_device random;
  const std::uint64_t value = (std::uint64_t{random()} << 32) ^ random();
  return value % (field::kPrime - 1024) + 512;
}

// Where the text's polynomial is taken.
std::uint64_t textPoint() {
  static const std::uint64_t value = drawn();
  return value;
}

}  // namespace

std::uint64_t field::point() {
  static const std::uint64_t value = drawn();
  return value;
}

// A polynomial over 7-byte pieces of the text, modulo the field's prime, at a drawn point.
std::uint64_t seededHash(std::string_view text) {
  const std::uint64_t x = textPoint();
  const char* p = text.data();
  std::size_t left = text.size();
  std::uint64_t h = left + 1;
  // Whole pieces read eight bytes at a time while eight are there; the last one bytewise.
  for (; left >= 8; p += 7, left -= 7) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = field::mul(h, x) + (word & 0x00ffffffffffffffull);  // < 2^56, so the sum stays below 2^62
  }
  if (left > 0) {
    std::uint64_t piece = 0;
    for (std::size_t i = 0; i < left; ++i)
      piece |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    h = field::mul(h, x) + piece;
  }
  // Spread over every bit, the low ones included, which pick a table's slot.
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 32);
}

}  // namespace containers
