#include "effects/time/GrainWindow.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "effects/base/HeldValues.h"

namespace {

using WindowTable = std::array<float, kGrainWindowPoints + 1>;

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;
constexpr float kKaiserBeta = 16.0f * kPi;  // 50.265484
constexpr int kLast = kGrainWindowPoints - 1;

/** All eight tables, built in the order the shapes depend on each other. */
struct WindowTables {
  WindowTables() {
    for (int i = 0; i < kGrainWindowPoints; ++i) {
      const float x = static_cast<float>(i);
      tables[kTriangleWindow][i] = (i < 128 ? x : static_cast<float>(kLast - i)) / 128.0f;
      tables[kRectangleWindow][i] = 1.0f;
      tables[kHannWindow][i] = 0.5f * (1.0f - std::cos(kTwoPi * x / 255.0f));
      tables[kSineWindow][i] = std::sin(kPi * x / 255.0f);
      tables[kBlackmanNuttallWindow][i] = 0.3635819f - 0.4891775f * std::cos(kTwoPi * x / 255.0f) +
                                          0.1365995f * std::cos(2.0f * kTwoPi * x / 255.0f) -
                                          0.0106411f * std::cos(3.0f * kTwoPi * x / 255.0f);
    }
    for (int i = 0; i <= 127; ++i) {
      const float rising = i <= 24 ? static_cast<float>(i) / 24.0f : 1.0f;
      tables[kTrapezoidWindow][i] = rising;
      tables[kTrapezoidWindow][kLast - i] = rising;
      // The flat top rises as the Hann table does, at twice the pace.
      const float flat = i < 64 ? tables[kHannWindow][2 * i] : 1.0f;
      tables[kFlatTopWindow][i] = flat;
      tables[kFlatTopWindow][kLast - i] = flat;
    }
    const float denominator = besselI0(kKaiserBeta);
    for (int i = 0; i < kGrainWindowPoints; ++i) {
      const float r = 2.0f * static_cast<float>(i) / 255.0f - 1.0f;
      tables[kKaiserWindow][i] = besselI0(kKaiserBeta * std::sqrt(1.0f - r * r)) / denominator;
    }
    for (WindowTable& table : tables) table[kGrainWindowPoints] = table[kLast];
  }

  std::array<WindowTable, kGrainWindowTypeCount> tables{};
};

const WindowTables& windowTables() {
  // Built by the first caller; the language makes the first build thread-safe.
  static const WindowTables built;
  return built;
}

}  // namespace

const float* grainWindowTable(int type) {
  if (type < 0 || type >= kGrainWindowTypeCount) return nullptr;
  return windowTables().tables[static_cast<std::size_t>(type)].data();
}

float besselI0(float x) {
  if (!std::isfinite(x)) return std::fabs(x);
  const float half = 0.5f * x;
  float sum = 1.0f;
  float power = 1.0f;  // (x/2)^k / k!
  for (int k = 1;; ++k) {
    power *= half / static_cast<float>(k);
    const float term = power * power;
    sum += term;
    // A sum that overflows would never see a small term again.
    if (!std::isfinite(sum)) return sum;
    if (term <= 1e-6f) return sum;
  }
}

GrainWindow::GrainWindow(int length) : window(grainWindowTable(kTriangleWindow)) { setLength(length); }

void GrainWindow::setLength(int length) {
  rangeStart = 0;
  rangeEnd = length;
  if (length < 0) {
    rangeStart = length;
    rangeEnd = 0;
  }
  const float width = static_cast<float>(std::abs(static_cast<int64_t>(rangeStart) - rangeEnd));
  // A range of no width would make every position infinitely far along it.
  inverseLength = width > 0.0f ? 1.0 / static_cast<double>(width) : 1.0;
}

void GrainWindow::setWindow(int type) {
  if (const float* table = grainWindowTable(type)) window = table;
}

float GrainWindow::normalisedPosition(float position) const {
  return static_cast<float>((static_cast<double>(position) - static_cast<double>(rangeStart)) * inverseLength);
}

float GrainWindow::windowValue(float position) const {
  const float t = heldBetween(normalisedPosition(position) * 255.0f, 0.0f, 255.0f);
  const int i = static_cast<int>(t);
  return window[i] + (window[i + 1] - window[i]) * (t - static_cast<float>(i));
}
