#pragma once
// Counts heap allocations made while armed, for tests that prove real-time
// code allocates nothing. The counting global operator new lives in
// AllocationCounter.cpp and serves the whole test program; it counts only
// between arm() and disarm(), on any thread. It can also make large
// allocations fail, or every non-throwing one, for tests of what code does
// when memory runs out.

#include <cstddef>

namespace testing_support {

/** Arms the counter for its lifetime; `count()` gives the allocations seen since it was armed. */
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  /** Allocations (any form of operator new) since construction. */
  std::size_t count() const;
};

/**
 * For its lifetime every allocation of `bytes` or more fails (std::bad_alloc,
 * or null from the nothrow forms), on any thread; smaller ones go through.
 */
class AllocationFailure {
 public:
  explicit AllocationFailure(std::size_t bytes);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
};

/**
 * While alive, every non-throwing operator new answers null, as when memory
 * runs out; the throwing forms are untouched. For code that must survive a
 * failed `new (std::nothrow)`.
 */
class NothrowAllocationFailure {
 public:
  NothrowAllocationFailure();
  ~NothrowAllocationFailure();
  NothrowAllocationFailure(const NothrowAllocationFailure&) = delete;
  NothrowAllocationFailure& operator=(const NothrowAllocationFailure&) = delete;
};

}  // namespace testing_support
