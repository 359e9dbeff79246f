#include "plugin/lanes/LoopBars.h"

LoopBars::LoopBars() { recomputeAll(); }

void LoopBars::setLoopBarMode(float mode) {
  mode_ = mode;
  recomputeAll();
}

void LoopBars::setOwnLoopBar(int group, float start, float end) {
  if (group < 0 || group >= kLoopBarGroupCount) return;
  LoopBarFamily& own = families_[group];
  const bool changed = own.ownStart != start || own.ownEnd != end;
  own.ownStart = start;
  own.ownEnd = end;
  if (group == kPitchGroup && changed) {
    recomputeAll();
  } else {
    recompute(group);
  }
}

void LoopBars::setRandomMagnitude(int group, float magnitude) {
  if (group < 0 || group >= kLoopBarGroupCount) return;
  LoopBarFamily& f = families_[group];
  f.randomMagnitude = magnitude;
  f.randomPosition = magnitude * f.length;
}

void LoopBars::readFromSource(LoopBarSource& source, int pattern) {
  for (int group = 0; group < kLoopBarGroupCount; ++group) {
    float first = 0.0f;
    float last = 0.0f;
    if (!source.readLoopBar(group, pattern, first, last)) continue;
    families_[group].ownStart = first;
    families_[group].ownEnd = last + 1.0f;
  }
  recomputeAll();
}

bool LoopBars::refreshOnLoopReset(float loopResetSum, LoopBarSource& source, int pattern) {
  if (!loopReset_.rose(loopResetSum)) return false;
  readFromSource(source, pattern);
  return true;
}

void LoopBars::recomputeAll() {
  // The pitch group first: the others may read it.
  for (int group = 0; group < kLoopBarGroupCount; ++group) recompute(group);
}

const LoopBarFamily& LoopBars::family(int group) const {
  return families_[static_cast<size_t>(clampIndex(group, kLoopBarGroupCount))];
}

void LoopBars::recompute(int group) {
  LoopBarFamily& f = families_[group];
  const LoopBarFamily& pitch = families_[kPitchGroup];
  const bool own = group == kPitchGroup || mode_ > 0.0f;
  f.start = own ? f.ownStart : pitch.ownStart;
  f.end = own ? f.ownEnd : pitch.ownEnd;
  f.width = f.end - f.start;
  f.length = f.width == 0.0f ? 1.0f : f.width;
  f.lastIndex = f.length - 1.0f;
  f.randomPosition = f.randomMagnitude * f.length;
}
