#pragma once
// The record of a mouse area: six float values that live elsewhere (the
// owner points `targets` at them), written as tag 10, the count 6 and the
// values.

#include <array>
#include <atomic>
#include <cstdint>

#include "foundation/HvChunkableClass.h"

/** Chunk record standing for six floats owned elsewhere (chunk id 6). */
class HvMouseAreaChunk : public HvChunkableClass {
 public:
  /** First word of the record. */
  static constexpr int32_t kTag = 10;
  /** Values the record stands for. */
  static constexpr int kTargetCount = 6;

  /** Chunk id 6, all targets null. */
  HvMouseAreaChunk();

  /**
   * Reads the tag (any value) and a count n, then n floats; stores value i into target i
   * for the first six non-null targets unless `skip`. An n beyond the words left stops at
   * the end (overrun flag). Answers 1 (0 for a null chunk).
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Writes the tag, 6 and each target's value (0.0 for a null target). */
  void writeChunk(HvChunk* chunk) override;

  /** The six values the record stands for; null targets are neither read into nor written. */
  std::array<std::atomic<float>*, kTargetCount> targets{};
};
