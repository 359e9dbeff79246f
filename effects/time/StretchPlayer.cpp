#include "effects/time/StretchPlayer.h"

#include <algorithm>

void StretchPlayer::setSource(float* left, float* right, uint32_t length, uint32_t start) {
  sourceLeft = left;
  sourceRight = right;
  this->length = length;
  this->start = start;
}

void StretchPlayer::setControls(const float* amount, const int32_t* size, const float* crossfade) {
  amountSource = amount;
  sizeSource = size;
  crossfadeSource = crossfade;
}

void StretchPlayer::latchControls() {
  grainAmount = amountSource != nullptr ? *amountSource : 0.0f;
  // A grain of at least four frames keeps the blend's length of three frames or more inside it.
  grainFrames = static_cast<uint32_t>(std::max(sizeSource != nullptr ? *sizeSource : 0, 4));
  const float crossfade = crossfadeSource != nullptr ? *crossfadeSource : 0.1f;
  fadeFrames = static_cast<uint32_t>(static_cast<double>(grainFrames - 4) * crossfade + 3.0);
}

uint32_t StretchPlayer::nextStartAfter(uint32_t first) const {
  return static_cast<uint32_t>(static_cast<double>(grainFrames) * grainAmount + static_cast<double>(first));
}

void StretchPlayer::restart() {
  position = 0;
  latchControls();
  grainStart = start;
  nextStart = nextStartAfter(start);
}

void StretchPlayer::render(float* left, float* right, int frames) {
  if (sourceLeft == nullptr || sourceRight == nullptr || length == 0) {
    std::fill(left, left + std::max(frames, 0), 0.0f);
    std::fill(right, right + std::max(frames, 0), 0.0f);
    return;
  }
  const uint64_t end = static_cast<uint64_t>(start) + length;  // one past the material
  for (int n = 0; n < frames; ++n) {
    uint64_t i = static_cast<uint64_t>(grainStart) + position;
    if (i >= end) {
      restart();
      i = start;
    }
    float a = sourceLeft[i];
    float b = sourceRight[i];
    if (position >= grainFrames - fadeFrames) {
      // The blend zone of the grain now playing: into the frames just before the next start.
      const uint32_t remaining = grainFrames - position;
      const float w = static_cast<float>(fadeFrames - remaining) / static_cast<float>(fadeFrames);
      int64_t j = static_cast<int64_t>(nextStart) - remaining;
      // A next start past the material reads the frames a lap back, where the player will go on.
      if (j >= static_cast<int64_t>(end)) j -= length;
      j = std::clamp<int64_t>(j, 0, static_cast<int64_t>(end) - 1);
      a = sourceLeft[j] * w + (1.0f - w) * a;
      b = sourceRight[j] * w + (1.0f - w) * b;
    }
    left[n] = a;
    right[n] = b;
    if (++position >= grainFrames) {
      position = 0;
      grainStart = nextStart;
      latchControls();
      nextStart = nextStartAfter(grainStart);
    }
  }
}
