// The counting global allocation functions of this test program. Every form
// of operator new and delete is replaced so that allocation and release stay
// one matched pair (malloc and free) under the sanitizers too.

#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> failFrom{SIZE_MAX};
std::atomic<bool> failNothrow{false};

void* allocate(std::size_t bytes, std::size_t alignment) {
  if (armed.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (bytes >= failFrom.load(std::memory_order_relaxed)) return nullptr;
  if (bytes == 0) bytes = 1;
  void* block = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    block = std::malloc(bytes);
  } else {
    // aligned_alloc wants a whole number of alignment units.
    block = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
  }
  return block;
}

void* allocateOrThrow(std::size_t bytes, std::size_t alignment) {
  void* block = allocate(bytes, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// The non-throwing forms: null while failure is asked for.
void* allocateOrNull(std::size_t bytes, std::size_t alignment) {
  if (failNothrow.load(std::memory_order_relaxed)) return nullptr;
  return allocate(bytes, alignment);
}

}  // namespace

namespace testing_support {

AllocationCounter::AllocationCounter() {
  allocations.store(0);
  armed.store(true);
}

AllocationCounter::~AllocationCounter() { armed.store(false); }

std::size_t AllocationCounter::count() const { return allocations.load(); }

AllocationFailure::AllocationFailure(std::size_t bytes) { failFrom.store(bytes); }

AllocationFailure::~AllocationFailure() { failFrom.store(SIZE_MAX); }

NothrowAllocationFailure::NothrowAllocationFailure() { failNothrow.store(true); }

NothrowAllocationFailure::~NothrowAllocationFailure() { failNothrow.store(false); }

}  // namespace testing_support

void* operator new(std::size_t bytes) { return allocateOrThrow(bytes, 0); }
void* operator new[](std::size_t bytes) { return allocateOrThrow(bytes, 0); }
void* operator new(std::size_t bytes, std::align_val_t a) { return allocateOrThrow(bytes, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t bytes, std::align_val_t a) { return allocateOrThrow(bytes, static_cast<std::size_t>(a)); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocateOrNull(bytes, 0); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocateOrNull(bytes, 0); }
void* operator new(std::size_t bytes, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateOrNull(bytes, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t bytes, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateOrNull(bytes, static_cast<std::size_t>(a));
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
