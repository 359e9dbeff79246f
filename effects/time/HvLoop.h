#pragma once
// The simple looper: it keeps the last bar and the last two bars of its
// input in two pairs of rings; started forward, it loops the input that
// follows the start (its seam blending into the bar before it), started
// backward, the two bars before the start. The loop plays at a signed speed
// with a cross-fade at the seam and a short de-click when a note-length loop
// changes. The owner's thread runs every call; blocks of at most tickLength
// frames (the runner splits).

#include <cstdint>
#include <memory>

#include "effects/base/HvEffect.h"

/**
 * The looper "Looper": parameters 0 "Size" (the loop length: free up to a
 * bar, a note length, or one period of a note's frequency, by option 0), 1
 * "Direction" (0.5 stands still; the side that plays forward follows the
 * last start) and 2 "XFade" (the seam, as a share of the loop length of that
 * moment). Built as (id, context) or (id, note frequencies, context); the
 * table needs 129 entries. Not a tempo listener: the bar length follows the
 * context at sampleRateChanged. Out of memory leaves status 1 and the input
 * passing unchanged.
 */
class HvLoop : public HvEffect {
 public:
  static constexpr int kParameterCount = 3;
  static constexpr int kFrequencyCount = 129;  ///< entries the pitched size reads
  /** Option 0's size modes. */
  enum SizeMode { kFreeSize = 0, kSyncedSize = 1, kPitchedSize = 2 };

  HvLoop(int id, const float* noteFrequencies, HvSystemInfo* context);
  HvLoop(int id, HvSystemInfo* context);
  /** Frees the eight arrays. */
  ~HvLoop() override;

  /** Records the input into the rings (and the loop after a forward start), then plays the loop over the dry share. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..2); others are ignored. */
  void setParameter(int index, float value) override;
  /** Option 0: the size mode (0 free, 1 note lengths, 2 pitched). */
  void setOption(int which, int value) override;
  /** Clears the arrays and every position, back to free size mode; the loop length stays. */
  void reset() override;
  /** Nothing. */
  void smoothParameters() override;
  /** Follows the context's bar length (clearing the material when it changes); a new rate sizes the arrays anew. */
  void sampleRateChanged(bool tempoChange) override;
  /** The capture: forward (Direction above 0.5) or backward from the histories. Answers 1. */
  int start() override;
  /** Size by mode, Direction "%8.2f" of −100..100, XFade "%3.2f"; other indices: nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** True for feature 1. */
  bool hasFeature(int which) override;

  int32_t getBarLength() const { return barLength; }
  int32_t getLoopLength() const { return loopLength; }
  float getPlayPosition() const { return playPosition; }
  float getSpeed() const { return speed; }
  float getCrossfadeLength() const { return crossfadeLength; }
  float getSizeFade() const { return sizeFade; }
  int32_t getSizeMode() const { return sizeMode; }
  int32_t getCaptureDirection() const { return captureDirection; }
  int32_t getShortHistoryWrite() const { return shortHistoryWrite; }
  int32_t getLongHistoryWrite() const { return longHistoryWrite; }
  /** The arrays, null where an allocation failed: loop, long history, pre-roll, short history. */
  const float* getLoopLeft() const { return loopLeft.get(); }
  const float* getLongHistoryLeft() const { return longHistoryLeft.get(); }
  const float* getPreRollLeft() const { return preRollLeft.get(); }
  const float* getShortHistoryLeft() const { return shortHistoryLeft.get(); }
  /** Frames each one-bar array holds (the loop and long-history arrays hold twice as many). */
  int32_t getArrayBar() const { return arrayBar; }

 private:
  void allocateBuffers();
  void clearBuffers();
  void freeBuffers();
  bool buffersReady() const;
  void setLoopSize(float value);
  int32_t syncedLoopSize(float value) const;
  void record(const float* left, const float* right, int frames);

  std::unique_ptr<float[]> loopLeft, loopRight;
  std::unique_ptr<float[]> longHistoryLeft, longHistoryRight;
  std::unique_ptr<float[]> preRollLeft, preRollRight;
  std::unique_ptr<float[]> shortHistoryLeft, shortHistoryRight;
  float lastLeft = 0.0f;
  float lastRight = 0.0f;
  int32_t barLength = 0;  ///< B, frames of a bar at the context's tempo
  int32_t loopLength = 0;
  int32_t shortHistoryWrite = 0;  ///< the oldest frame of the one-bar rings
  int32_t longHistoryWrite = 0;   ///< the oldest frame of the two-bar rings
  int32_t sizeMode = kFreeSize;
  int32_t captureDirection = 1;
  float playPosition = 0.0f;
  float speed = 0.0f;
  float sizeFade = 0.0f;
  float crossfadeLength = 0.0f;
  float directionValue = 0.0f;
  const float* noteFrequencies = nullptr;
  int32_t loopFill = 0;  ///< loop frames recorded since a forward start; 2B when full
  int32_t arrayBar = 0;  ///< the bar the arrays are sized for: 45 BPM at arrayRate
  float arrayRate = 0.0f;
};
