#include "containers/Arena.h"

#include <cstdint>

namespace containers {

Arena::~Arena() {
  for (void* block : blocks_) ::operator delete(block);
}

void* Arena::allocate(std::size_t size, std::size_t alignment) {
  const auto at = reinterpret_cast<std::uintptr_t>(next_);
  const std::uintptr_t aligned = (at + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
  if (next_ && aligned + size <= reinterpret_cast<std::uintptr_t>(end_)) {
    next_ = reinterpret_cast<char*>(aligned + size);
    return reinterpret_cast<void*>(aligned);
  }
  // A large piece gets a block of its own; the current block goes on filling.
  if (size > kBlockSize / 4) {
    blocks_.push_back(::operator new(size));
    return blocks_.back();
  }
  blocks_.push_back(::operator new(kBlockSize));
  next_ = static_cast<char*>(blocks_.back());
  end_ = next_ + kBlockSize;
  return allocate(size, alignment);
}

}  // namespace containers
