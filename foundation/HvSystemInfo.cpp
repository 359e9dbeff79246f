#include "foundation/HvSystemInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "foundation/HvInitInterface.h"
#include "foundation/PowInt.h"

namespace {

// Serials tell contexts apart for objects that cache one (a clone must not
// reach back into a context that died); the first context of the process is 0.
std::atomic<int> nextSerial{0};

constexpr double kMinTempo = HvSystemInfo::kLowestTempo;
constexpr double kTempoLimit = HvSystemInfo::kTempoCeiling;
constexpr std::align_val_t kHeldBufferAlignment{16};

}  // namespace

HvSystemInfo::HvSystemInfo(int heldCapacity, RegisteredBufferList* bufferOwner, TempoListenerList* tempoListeners)
    : heldCapacity(static_cast<float>(std::max(heldCapacity, 0))),
      heldOrder(static_cast<size_t>(std::max(heldCapacity, 0)), 0),
      bufferOwner(bufferOwner),
      tempoListeners(tempoListeners),
      serial(nextSerial.fetch_add(1)) {
  const size_t slots = static_cast<size_t>(std::max(heldCapacity, 0));
  for (float*& buffer : heldBuffers) {
    buffer = static_cast<float*>(::operator new[](std::max<size_t>(slots, 1) * sizeof(float), kHeldBufferAlignment));
    std::memset(buffer, 0, std::max<size_t>(slots, 1) * sizeof(float));
  }
  buildTables();
  // Samples and ticks per beat keep their construction values until the
  // first setter; everything else starts from 44,100 Hz and the tick of 200.
  storeRateFields(sampleRate);
}

HvSystemInfo::~HvSystemInfo() {
  for (HvInitInterface* lane : lanes) {
    if (lane != nullptr && lane->registeredWith == this) lane->registeredWith = nullptr;
  }
  lanes.clear();
  for (float*& buffer : heldBuffers) {
    ::operator delete[](buffer, kHeldBufferAlignment);
    buffer = nullptr;
  }
}

void HvSystemInfo::buildTables() {
  // Entry by entry in single precision, as oscillators and effects expect:
  // note 69 comes out at 440 Hz within the drift of 105 float products.
  float frequency = 1.021975f;
  for (int i = 0; i < kNoteFrequencyCount; ++i) {
    noteFrequency[i].value = frequency;
    frequency *= 1.0594631f;
  }
  for (int i = 0; i + 1 < kNoteFrequencyCount; ++i) {
    noteFrequency[i].difference = noteFrequency[i + 1].value - noteFrequency[i].value;
  }

  constexpr int kCentre = kSemitoneRatioCount / 2;
  for (int k = 0; k <= kCentre; ++k) {
    semitoneRatio[kCentre + k].value = static_cast<float>(powInt(1.0594630943592953, k));
  }
  for (int k = 1; k <= kCentre; ++k) {
    semitoneRatio[kCentre - k].value = static_cast<float>(powInt(0.9438743126816934, k));
  }
  for (int i = 0; i + 1 < kSemitoneRatioCount; ++i) {
    semitoneRatio[i].difference = semitoneRatio[i + 1].value - semitoneRatio[i].value;
  }
}

void HvSystemInfo::setSampleRate(float rate) {
  if (!takesSampleRate(rate)) return;
  // The audio thread sets the rate it has again at every tempo change; the
  // fields other threads read are written only when it changes.
  if (rate != sampleRate) storeRateFields(rate);
  updateTimeConstants();
}

void HvSystemInfo::setTempo(double bpm) {
  if (!std::isfinite(bpm) || bpm >= kTempoLimit) return;
  tempo = bpm < kMinTempo ? kMinTempo : bpm;
  updateTimeConstants();
}

void HvSystemInfo::setTickLength(int samples) {
  // A tick shorter than one sample would divide by zero in every derived field.
  if (samples < 1) return;
  tickLengthFloat = static_cast<float>(samples);
  tickLength = samples;
  smoothingRate = 1.0f / tickLengthFloat;
  storeRateFields(sampleRate);
  updateTimeConstants();
}

void HvSystemInfo::storeRateFields(float rate) {
  sampleRate = rate;
  sampleTime = 1.0f / rate;
  tickTime = tickLengthFloat / rate;
  rateRatio = rate * 2.2675737e-5f;
  twoSampleTime = 2.0f / rate;
  radiansPerSample = 6.2831855f / rate;
  halfRadiansPerSample = 3.1415927f / rate;
  updateRateConstants();
}

void HvSystemInfo::updateRateConstants() {
  samplesPerMs = static_cast<float>(0.001 * sampleRate);
  ticksPerMs = static_cast<float>(0.001 * sampleRate / tickLengthFloat);
  time1024 = static_cast<float>(1.0 / (sampleRate * 0.0009765625));
  rateOverTwoPi = static_cast<float>(sampleRate * 0.15915494309644432);
}

void HvSystemInfo::updateTimeConstants() {
  const auto perBeat = static_cast<float>(sampleRate / (tempo.load(std::memory_order_relaxed) * 0.016666666666666666));
  samplesPerBeat.store(perBeat, std::memory_order_relaxed);
  ticksPerBeat.store(perBeat / tickLengthFloat, std::memory_order_relaxed);
}

void HvSystemInfo::addLane(HvInitInterface* lane) { lanes.push_back(lane); }

void HvSystemInfo::removeLane(const HvInitInterface* lane) {
  auto found = std::find(lanes.begin(), lanes.end(), lane);
  if (found != lanes.end()) lanes.erase(found);
}

template <typename Operation>
void HvSystemInfo::forEachLane(int id, Operation operation) {
  for (size_t i = 0; i < lanes.size(); ++i) {
    HvInitInterface* lane = lanes[i];
    if (lane != nullptr && lane->getId() == id) operation(*lane);
  }
  redrawRequest.store(true);
}

void HvSystemInfo::copyAll(int id, int from, int to) {
  forEachLane(id, [from, to](HvInitInterface& lane) { lane.copy(from, to); });
}

void HvSystemInfo::pasteAll(int id, int from, int to) {
  forEachLane(id, [from, to](HvInitInterface& lane) { lane.paste(from, to); });
}

void HvSystemInfo::randomizeAll(int id) {
  forEachLane(id, [](HvInitInterface& lane) { lane.randomize(); });
}

void HvSystemInfo::rotateLeftAll(int id, int from, int to) {
  forEachLane(id, [from, to](HvInitInterface& lane) { lane.rotateLeft(from, to); });
}

void HvSystemInfo::rotateRightAll(int id, int from, int to) {
  forEachLane(id, [from, to](HvInitInterface& lane) { lane.rotateRight(from, to); });
}
