#pragma once
// The four-lane vectors of the four-tap choruses: four floats, 16-byte
// aligned, each allocated on its own and zeroed, advanced with one four-lane
// addition per frame. Allocation at construction only (a failure throws
// std::bad_alloc); lane access and the additions on the audio thread.

#include <cstddef>
#include <memory>
#include <new>

/** Four floats that the compiler adds in one vector operation. */
using FourLaneValues = float __attribute__((vector_size(16)));

/** One separately allocated, 16-byte aligned, zeroed vector of four lanes. */
class FourLanes {
 public:
  static constexpr std::size_t kAlignment = 16;

  /** Allocates and zeroes the four lanes; throws std::bad_alloc when memory runs out. */
  FourLanes()
      : lanes_(static_cast<FourLaneValues*>(::operator new (sizeof(FourLaneValues), std::align_val_t{kAlignment}))) {
    *lanes_ = FourLaneValues{0.0f, 0.0f, 0.0f, 0.0f};
  }

  FourLaneValues& operator*() { return *lanes_; }
  const FourLaneValues& operator*() const { return *lanes_; }
  float lane(int j) const { return (*lanes_)[j]; }
  void setLane(int j, float value) { (*lanes_)[j] = value; }
  const void* address() const { return lanes_.get(); }

 private:
  struct AlignedRelease {
    void operator()(FourLaneValues* lanes) const { ::operator delete (lanes, std::align_val_t{kAlignment}); }
  };
  std::unique_ptr<FourLaneValues, AlignedRelease> lanes_;
};
