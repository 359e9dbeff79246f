#pragma once
// The oscillator kernels' code, written once over a vector of `Width` lanes
// and compiled in one file per instruction set. Every lane runs the scalar
// `render`'s arithmetic in its order with its constants; branches become
// selects between values both computed the same way, so each lane's sample
// equals the scalar one bit for bit. Everything here has internal linkage
// and calls no library function, so that code built for one instruction set
// can never be linked into another's caller. Audio thread; no allocation.

#include <cstdint>

#include "plugin/synth/OscillatorLanes.h"

namespace {
namespace lanes {

template <int Width>
struct Vec {
  typedef float F __attribute__((vector_size(4 * Width)));
  typedef int32_t I __attribute__((vector_size(4 * Width)));
};

template <typename F>
inline F load(const float* from) {
  F v;
  __builtin_memcpy(&v, from, sizeof v);
  return v;
}

template <typename F>
inline void store(float* to, F v) {
  __builtin_memcpy(to, &v, sizeof v);
}

// `mask` (all ones or all zeros per lane, as comparisons give) ? a : b.
template <typename F, typename I>
inline F select(I mask, F a, F b) {
  return (F)((mask & (I)a) | (~mask & (I)b));
}

template <typename F, typename I>
inline F absolute(F x) {
  return (F)((I)x & 0x7fffffff);
}

// trunc: through the integer conversion where |x| < 2^23; a larger float
// (and NaN) is already whole and stays as it is.
template <typename F, typename I>
inline F truncated(F x) {
  const F whole = __builtin_convertvector(__builtin_convertvector(x, I), F);
  return select<F, I>(absolute<F, I>(x) < 8388608.0f, whole, x);
}

template <typename F, typename I>
inline F floored(F x) {
  const F t = truncated<F, I>(x);
  return select<F, I>(t > x, t - 1.0f, t);
}

// foundation/FastSine.h's two sines.
template <typename F, typename I>
inline F fastSin(F x) {
  const F y = 1.2732395f * x - 0.4052847f * x * absolute<F, I>(x);
  return y + 0.225f * (y * absolute<F, I>(y) - y);
}

template <typename F>
inline F fastSinPositive(F x) {
  const F y = 1.2732395f * x - 0.4052847f * x * x;
  return y + 0.225f * (y * y - y);
}

// Whether every lane of `mask` is set.
template <typename I>
inline bool allSet(I mask) {
  constexpr int kWords = sizeof(I) / sizeof(uint64_t);
  uint64_t words[kWords];
  __builtin_memcpy(words, &mask, sizeof mask);
  uint64_t all = ~uint64_t{0};
  for (int i = 0; i < kWords; ++i) all &= words[i];
  return all == ~uint64_t{0};
}

// plugin/synth/OscillatorPhase.h's wrapPhase. The floor, for steps beyond
// one span, is only worked out when a lane needs it.
template <typename F, typename I>
inline F wrapPhase(F phase, float low, float span) {
  const float high = low + span;
  phase = select<F, I>(phase >= high, phase - span, phase);
  const I placed = (phase >= low) & (phase < high);
  if (allSet(placed)) return phase;
  F far = phase - span * floored<F, I>((phase - low) / span);
  far = select<F, I>((far >= low) & (far < high), far, F{} + low);
  return select<F, I>(placed, phase, far);
}

template <int Width>
void sawGroup(SawLanes& s, int g, int samples) {
  using F = typename Vec<Width>::F;
  using I = typename Vec<Width>::I;
  constexpr float kPi = 3.14159265f;
  constexpr float kTwoPi = 6.28318531f;
  constexpr float kFloatEpsilon = 1.1920929e-7f;
  constexpr float kIntegratorLeak = 0.995f;
  {
    F p = load<F>(s.phase + g);
    F sum = load<F>(s.integrator + g);
    F countdown = load<F>(s.restartCountdown + g);
    F out = load<F>(s.lastOutput + g);
    const F harmonics = load<F>(s.harmonicsF + g);
    const F period = load<F>(s.period + g);
    const F dc = load<F>(s.dcOffset + g);
    const F increment = load<F>(s.phaseIncrement + g);
    const F interval = load<F>(s.restartInterval + g);
    const F restartPhase = load<F>(s.restartPhase + g);
    for (int k = 0; k < samples; ++k) {
      const F x = p * harmonics;
      const F w = x - (kTwoPi * truncated<F, I>(x / kTwoPi) + kPi);
      const F numerator = -fastSin<F, I>(w);
      const F denominator = fastSinPositive(p) * period + kFloatEpsilon;
      out = numerator / denominator + (sum - dc);
      store(s.out[k] + g, out);
      sum = out * kIntegratorLeak;

      countdown = countdown - 1.0f;
      const I restart = countdown <= 0.0f;
      countdown = select<F, I>(restart, countdown + interval, countdown);
      sum = select<F, I>(restart, F{}, sum);
      p = select<F, I>(restart, restartPhase, p);
      p = wrapPhase<F, I>(p + increment, 0.0f, kPi);
    }
    store(s.phase + g, p);
    store(s.integrator + g, sum);
    store(s.restartCountdown + g, countdown);
    store(s.lastOutput + g, out);
  }
}

// A step correction: s - (r - 1)² where the edge lies ahead (`ahead`), s + (r - 1)² behind, when r < 1.
template <typename F, typename I>
inline F corrected(F s, I ahead, F r) {
  const F c = (r - 1.0f) * (r - 1.0f);
  return select<F, I>(r < 1.0f, select<F, I>(ahead, s - c, s + c), s);
}

template <int Width>
void pulseGroup(PulseLanes& s, int g, int samples) {
  using F = typename Vec<Width>::F;
  using I = typename Vec<Width>::I;
  {
    F p = load<F>(s.phase + g);
    F w = load<F>(s.width + g);
    F y0 = load<F>(s.previous + g);
    const F dt = load<F>(s.phaseIncrement + g);
    const F widthIncrement = load<F>(s.widthIncrement + g);
    const F gain = load<F>(s.gain + g);
    for (int k = 0; k < samples; ++k) {
      p = wrapPhase<F, I>(p + dt, -1.0f, 2.0f);
      w = w + widthIncrement;
      const F q = p - w;
      F level = select<F, I>(q > 0.0f, w + 1.0f, w - 1.0f);
      const I wrapAhead = p > 0.0f;
      level = corrected<F, I>(level, wrapAhead, select<F, I>(wrapAhead, 1.0f - p, p + 1.0f) / dt);
      const F edge = select<F, I>(q < -1.0f, q + 2.0f, select<F, I>(q > 1.0f, q - 2.0f, q));
      const I edgeAhead = edge > 0.0f;
      level = corrected<F, I>(level, edgeAhead, select<F, I>(edgeAhead, edge, -edge) / dt);
      const F y = 1.2062726f * level;
      store(s.out[k] + g, (y - 0.171f * y0) * gain);
      y0 = y;
    }
    store(s.phase + g, p);
    store(s.width + g, w);
    store(s.previous + g, y0);
  }
}

// Lane counts come in fours: whole vectors first, then a last four lanes
// at four wide, so that one voice's pair costs one narrow pass.
template <int Width>
void renderSaws(SawLanes& s, int laneCount, int samples) {
  int g = 0;
  for (; g + Width <= laneCount; g += Width) sawGroup<Width>(s, g, samples);
  if constexpr (Width > 4) {
    if (g < laneCount) sawGroup<4>(s, g, samples);
  }
}

template <int Width>
void renderPulses(PulseLanes& s, int laneCount, int samples) {
  int g = 0;
  for (; g + Width <= laneCount; g += Width) pulseGroup<Width>(s, g, samples);
  if constexpr (Width > 4) {
    if (g < laneCount) pulseGroup<4>(s, g, samples);
  }
}

}  // namespace lanes
}  // namespace
