#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "HeapRecord.h"
#include "containers/Arena.h"

namespace {

using containers::Arena;
using testsupport::atLeast;
using testsupport::heapTakenBy;

constexpr std::size_t kBlock = 64 * 1024;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

template <std::size_t Size, std::size_t Alignment>
struct alignas(Alignment) Piece {
  unsigned char bytes[Size];
};

// Made as T() makes it: zero (its padding aside, which holds whatever the heap gave).
template <class T>
bool isZero(const T& object) {
  if constexpr (std::is_scalar_v<T>) {
    return object == T();
  } else {
    for (unsigned char byte : object.bytes)
      if (byte != 0) return false;
    return true;
  }
}

// One of T after a byte, so that the arena's cursor is never aligned by chance; the object
// is checked for its alignment and its value.
template <class T>
void expectAligned(Arena& arena, const char* name) {
  SCOPED_TRACE(name);
  arena.create<char>();
  const T* object = arena.create<T>();
  EXPECT_EQ(address(object) % alignof(T), 0u);
  EXPECT_TRUE(isZero(*object));
}

TEST(ArenaTest, EveryObjectIsAlignedForItsType) {
  Arena arena;
  expectAligned<char>(arena, "char");
  expectAligned<short>(arena, "short");
  expectAligned<int>(arena, "int");
  expectAligned<double>(arena, "double");
  expectAligned<long double>(arena, "long double");
  expectAligned<void*>(arena, "a pointer");
  expectAligned<Piece<3, 16>>(arena, "16-aligned");
  expectAligned<Piece<40, 64>>(arena, "64-aligned");
  expectAligned<Piece<100, 4096>>(arena, "4096-aligned");
  // Larger than a quarter block, so in a block of their own.
  expectAligned<Piece<20000, 8>>(arena, "a large piece");
  expectAligned<Piece<20000, 64>>(arena, "a large 64-aligned piece");
  expectAligned<Piece<20000, 4096>>(arena, "a large 4096-aligned piece");
}

TEST(ArenaTest, EveryPieceIsAlignedAsAskedUpToABlocksWorth) {
  Arena arena;
  for (std::size_t alignment = 1; alignment <= kBlock; alignment *= 2)
    for (std::size_t size : {std::size_t{1}, std::size_t{24}, kBlock / 4, kBlock / 4 + 1}) {
      SCOPED_TRACE("alignment " + std::to_string(alignment) + ", size " + std::to_string(size));
      arena.allocate(1, 1);
      void* piece = arena.allocate(size, alignment);
      EXPECT_EQ(address(piece) % alignment, 0u);
      std::memset(piece, 0xab, size);  // all of it is the piece's: the sanitizers would tell
    }
}

// Pieces of many sizes and alignments, each filled with its own byte: none overlaps another
// or reaches past its block, whichever block it falls in.
TEST(ArenaTest, PiecesNeverOverlapNorCrossABlocksEnd) {
  Arena arena;
  struct Taken {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Taken> taken;
  for (std::size_t i = 0; i < 5000; ++i) {
    const std::size_t size = 1 + (i * 37) % 700 + (i % 97 == 0 ? 20000 : 0);
    const std::size_t alignment = std::size_t{1} << (i % 7);
    auto* at = static_cast<unsigned char*>(arena.allocate(size, alignment));
    const auto fill = static_cast<unsigned char>(i);
    std::memset(at, fill, size);
    taken.push_back({at, size, fill});
  }
  for (const Taken& t : taken)
    for (std::size_t i = 0; i < t.size; ++i) ASSERT_EQ(t.at[i], t.fill);
}

// The blocks the arena takes from the heap, leaving out its list of them.
template <class Work>
std::vector<std::size_t> blocksTakenBy(Work&& work) {
  return atLeast(1024, heapTakenBy(work));
}

TEST(ArenaTest, TakesBlocksOfOneSizeAsTheyFillAndLargePiecesApart) {
  Arena arena;
  // 65 pieces of 1000 bytes fill the first block; each follows the one before.
  std::vector<std::uintptr_t> pieces(65);
  EXPECT_EQ(blocksTakenBy([&] {
              for (std::uintptr_t& piece : pieces) piece = address(arena.allocate(1000, 8));
            }),
            std::vector<std::size_t>{kBlock});
  for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i], pieces[i - 1] + 1000);

  // The 66th does not fit: a new block.
  std::uintptr_t next = 0;
  EXPECT_EQ(blocksTakenBy([&] { next = address(arena.allocate(1000, 8)); }),
            std::vector<std::size_t>{kBlock});
  EXPECT_TRUE(next < pieces.front() || next >= pieces.front() + kBlock);

  // Up to a quarter block, a piece that does not fit the current block starts a new one;
  // a larger one gets a block of its own, of just its size, and the current block goes on
  // filling after it. Here 15 384 bytes are left in the block.
  std::uintptr_t last = 0;
  EXPECT_TRUE(blocksTakenBy([&] {
                for (int i = 0; i < 3; ++i) last = address(arena.allocate(kBlock / 4, 8));
              }).empty());
  EXPECT_EQ(last, next + 1000 + 2 * kBlock / 4);
  EXPECT_EQ(blocksTakenBy([&] { arena.allocate(kBlock / 4 + 1, 8); }),
            std::vector<std::size_t>{kBlock / 4 + 1});
  EXPECT_EQ(address(arena.allocate(8, 8)), last + kBlock / 4);
  EXPECT_EQ(blocksTakenBy([&] { arena.allocate(kBlock / 4, 8); }), std::vector<std::size_t>{kBlock});
}

}  // namespace
