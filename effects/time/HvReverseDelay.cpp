#include "effects/time/HvReverseDelay.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/EffectReports.h"
#include "effects/base/HeldValues.h"
#include "effects/base/SlowestTempo.h"
#include "foundation/HvSystemInfo.h"

namespace {

// The guard of both smoothers: the float 1e-16 widened.
constexpr double kGuard = static_cast<double>(1e-16f);
// The indices accepted without effect beside the segment.
constexpr int kLastQuietIndex = 4;

// Four beats at the slowest tempo and one value: a whole four-beat segment fits at any tempo.
int storeFramesFor(const HvSystemInfo& context) { return slowestTempoFrames(context.sampleRate, 4.0) + 1; }

// A value s routed by the toggle: to the first output while it is 0, to the second while it is 1.
struct Routed {
  float a = 0.0f;
  float b = 0.0f;
};
Routed route(float s, float toggle) {
  Routed out;
  const int k = static_cast<int>(toggle);
  const float r = toggle - static_cast<float>(k);
  if (k == 1) {
    out.b = s;
  } else if (k == 0) {
    out.a = static_cast<float>(std::sqrt(1.0 - static_cast<double>(r)) * static_cast<double>(s));
    out.b = static_cast<float>(std::sqrt(static_cast<double>(r)) * static_cast<double>(s));
  }
  return out;
}

// The linear selector over three inputs: 0 gives the first, 1 up to below 2 the second (the third is
// equal to it here); the picks are held to the three.
float select(float q, float e0, float e1, float e2) {
  const float inputs[3] = {e0, e1, e2};
  const double position = static_cast<double>(q);
  const int i0 = heldIndex(position + static_cast<double>(1e-7f), 3);
  const int i1 = heldIndex(position + static_cast<double>(0.999999f), 3);
  const float fraction = static_cast<float>(position - std::trunc(nanAsZero(position)));
  return static_cast<float>(static_cast<double>(inputs[i0]) +
                            (static_cast<double>(inputs[i1]) - static_cast<double>(inputs[i0])) * fraction);
}

float widened(float x, double add) { return static_cast<float>(static_cast<double>(x) + add); }

}  // namespace

HvReverseDelay::HvReverseDelay(int id, HvSystemInfo* context)
    : HvEffect(id, kParameterCount, context, nullptr),
      leftA(context, storeFramesFor(*context)),
      leftB(context, storeFramesFor(*context)),
      rightA(context, storeFramesFor(*context)),
      rightB(context, storeFramesFor(*context)) {
  reset();
  sampleRateChanged(false);
  addBpmListener(context->tempoListeners, this);
}

HvReverseDelay::~HvReverseDelay() { removeBpmListener(context->tempoListeners, this); }

void HvReverseDelay::setupStore(HvTable& store) {
  store.min = -1.0f;
  store.max = 1.0f;
  store.flags.store(kStoreFlags);
  store.resetToDefault();
}

int HvReverseDelay::storeFrames() const { return leftA.getCount(); }

void HvReverseDelay::reset() {
  first = Coefficients{};
  second = Coefficients{};
  selector = {};
  segment.x = segment.beats = segment.exact = segment.whole = 0.0f;
  segmentCounter = 0.0f;
  toggle = 0.0f;
  toggleSmoother = {};
  fadeStart = fadeCounter = fadePrevious = 0.0f;
  fadeGain = 1.0f;
  parameterCopy = 1.0f;
  for (HvTable* store : {&leftA, &leftB, &rightA, &rightB}) setupStore(*store);
  for (int i = 0; i < 32; ++i) triangle[static_cast<std::size_t>(i)] = static_cast<float>(i <= 16 ? i : 32 - i);
  triangleCount = 32;
}

void HvReverseDelay::computeCoefficients(Coefficients& group) const {
  const float rate = context->sampleRate;
  group.hi = rate / upperDivisor;
  group.lo = rate / lowerDivisor;
  group.fc = cutoff > group.hi ? group.hi : (group.lo > cutoff ? group.lo : cutoff);
  group.piOverRate = pi / rate;
  group.w = group.piOverRate * group.fc;
  group.w2 = group.w * group.w;
  group.w3 = group.w2 * group.w;
  group.w5 = group.w3 * group.w2;
  group.thirdProduct = thirdOrder * group.w3;
  group.fifthProduct = fifthOrder * group.w5;
  group.sum = group.thirdProduct + group.fifthProduct;
  group.t = group.sum + group.w;
  group.oneMinusT = one - group.t;
  group.onePlusT = one + group.t;
  group.a = group.oneMinusT / group.onePlusT;
  group.b = group.t / group.onePlusT;
}

void HvReverseDelay::sampleRateChanged(bool tempoChange) {
  computeCoefficients(first);
  computeCoefficients(second);
  // The selector's input terms in the toggle smoother's form with a target of 1: p rises to 1.
  selector.u0 = first.b * one;
  selector.u1 = first.b * widened(one, kGuard);
  if (!tempoChange) {
    for (HvTable* store : {&leftA, &leftB, &rightA, &rightB}) store->setSize(storeFramesFor(*context), 0);
  }
  setParameter(0, parameterCopy);
}

void HvReverseDelay::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
}

void HvReverseDelay::setParameter(int index, float value) {
  if (index == 0) {
    HvEffect::setParameter(0, value);
    parameterCopy = value;
    segment.x = heldUnit(value);
    segment.beats = segment.beatsPerUnit * segment.x;
    // Held to the stores as a backstop: they hold four beats at the slowest tempo.
    const float longest = static_cast<float>(storeFrames() - 1);
    segment.exact = std::min(context->samplesPerBeat * segment.beats, longest);
    segment.whole = std::trunc(segment.exact);
    fadeStart = segment.whole - fadeLength;
  } else if (index < 0 || index > kLastQuietIndex) {
    reportUnknownParameter(name);
  }
}

void HvReverseDelay::smoothParameters() {}

int HvReverseDelay::start() { return 1; }

bool HvReverseDelay::getPropertyFlag() { return false; }

void HvReverseDelay::processWet(float*, float*, int) {}

float HvReverseDelay::channelSelection(const Channel& channel, float input, float cA, float cB, float readA,
                                       float readB) {
  const Routed in = route(input, toggle);
  // What the stores take carries the newer designs' offset, so a stored sample the size of the
  // smallest normal float, weighed by the dip and the wet gain, never comes back subnormal.
  const float outA = channel.a->readAt(readA);
  channel.a->setRawValue(static_cast<int>(cB), withNewerGuard(in.b));
  const float outB = channel.b->readAt(readB);
  channel.b->setRawValue(static_cast<int>(cA), withNewerGuard(in.a));
  const float mixed = select(toggleSmoother.y, outA, outB, outB);
  const float wet = fadeGain * mixed;
  return select(selector.p, input, wet, wet);
}

void HvReverseDelay::process(float* left, float* right, int frames) {
  if (wetGain == 0.0f) return;  // the audio passes and no state moves
  const Channel leftStores{&leftA, &leftB};
  const Channel rightStores{&rightA, &rightB};
  for (int n = 0; n < frames; ++n) {
    selector.q2 = selector.q1;
    selector.q1 = widened(selector.p, kGuard);
    selector.p = first.a * selector.q2 + selector.u0 + selector.u1;

    segmentCounter += one;
    if (segmentCounter >= segment.whole) segmentCounter = 0.0f;
    const float trigger = segmentCounter == 0.0f ? 1.0f : 0.0f;
    toggle += trigger;
    if (toggle >= togglePeriod) toggle = 0.0f;

    toggleSmoother.q2 = toggleSmoother.q1;
    toggleSmoother.d2 = toggleSmoother.d1;
    toggleSmoother.q1 = widened(toggleSmoother.y, kGuard);
    toggleSmoother.d1 = widened(toggle, kGuard);
    toggleSmoother.y = second.a * toggleSmoother.q2 + second.b * toggle + second.b * toggleSmoother.d2;

    const Routed counter = route(segmentCounter, toggle);
    const float readA = segment.exact - counter.a;
    const float readB = segment.exact - counter.b;

    // The fade shaper runs once a frame, before either channel takes its gain.
    const float atFadeStart = segmentCounter == fadeStart ? 1.0f : 0.0f;
    if (fadeCounter == 0.0f) {
      if (atFadeStart != fadePrevious) fadeCounter = 1.0f;
    } else {
      fadeCounter += 1.0f;
      if (fadeCounter >= fadeLength) {
        fadePrevious = atFadeStart;
        fadeCounter = 0.0f;
      }
    }
    fadeGain = one - triangle[static_cast<std::size_t>(static_cast<int>(fadeCounter) % 32)] / fadeLength;

    const float leftIn = left[n];
    const float rightIn = right[n];
    const float leftSelection = channelSelection(leftStores, leftIn, counter.a, counter.b, readA, readB);
    const float rightSelection = channelSelection(rightStores, rightIn, counter.a, counter.b, readA, readB);
    left[n] = leftSelection * wetGain + leftIn * dryGain;
    right[n] = rightIn * dryGain + rightSelection * wetGain;
  }
}
