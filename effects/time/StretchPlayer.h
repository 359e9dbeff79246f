#pragma once
// The beat stretcher's granular reader: it plays its source material from a
// start frame in grains of a given length, each grain starting an "amount"
// of a grain after the one before (1 keeps the recorded pace, 0 repeats the
// first grain), and blends the end of each grain into the frames just before
// the next one's start. Whole frames, no interpolation. Audio thread;
// nothing allocates.

#include <cstdint>

/** One granular reader over a stereo source; controls are read from its owner at each grain's start. */
class StretchPlayer {
 public:
  /** No grain yet: the grain start lies far past any material until the first restart. */
  StretchPlayer() = default;

  /** The material: `length` frames from `start` of `left` and `right` (frames before `start` are read by the blend). */
  void setSource(float* left, float* right, uint32_t length, uint32_t start);
  /** Where the grain advance (0..1), the grain length in frames and the blend share (0.1..1) are read. */
  void setControls(const float* amount, const int32_t* size, const float* crossfade);
  /** The first grain starts at the material's start, with the controls of now. */
  void restart();
  /** Writes `frames` frames of stretched material into `left` and `right`. */
  void render(float* left, float* right, int frames);

  uint32_t getStart() const { return start; }
  uint32_t getLength() const { return length; }
  uint32_t getGrainStart() const { return grainStart; }
  uint32_t getGrainFrames() const { return grainFrames; }
  uint32_t getFadeFrames() const { return fadeFrames; }

 private:
  void latchControls();
  uint32_t nextStartAfter(uint32_t first) const;

  uint32_t start = 0;
  float* sourceLeft = nullptr;
  float* sourceRight = nullptr;
  uint32_t length = 0;
  uint32_t grainStart = 100000000;
  uint32_t nextStart = 0;
  uint32_t position = 0;  ///< frames played of the current grain
  const float* amountSource = nullptr;
  const int32_t* sizeSource = nullptr;
  const float* crossfadeSource = nullptr;
  float grainAmount = 0.0f;
  uint32_t grainFrames = 0;
  uint32_t fadeFrames = 0;
};
