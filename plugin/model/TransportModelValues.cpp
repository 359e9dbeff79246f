#include "plugin/model/TransportModelValues.h"

#include "foundation/LibraryRandom.h"

void MouseAreaValues::linkTo(HvMouseAreaChunk& chunk) {
  for (int i = 0; i < kCount; ++i) chunk.targets[static_cast<std::size_t>(i)] = &values[static_cast<std::size_t>(i)];
}

void PlaybackModeSelector::init(int32_t seed) {
  position = backwardPosition = randomPosition = 0.0f;
  doublePosition = triplePosition = quadruplePosition = 0.0f;
  randomScale = 1.0f;
  random.state = seed;
  // Entry 6 repeats the times-4 position, so a mode value one past the last
  // choice still plays each 4th step.
  candidates.entries = {&position,       &backwardPosition, &randomPosition,   &doublePosition,
                        &triplePosition, &quadruplePosition, &quadruplePosition};
}

float SharedParkMillerRandom::next() {
  int32_t current = state.load(std::memory_order_relaxed);
  int32_t stepped = parkMillerStep(current);
  // Two callers at once each get their own step of the sequence.
  while (!state.compare_exchange_weak(current, stepped, std::memory_order_relaxed)) stepped = parkMillerStep(current);
  return parkMillerBipolar(stepped);
}

void RandomTargets::init() {
  values.fill(0.0f);
  for (std::size_t k = 0; k < entries.size(); ++k) entries[k] = &values[k];
}

void ChangeCaches::reset() {
  for (std::atomic<float>& input : inputs) input.store(kNotYetSeen, std::memory_order_relaxed);
}
