#pragma once

// Memory for what lives exactly as long as its owner and is never freed piece by piece (the
// model document's elements, their derived ids and properties): blocks of one size taken from
// the heap as they fill, all given back together. Blocks of one modest size reuse what the
// heap got back from before (the parsed tree, freed as the document is read).

#include <cstddef>
#include <new>
#include <vector>

namespace containers {

class Arena {
 public:
  Arena() = default;
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Alignment a power of two.
  void* allocate(std::size_t size, std::size_t alignment);
  // An object that is never destroyed: what it holds must need no destructor.
  template <class T>
  T* create() {
    return new (allocate(sizeof(T), alignof(T))) T();
  }

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  std::vector<void*> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace containers
