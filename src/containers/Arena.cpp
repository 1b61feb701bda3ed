#include "containers/Arena.h"

#include <cstdint>

namespace containers {
namespace {

std::uintptr_t alignedUp(std::uintptr_t at, std::size_t alignment) {
  return (at + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
}

}  // namespace

Arena::~Arena() {
  for (void* block : blocks_) ::operator delete(block);
}

void* Arena::allocate(std::size_t size, std::size_t alignment) {
  const std::uintptr_t aligned = alignedUp(reinterpret_cast<std::uintptr_t>(next_), alignment);
  if (next_ && aligned + size <= reinterpret_cast<std::uintptr_t>(end_)) {
    next_ = reinterpret_cast<char*>(aligned + size);
    return reinterpret_cast<void*>(aligned);
  }
  // What a block from the heap, aligned for any ordinary type, may lack of that alignment.
  constexpr std::size_t kHeapAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  const std::size_t padding = alignment > kHeapAlignment ? alignment - kHeapAlignment : 0;
  // A large piece gets a block of its own; the current block goes on filling.
  if (size + padding > kBlockSize / 4) {
    blocks_.push_back(::operator new(size + padding));
    return reinterpret_cast<void*>(alignedUp(reinterpret_cast<std::uintptr_t>(blocks_.back()), alignment));
  }
  // A new block, where the piece fits whatever its alignment.
  blocks_.push_back(::operator new(kBlockSize));
  next_ = static_cast<char*>(blocks_.back());
  end_ = next_ + kBlockSize;
  return allocate(size, alignment);
}

}  // namespace containers
