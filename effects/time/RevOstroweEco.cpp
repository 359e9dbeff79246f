#include "effects/time/RevOstroweEco.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "effects/base/HeldValues.h"
#include "foundation/HvSystemInfo.h"

namespace {

const char* const kParameterNames[RevOstroweEcoShot::kParameterCount] = {"Room Size", "Reverb Time", "Reflectivity",
                                                                       "Input"};
const float kDefaults[RevOstroweEcoShot::kParameterCount] = {0.61f, 0.5f, 0.5489f, 1.0f};
constexpr int kNetworkParameters = 3;
constexpr float kInputScale = 0.25f;
constexpr float kGateOpenAbove = 0.5f;

// Where the blend sources point until the first setMix: the effect is silent.
const float kSilentSource = 0.0f;

void applyNetworkParameter(ReverbNetwork& network, int index, float value) {
  switch (index) {
    case 0:
      network.setRoomSize(value);
      break;
    case 1:
      network.setReverbTime(value);
      break;
    case 2:
      network.setReflectivity(value);
      break;
    default:
      break;
  }
}

void writeNetworkDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index < 0 || index >= kNetworkParameters || textSize == 0) return;
  std::snprintf(text, textSize, "%8.2f", static_cast<double>(value) * 100.0);
}

// One block through the network: the input × 0.25 × the gate in, the wet sums out.
struct NetworkBlock {
  void run(ReverbNetwork& network, const float* left, const float* right, int frames, double gate) {
    for (int n = 0; n < frames; ++n) {
      const auto i = static_cast<std::size_t>(n);
      inLeft[i] = static_cast<float>(static_cast<double>(left[n]) * static_cast<double>(kInputScale) * gate);
      inRight[i] = static_cast<float>(static_cast<double>(right[n]) * static_cast<double>(kInputScale) * gate);
    }
    network.runBlock(inLeft.data(), inRight.data(), wetLeft.data(), wetRight.data(), frames);
  }
  std::array<float, ReverbNetwork::kMaxBlock> inLeft, inRight, wetLeft, wetRight;
};

}  // namespace

RevOstroweEco::RevOstroweEco(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table), network(context) {
  mixGlide.context = context;
  setName("Reverb HQ");
  network.allocateLines(memoryRegions);
  RevOstroweEco::sampleRateChanged(false);
  RevOstroweEco::stop();
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
}

void RevOstroweEco::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  applyNetworkParameter(network, index, value);
}

void RevOstroweEco::reset() {}

void RevOstroweEco::smoothParameters() {
  mixGlide.smooth();
  network.smoothRoomSizeAndDelays();
}

void RevOstroweEco::sampleRateChanged(bool) { network.rateChanged(); }

void RevOstroweEco::stop() { network.stop(); }

bool RevOstroweEco::getPropertyFlag() { return true; }

void RevOstroweEco::setMix(float value) {
  mix = value;
  mixGlide.target = static_cast<double>(heldUnit(value));
}

void RevOstroweEco::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  writeNetworkDisplay(index, value, text, textSize);
}

void RevOstroweEco::process(float* left, float* right, int frames) {
  NetworkBlock block;
  for (int start = 0; start < frames; start += ReverbNetwork::kMaxBlock) {
    const int count = std::min(frames - start, ReverbNetwork::kMaxBlock);
    float* l = left + start;
    float* r = right + start;
    block.run(network, l, r, count, 1.0);
    for (int n = 0; n < count; ++n) {
      const auto i = static_cast<std::size_t>(n);
      const double inL = l[n];
      const double inR = r[n];
      const double wetShare = mixGlide.next();
      l[n] = static_cast<float>(inL + (static_cast<double>(block.wetLeft[i]) - inL) * wetShare);
      r[n] = static_cast<float>(inR + (static_cast<double>(block.wetRight[i]) - inR) * wetShare);
    }
  }
}

RevOstroweEcoShot::RevOstroweEcoShot(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table),
      network(context),
      blendSources{{{&dryLeft, &dryRight}, {&wetLeftSource, &wetRightSource}, {&wetLeftSource, &wetRightSource}}},
      lowLeft(&kSilentSource),
      lowRight(&kSilentSource),
      highLeft(&kSilentSource),
      highRight(&kSilentSource) {
  setName("Reverb HQ");
  network.allocateLines(memoryRegions);
  // Applies the values the base holds now (all 0) and clears the lines.
  RevOstroweEcoShot::sampleRateChanged(false);
  RevOstroweEcoShot::stop();
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
}

void RevOstroweEcoShot::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  applyNetworkParameter(network, index, value);
}

void RevOstroweEcoShot::reset() {}

void RevOstroweEcoShot::smoothParameters() { network.smoothRoomSizeAndDelays(); }

void RevOstroweEcoShot::sampleRateChanged(bool) {
  network.rateChanged();
  for (int i = 0; i < kParameterCount; ++i) setParameter(i, getValue(i));
  stop();
}

void RevOstroweEcoShot::stop() { network.stop(); }

bool RevOstroweEcoShot::getPropertyFlag() { return true; }

void RevOstroweEcoShot::setMix(float value) {
  mix = value;
  // The integer part picks the pair: held into 0..1, the upper pair is at most the third.
  const float held = heldUnit(value);
  mixIndex = static_cast<int32_t>(held);
  const SourcePair& low = blendSources[static_cast<std::size_t>(mixIndex)];
  const SourcePair& high = blendSources[static_cast<std::size_t>(mixIndex) + 1];
  lowLeft = low[0];
  lowRight = low[1];
  highLeft = high[0];
  highRight = high[1];
  blendLeft = blendRight = held - static_cast<float>(mixIndex);
}

void RevOstroweEcoShot::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  writeNetworkDisplay(index, value, text, textSize);
}

void RevOstroweEcoShot::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  const double gate = getValue(3) > kGateOpenAbove ? 1.0 : 0.0;
  NetworkBlock block;
  for (int start = 0; start < frames; start += ReverbNetwork::kMaxBlock) {
    const int count = std::min(frames - start, ReverbNetwork::kMaxBlock);
    float* l = left + start;
    float* r = right + start;
    block.run(network, l, r, count, gate);
    for (int n = 0; n < count; ++n) {
      const auto i = static_cast<std::size_t>(n);
      inputLeft = l[n];
      inputRight = r[n];
      dryLeft = inputLeft;
      dryRight = inputRight;
      wetLeftSource = block.wetLeft[i];
      wetRightSource = block.wetRight[i];
      outLeft = static_cast<float>(static_cast<double>(*lowLeft) +
                                   (static_cast<double>(*highLeft) - static_cast<double>(*lowLeft)) *
                                       static_cast<double>(blendLeft));
      outRight = static_cast<float>(static_cast<double>(*lowRight) +
                                    (static_cast<double>(*highRight) - static_cast<double>(*lowRight)) *
                                        static_cast<double>(blendRight));
      l[n] = outLeft;
      r[n] = outRight;
    }
  }
}
