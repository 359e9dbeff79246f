// The shaping curve table, built by the static owner at load.

#include "effects/time/CurveTable.h"

#include <algorithm>
#include <cmath>

namespace {

float** curveTable = nullptr;

constexpr int kShapedCurves = 64;
constexpr float kStep = 0.0078125f;  // 1 / 128
// π / 2 as a float, as the curves were always formed.
constexpr float kHalfPi = 1.5707963705062866f;

// Curve c of the lower half takes a = 0.707 + 0.011046875 × (c + 1), summed
// in single precision, and t = 0.7071a + 0.5; the quarter sine spans 0..t,
// the rest of a half sine t..1 (t exceeds 1 for every curve, so only the
// first part is reached within 0..127/128).
void shapeLowerCurves(float** table) {
  float a = 0.707f;
  for (int c = 0; c < kShapedCurves; ++c) {
    a += 0.011046875f;
    const float t = a * 0.7071f + 0.5f;
    float* curve = table[c];
    for (int i = 0; i < kCurveEntries - 1; ++i) {
      const float x = static_cast<float>(i) * kStep;
      const float phase = x <= t ? (x / t) * kHalfPi : kHalfPi + ((x - t) / (1.0f - t)) * kHalfPi;
      curve[i] = std::clamp(curve[i] - a * std::sin(phase), 0.0f, 1.0f);
    }
  }
}

// The guard entry is not mirrored: it keeps 127 / 128.
void mirrorUpperCurves(float** table) {
  for (int c = kShapedCurves; c < kCurveCount; ++c) {
    const float* source = table[kCurveCount - 1 - c];
    for (int i = 0; i < kCurveEntries - 1; ++i) table[c][i] = 1.0f - source[i];
  }
}

const CurveTableOwner curveTableOwner;

}  // namespace

void buildCurveTable() {
  if (curveTable != nullptr) return;
  float** table = new float*[kCurveCount]();
  try {
    for (int c = 0; c < kCurveCount; ++c) {
      float* curve = new float[kCurveEntries];
      table[c] = curve;
      for (int i = 0; i < kCurveEntries - 1; ++i) curve[i] = static_cast<float>(i) * kStep;
      curve[kCurveEntries - 1] = curve[kCurveEntries - 2];
    }
  } catch (...) {
    for (int c = 0; c < kCurveCount; ++c) delete[] table[c];
    delete[] table;
    throw;
  }
  shapeLowerCurves(table);
  mirrorUpperCurves(table);
  curveTable = table;
}

void freeCurveTable() {
  if (curveTable == nullptr) return;
  for (int c = 0; c < kCurveCount; ++c) delete[] curveTable[c];
  delete[] curveTable;
  curveTable = nullptr;
}

float** getCurveTable() { return curveTable; }

CurveTableOwner::CurveTableOwner() { buildCurveTable(); }

CurveTableOwner::~CurveTableOwner() { freeCurveTable(); }
