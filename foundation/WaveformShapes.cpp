#include "foundation/WaveformShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

// The stored shapes are measured waveforms without a closed formula. Each is
// generated here from the physics it shows (a ramp or a square through a
// high-pass, band-limited edges, a triangle integrated from the drooping
// square) and then bent through its telling entries, the values every copy of
// these tables shares.

namespace {

constexpr int kCycle = 1024;
constexpr double kPi = 3.14159265358979323846;

struct Anchor {
  int index;
  double value;
};

// Spreads the difference at each anchor linearly towards its neighbouring
// anchors (around the cycle): the anchors come out exact, and the curve
// between them keeps its shape. Anchors are given in ascending order.
void bendThrough(WaveCycle& cycle, std::initializer_list<Anchor> anchorList) {
  const std::vector<Anchor> anchors(anchorList);
  std::vector<double> residual;
  for (const Anchor& anchor : anchors) residual.push_back(anchor.value - cycle[anchor.index]);
  WaveCycle bent = cycle;
  const size_t count = anchors.size();
  for (size_t i = 0; i < count; ++i) {
    const int first = anchors[i].index;
    const int next = anchors[(i + 1) % count].index;
    int span = (next - first + kCycle) % kCycle;
    if (span == 0) span = kCycle;
    for (int d = 0; d < span; ++d) {
      const int k = (first + d) % kCycle;
      const double t = static_cast<double>(d) / span;
      bent[k] = cycle[k] + residual[i] * (1.0 - t) + residual[(i + 1) % count] * t;
    }
  }
  cycle = bent;
}

// Circular convolution with a kernel of the given weights at offsets
// −radius..radius (normalised to unit gain).
template <typename Weight>
WaveCycle smoothAround(const WaveCycle& cycle, int radius, Weight weight) {
  std::vector<double> weights;
  double total = 0.0;
  for (int j = -radius; j <= radius; ++j) {
    weights.push_back(weight(j));
    total += weights.back();
  }
  WaveCycle smoothed{};
  for (int k = 0; k < kCycle; ++k) {
    double sum = 0.0;
    for (int j = -radius; j <= radius; ++j) {
      sum += weights[static_cast<size_t>(j + radius)] * cycle[((k - j) % kCycle + kCycle) % kCycle];
    }
    smoothed[k] = sum / total;
  }
  return smoothed;
}

// The droop of a square through a high-pass: 0.83331 per 256 entries, about
// 0.9129 per 128.
double droop(double entries) { return std::pow(0.83331, entries / 256.0); }

// The two drooping halves of the square, without the pulled entry.
WaveCycle droopPlateaus() {
  WaveCycle cycle{};
  for (int k = 0; k < kCycle; ++k) cycle[k] = k < 512 ? 0.997955 * droop(k) : -0.998138 * droop(k - 512);
  return cycle;
}

// The falling ramp of the saw: a ramp through a one-pole high-pass,
// C + B·q^k (each 128 entries the fall shrinks by q^128 ≈ 0.918), fitted to
// the saw's telling entries.
constexpr double kRampOffset = -2.63807;
constexpr double kRampScale = 3.64192;
constexpr double kRampDecay = 0.99933;

double sawRamp(double k) { return kRampOffset + kRampScale * std::pow(kRampDecay, k); }
double sawRampSlope(double k) { return kRampScale * std::log(kRampDecay) * std::pow(kRampDecay, k); }
double sawRampPosition(double value) { return std::log((value - kRampOffset) / kRampScale) / std::log(kRampDecay); }

// Monotone cubic Hermite interpolation (Fritsch–Carlson) through the knots,
// with given slopes at both ends.
class MonotoneCubic {
 public:
  MonotoneCubic(std::vector<double> xs, std::vector<double> ys, double startSlope, double endSlope)
      : xs_(std::move(xs)), ys_(std::move(ys)), slopes_(xs_.size()) {
    const size_t n = xs_.size();
    std::vector<double> secant(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) secant[i] = (ys_[i + 1] - ys_[i]) / (xs_[i + 1] - xs_[i]);
    slopes_.front() = startSlope;
    slopes_.back() = endSlope;
    for (size_t i = 1; i + 1 < n; ++i) {
      if (secant[i - 1] * secant[i] <= 0.0) continue;
      const double h0 = xs_[i] - xs_[i - 1];
      const double h1 = xs_[i + 1] - xs_[i];
      const double w1 = 2.0 * h1 + h0;
      const double w2 = h1 + 2.0 * h0;
      slopes_[i] = (w1 + w2) / (w1 / secant[i - 1] + w2 / secant[i]);
    }
  }

  double operator()(double x) const {
    size_t i = 0;
    while (i + 2 < xs_.size() && x > xs_[i + 1]) ++i;
    const double h = xs_[i + 1] - xs_[i];
    const double t = (x - xs_[i]) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * ys_[i] + (t3 - 2 * t2 + t) * h * slopes_[i] + (-2 * t3 + 3 * t2) * ys_[i + 1] +
           (t3 - t2) * h * slopes_[i + 1];
  }

 private:
  std::vector<double> xs_;
  std::vector<double> ys_;
  std::vector<double> slopes_;
};

}  // namespace

WaveCycle sawShape() {
  WaveCycle cycle{};
  for (int k = 0; k < kCycle; ++k) cycle[k] = sawRamp(k);
  // Entries 1023 and 0 are the steep rise back; the ramp peaks at entry 1.
  bendThrough(cycle, {{0, 0.981445},
                      {1, 0.999969},
                      {256, 0.43338},
                      {512, -0.055786},
                      {768, -0.46344},
                      {1022, -0.80069},
                      {1023, -0.48764}});
  return cycle;
}

WaveCycle sineShape() {
  WaveCycle cycle{};
  for (int k = 0; k < kCycle; ++k) cycle[k] = std::sin(2.0 * kPi * k / kCycle);
  return cycle;
}

WaveCycle droopSquareShape() {
  WaveCycle cycle = droopPlateaus();
  // Entry 511, just before the falling edge, is pulled part of the way
  // towards it; the rising edge at the end of the cycle has no such entry.
  bendThrough(cycle, {{0, 0.997955},
                      {256, 0.831604},
                      {510, 0.693481},
                      {511, 0.615448},
                      {512, -0.998138},
                      {768, -0.831757},
                      {1023, -0.693634}});
  return cycle;
}

WaveCycle triangleShape() {
  // The triangle integrated from a drooping square whose edges sit at its
  // corners (279 and 791): after each corner the slope starts steep and
  // flattens, so the peaks lag the plain triangle's 256 and 768.
  constexpr int kCorner = 279;
  WaveCycle cycle{};
  double level = 0.0;
  for (int k = 0; k < kCycle; ++k) {
    cycle[k] = level;
    const int sinceCorner = (k - kCorner + kCycle) % kCycle;
    level += sinceCorner < 512 ? -droop(sinceCorner) : droop(sinceCorner - 512);
  }
  const auto [low, high] = std::minmax_element(cycle.begin(), cycle.end());
  const double centre = (*low + *high) / 2.0;
  const double peak = *high - centre;
  for (double& value : cycle) value = (value - centre) / peak;
  // Rounded corners, peaks of about ±0.919.
  cycle = smoothAround(cycle, 10, [](int j) { return std::exp(-0.5 * (j / 2.0) * (j / 2.0)); });
  for (double& value : cycle) value *= 0.92357;
  bendThrough(cycle, {{0, 0.003143}, {256, 0.853424}, {512, -0.002197}, {768, -0.852539}});
  return cycle;
}

WaveCycle roundedSquareShape() {
  // The drooping square with band-limited edges: a two-sided exponential
  // kernel (steep in the middle of the edge, long tails), a little late, so
  // each edge spreads over about 20 entries.
  constexpr double kSpread = 2.6;
  constexpr double kLate = 0.75;
  WaveCycle cycle = smoothAround(droopPlateaus(), 40, [](int j) { return std::exp(-std::abs(j - kLate) / kSpread); });
  bendThrough(cycle, {{0, 0.127258}, {1, 0.362457}, {8, 0.933319}, {512, -0.067902}, {1023, -0.181244}});
  return cycle;
}

WaveCycle roundedSawShape() {
  // The saw's ramp, a little faster so that it leaves room for a smoothed
  // reset: it runs from its peak at entry 8 to entry 1010, and a monotone
  // curve through the telling entries of the reset leads back up.
  constexpr double kPeakEntry = 8.0;
  constexpr double kRampEnd = 1010.0;
  const double start = sawRampPosition(0.994446);
  const double speed = (sawRampPosition(-0.073334) - start) / (512.0 - kPeakEntry);
  auto ramp = [&](double k) { return sawRamp(start + speed * (k - kPeakEntry)); };
  auto rampSlope = [&](double k) { return speed * sawRampSlope(start + speed * (k - kPeakEntry)); };

  const MonotoneCubic reset({kRampEnd, 1023.0, 1024.0, 1025.0, kCycle + kPeakEntry},
                            {ramp(kRampEnd), -0.282715, 0.205627, 0.520721, 0.994446}, rampSlope(kRampEnd),
                            rampSlope(kPeakEntry));
  WaveCycle cycle{};
  for (int k = 0; k < kCycle; ++k) {
    if (k >= kPeakEntry && k <= kRampEnd) {
      cycle[k] = ramp(k);
    } else {
      cycle[k] = reset(k < kPeakEntry ? k + kCycle : k);
    }
  }
  return cycle;
}
