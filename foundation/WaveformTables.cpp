#include "foundation/WaveformTables.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/WaveformShapes.h"

namespace {

constexpr int kCycle = 1024;

// Six waveform tables one after the other, then the six slope tables in the
// same order.
using WaveformStore = std::array<float, 2 * kWaveformCount * kWaveformTableLength>;

// The stored tables carry at most six decimal places.
float toStoredValue(double value) { return static_cast<float>(std::round(value * 1e6) / 1e6); }

void storeTable(WaveformStore& store, int index, const WaveCycle& cycle) {
  float* table = store.data() + index * kWaveformTableLength;
  float* slope = store.data() + (kWaveformCount + index) * kWaveformTableLength;
  for (int k = 0; k < kCycle; ++k) table[k] = toStoredValue(cycle[k]);
  table[kCycle] = table[0];
  for (int k = 0; k < kCycle; ++k) slope[k] = table[k + 1] - table[k];
  slope[kCycle] = slope[0];
}

WaveformStore buildStore() {
  WaveformStore store{};
  storeTable(store, 0, sawShape());
  storeTable(store, 1, sineShape());
  storeTable(store, 2, droopSquareShape());
  storeTable(store, 3, triangleShape());
  storeTable(store, 4, roundedSquareShape());
  storeTable(store, 5, roundedSawShape());
  // The rounded tables' last slope leads towards 0.0, not towards the guard.
  for (int index : {4, 5}) {
    const float* table = store.data() + index * kWaveformTableLength;
    float* slope = store.data() + (kWaveformCount + index) * kWaveformTableLength;
    slope[kCycle - 1] = 0.0f - table[kCycle - 1];
  }
  return store;
}

const WaveformStore& waveformStore() {
  static const WaveformStore store = buildStore();
  return store;
}

int clampedIndex(int i) { return std::clamp(i, 0, kWaveformCount - 1); }

constexpr std::array<float, 4> kGains = {0.4505014f, 0.6366178f, 0.8363705f, 0.4632677f};
constexpr std::array<const char*, 4> kNames = {"saw", "sine", "square", "tri"};

}  // namespace

const float* waveformTable(int i) { return waveformStore().data() + clampedIndex(i) * kWaveformTableLength; }

const float* waveformSlopeTable(int i) {
  return waveformStore().data() + (kWaveformCount + clampedIndex(i)) * kWaveformTableLength;
}

float waveformGain(int i) { return i >= 0 && i < 4 ? kGains[static_cast<size_t>(i)] : 0.0f; }

const char* waveformName(unsigned i) { return i < 4 ? kNames[i] : "empty"; }

const float* sawWaveTable() { return waveformTable(0); }
const float* sineWaveTable() { return waveformTable(1); }
const float* droopSquareWaveTable() { return waveformTable(2); }
const float* triangleWaveTable() { return waveformTable(3); }
const float* roundedSquareWaveTable() { return waveformTable(4); }
const float* roundedSawWaveTable() { return waveformTable(5); }

const float* sawSlopeTable() { return waveformSlopeTable(0); }
const float* sineSlopeTable() { return waveformSlopeTable(1); }
const float* squareSlopeTable() { return waveformSlopeTable(2); }
const float* triangleSlopeTable() { return waveformSlopeTable(3); }
const float* roundedSquareSlopeTable() { return waveformSlopeTable(4); }
const float* roundedSawSlopeTable() { return waveformSlopeTable(5); }
