#include "platform/win/AlignedHeap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace win {
namespace {

std::atomic<int> scriptedFailures{0};

bool takeScriptedFailure() {
  int left = scriptedFailures.load();
  while (left > 0) {
    if (scriptedFailures.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

}  // namespace

void* alignedMalloc(std::size_t size, std::size_t alignment) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
  if (takeScriptedFailure()) return nullptr;
  alignment = std::max(alignment, sizeof(void*));
  // aligned_alloc wants a whole number of alignments.
  const std::size_t rounded = size == 0 ? alignment : (size + alignment - 1) / alignment * alignment;
  if (rounded < size) return nullptr;
  return std::aligned_alloc(alignment, rounded);
}

void alignedFree(void* block) { std::free(block); }

void failNextAlignedMallocs(int count) { scriptedFailures.store(std::max(count, 0)); }

}  // namespace win
