#include "effects/time/HvBeatStretcher.h"

#include <algorithm>

#include "effects/base/EffectForms.h"
#include "effects/base/EffectReports.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/SlowestTempo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

namespace {

enum Parameter { kAmount = 0, kGrainsize = 1, kXFade = 2, kGate = 3 };
const char* const kParameterNames[HvBeatStretcher::kParameterCount] = {"Amount", "Grainsize", "XFade", "Gate"};

constexpr double kGrainCeilingAt44100 = 5512.0;  // 0.125 s
constexpr int32_t kDeclickFrames = 100;

int32_t grainCeilingFor(const HvSystemInfo& context) {
  return static_cast<int32_t>(static_cast<double>(context.rateRatio) * kGrainCeilingAt44100);
}

int32_t twoBarsFor(const HvSystemInfo& context) { return static_cast<int32_t>(context.samplesPerBeat * 8.0f); }

}  // namespace

HvBeatStretcher::HvBeatStretcher(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, barNoteTable())) {
  setName("Stretcher");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  twoBars = twoBarsFor(*context);
  grainMax = grainCeilingFor(*context);
  setStoredValueAndApply(kAmount, 0.6f);
  setStoredValueAndApply(kGrainsize, 1.0f);
  setStoredValueAndApply(kXFade, 0.2f);
  captureLeft.init(0, true, true, memoryRegions);
  captureRight.init(0, true, true, memoryRegions);
  ringLeft.init(0, true, true, memoryRegions);
  ringRight.init(0, true, true, memoryRegions);
  // The stretched block has no owner and is not tracked.
  blockLeft.init(std::max(context->tickLength, 1), false, true, nullptr);
  blockRight.init(std::max(context->tickLength, 1), false, true, nullptr);
  sizeBuffers(true);
  addBpmListener(context->tempoListeners, this);
}

HvBeatStretcher::~HvBeatStretcher() {
  removeBpmListener(context->tempoListeners, this);
  blockRight.release();
  blockLeft.release();
  ringRight.release();
  ringLeft.release();
  captureRight.release();
  captureLeft.release();
}

void HvBeatStretcher::sizeBuffers(bool newRate) {
  const int32_t ceiling = grainCeilingFor(*context);
  if (newRate) {
    // Two bars at the slowest tempo behind the grain that heads them.
    const int32_t capture = slowestTempoFrames(context->sampleRate, 8.0) + ceiling;
    try {
      captureLeft.resizeFloatBuffer(std::max(capture, captureLeft.capacity));
      captureRight.resizeFloatBuffer(std::max(capture, captureRight.capacity));
      ringLeft.resizeFloatBuffer(std::max(ceiling, ringLeft.capacity));
      ringRight.resizeFloatBuffer(std::max(ceiling, ringRight.capacity));
    } catch (...) {
      // A grown capture has moved: the player must not keep reading the block it left.
      player.setSource(captureLeft.data, captureRight.data, static_cast<uint32_t>(twoBars),
                       static_cast<uint32_t>(grainMax));
      throw;
    }
  }
  // Held to what the buffers hold, so a rate whose storage could not be had keeps what fits.
  grainMax = std::min({ceiling, ringLeft.capacity, ringRight.capacity});
  twoBars =
      std::max(std::min(twoBarsFor(*context), std::min(captureLeft.capacity, captureRight.capacity) - grainMax), 0);
  captureLeft.size = captureRight.size = twoBars + grainMax;
  ringLeft.size = ringRight.size = grainMax;
  player.setSource(captureLeft.data, captureRight.data, static_cast<uint32_t>(twoBars),
                   static_cast<uint32_t>(grainMax));
  if (twoBars == 0) status = kStatusNoBuffer;
}

void HvBeatStretcher::sampleRateChanged(bool tempoChange) {
  if (tempoChange && twoBarsFor(*context) == twoBars) return;
  sizeBuffers(!tempoChange);
  if (++ringWritePosition >= static_cast<uint32_t>(grainMax)) ringWritePosition = 0;
  if (!tempoChange) setParameter(kGrainsize, getValue(kGrainsize));
}

void HvBeatStretcher::bpmChanged() { sampleRateChanged(true); }

void HvBeatStretcher::setParameter(int index, float value) {
  if (!isParameter(index)) {
    reportFixedText(kUnknownParameterText);
    return;
  }
  HvEffect::setParameter(index, value);
  switch (index) {
    case kAmount:
      amount = heldUnit(value);
      break;
    case kGrainsize:
      setGrainSize(value);
      break;
    case kXFade:
      crossfade = static_cast<float>(static_cast<double>(heldUnit(value)) * 0.9f + 0.1f);
      break;
    default:
      followTrigger(
          lastGate, value, [this] { stop(); }, [this] { captureLoop(); });
      break;
  }
}

void HvBeatStretcher::setGrainSize(float value) {
  const double frames =
      static_cast<double>(grainMax - kShortestGrain) * static_cast<double>(heldUnit(value)) + kShortestGrain;
  // Below about 14 kHz the shortest grain is longer than the ring: held to what the ring holds.
  grainSize = std::min(static_cast<int32_t>(frames), grainMax);
}

int HvBeatStretcher::captureLoop() {
  capturing = true;
  capturePosition = static_cast<uint32_t>(grainMax);
  player.setControls(&amount, &grainSize, &crossfade);
  player.restart();
  // The ring, oldest frame first, heads the capture: the grain before the gate.
  const uint32_t ring = static_cast<uint32_t>(grainMax);
  const uint32_t split = std::min(ringWritePosition, ring);
  std::copy(ringLeft.data + split, ringLeft.data + ring, captureLeft.data);
  std::copy(ringLeft.data, ringLeft.data + split, captureLeft.data + (ring - split));
  std::copy(ringRight.data + split, ringRight.data + ring, captureRight.data);
  std::copy(ringRight.data, ringRight.data + split, captureRight.data + (ring - split));
  declickCount = active ? kDeclickFrames : 0;
  active = true;
  return 1;
}

int HvBeatStretcher::start() { return captureLoop(); }

void HvBeatStretcher::stop() { active = false; }

bool HvBeatStretcher::getPropertyFlag() { return true; }

void HvBeatStretcher::setMix(float mix) { wetGain = mix; }

void HvBeatStretcher::reset() {
  capturePosition = 0;
  ringWritePosition = 0;
  declickCount = 0;
  mixGlide.current = 0.0f;
  mixGlide.step = 0.0f;
}

void HvBeatStretcher::smoothParameters() { mixGlide.update(wetGain, context->smoothingRate); }

void HvBeatStretcher::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == kAmount || index == kXFade) {
    formatPercent(value, text, textSize);
  } else if (index == kGrainsize) {
    formatBipolarPercent(value, text, textSize);
  }
}

void HvBeatStretcher::writeInput(const float* left, const float* right, int frames) {
  if (capturing) {
    // The capture takes every material frame, the last one included.
    const uint32_t end = static_cast<uint32_t>(twoBars + grainMax);
    for (int n = 0; n < frames && capturePosition < end; ++n, ++capturePosition) {
      captureLeft.data[capturePosition] = left[n];
      captureRight.data[capturePosition] = right[n];
    }
    if (capturePosition >= end) capturing = false;
  }
  for (int n = 0; n < frames; ++n) {
    ringLeft.data[ringWritePosition] = left[n];
    ringRight.data[ringWritePosition] = right[n];
    if (++ringWritePosition >= static_cast<uint32_t>(grainMax)) ringWritePosition = 0;
  }
}

void HvBeatStretcher::process(float* left, float* right, int frames) {
  // The stretched block holds one tick: a longer block goes through in pieces of that size.
  const int piece = std::max(std::min(blockLeft.capacity, blockRight.capacity), 1);
  for (int done = 0; done < frames; done += piece) {
    processBlock(left + done, right + done, std::min(piece, frames - done));
  }
}

void HvBeatStretcher::processBlock(float* left, float* right, int frames) {
  writeInput(left, right, frames);
  if (!active) return;

  MixGainRamp ramp = mixGlide.beginBlock(frames);
  ramp.scaleByDry(left, right, frames);

  float* stretchedLeft = blockLeft.data;
  float* stretchedRight = blockRight.data;
  player.render(stretchedLeft, stretchedRight, frames);

  if (declickCount < 1) {
    heldLeft = stretchedLeft[frames - 1];
    heldRight = stretchedRight[frames - 1];
  } else {
    for (int n = 0; n < frames && declickCount > 0; ++n) {
      --declickCount;
      const float w = static_cast<float>(declickCount) / static_cast<float>(kDeclickFrames);
      stretchedLeft[n] = heldLeft * w + (1.0f - w) * stretchedLeft[n];
      stretchedRight[n] = heldRight * w + (1.0f - w) * stretchedRight[n];
    }
  }

  // Settled at the full mix, the stretched signal goes out as it is.
  const bool settledAtFull = mixGlide.current >= 1.0f && mixGlide.step == 0.0f;
  double wet = ramp.wet;
  for (int n = 0; n < frames; ++n) {
    float a = stretchedLeft[n];
    float b = stretchedRight[n];
    if (!settledAtFull) {
      wet += ramp.wetStep;
      a = static_cast<float>(a * wet);
      b = static_cast<float>(b * wet);
    }
    left[n] += a;
    right[n] += b;
  }
}
