/*
 * Replaces the program's plain operator new and delete with malloc and free, and notes each size
 * asked for while a recording runs. start() empties the one shared record, so a second start()
 * drops what the first gathered; stop() returns a copy.
 */
#include "HeapRecord.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

// Fixed room, so that recording takes nothing from the heap it records.
constexpr std::size_t kRoom = 4096;
std::size_t recorded[kRoom];
std::size_t recordedCount = 0;
bool recording = false;

}  // namespace

void* operator new(std::size_t size) {
  // malloc(0) may return null, which would pass for a failure here; the size recorded stays 0.
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  if (recording && recordedCount < kRoom) recorded[recordedCount++] = size;
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace testsupport {

void heaprecord::start() {
  recordedCount = 0;
  recording = true;
}

std::vector<std::size_t> heaprecord::stop() {
  // Recording ends first, or the vector returned below would add its own block to the record.
  recording = false;
  // A full record counts as too long, since operator new drops further sizes without a word.
  if (recordedCount == kRoom) throw std::length_error("the work took more blocks than a heap record holds");
  return std::vector<std::size_t>(recorded, recorded + recordedCount);
}

std::vector<std::size_t> atLeast(std::size_t bytes, const std::vector<std::size_t>& sizes) {
  std::vector<std::size_t> out;
  for (std::size_t size : sizes)
    if (size >= bytes) out.push_back(size);
  return out;
}

}  // namespace testsupport
