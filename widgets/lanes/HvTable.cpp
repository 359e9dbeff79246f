#include "widgets/lanes/HvTable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <thread>

#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

// Values are plain floats so that the buffer list can zero them as bytes;
// every access the audio thread may race with goes through atomic_ref.
static_assert(std::atomic_ref<float>::required_alignment <= alignof(float),
              "lane values are accessed atomically in place");

std::atomic<HvTable*> HvTable::tableCopySource{nullptr};

namespace {

/** The whole-number part of x as a count, or -1 when x is not a usable count (NaN too). */
int truncatedCount(double x) {
  if (!(x >= 0.0) || x >= static_cast<double>(INT_MAX)) return -1;
  return static_cast<int>(x);
}

}  // namespace

HvTable::HvTable(HvSystemInfo* system, int size) : HvTable(system, size, kChunkIdTable) {}

HvTable::HvTable(HvSystemInfo* system, int size, int32_t chunkId)
    : HvChunkableClass(chunkId), visibleEnd(static_cast<float>(size)), system(system) {
  setSize(size, kFillWithDefault);
  flags.store(kInitialFlags);
}

HvTable::~HvTable() {
  freeValues();
  HvTable* self = this;
  tableCopySource.compare_exchange_strong(self, nullptr);
}

// --- Storage -------------------------------------------------------------------

void HvTable::storeValue(int i, float v) {
  std::atomic_ref<float>(values[static_cast<size_t>(i)]).store(v, std::memory_order_relaxed);
  // The mirror behind the last value must follow value 0 at every write, or
  // a read between the last and the first step blends towards a stale value.
  if (i == 0) std::atomic_ref<float>(values[static_cast<size_t>(count)]).store(v, std::memory_order_relaxed);
}

void HvTable::copyRawValues(float* out, int n) const {
  const int stored = values == nullptr ? 0 : std::clamp(n, 0, static_cast<int>(count));
  for (int i = 0; i < stored; ++i) out[i] = valueAt(i);
  for (int i = stored; i < n; ++i) out[i] = 0.0f;
}

void HvTable::setRawValue(int i, float v) {
  if (static_cast<uint32_t>(i) < static_cast<uint32_t>(count)) storeValue(i, v);
}

float HvTable::clampToBounds(float v) const {
  if (v > max) v = max;
  if (v < min) v = min;
  return v;
}

float HvTable::interpolatedAt(float p) const {
  const int k = static_cast<int>(p);
  const float a = valueAt(k);
  const float b = valueAt(k + 1);  // may be the mirror
  return a + (b - a) * (p - static_cast<float>(k));
}

void HvTable::waitForViewLock() const {
  // The view holds the lock only while it draws or drags and gives up after
  // its own bound when we are busy, so this wait ends.
  while ((flags.load(std::memory_order_acquire) & kViewLock) != 0) std::this_thread::yield();
}

void HvTable::freeValues() {
  if (values != nullptr && valuesRegistered && system != nullptr && system->bufferOwner != nullptr)
    system->bufferOwner->remove(values.get());
  valuesRegistered = false;
  values.reset();
  count = 0;
}

// --- Shape -----------------------------------------------------------------------

void HvTable::setSize(int n, int mode) {
  if (n < 0 || n == count) return;
  raiseBusy();
  waitForViewLock();
  if (n == 0) {
    freeValues();  // busy stays raised: an empty table reads 0 everywhere
    return;
  }
  allocateValues(n, mode);
  length = 0.0f;
  if (system != nullptr && system->samplesPerBeat != 0.0f)
    length = system->tickLengthFloat * static_cast<float>(n) / system->samplesPerBeat;
  clearBusy();
}

void HvTable::allocateValues(int n, int mode) {
  auto fresh = std::make_unique<float[]>(static_cast<size_t>(n) + 1);
  std::fill(fresh.get(), fresh.get() + n + 1, defaultValue);
  if (mode == kKeepValues) {
    std::copy(values.get(), values.get() + std::min(count, n), fresh.get());
  } else if (mode == kResample && count > 0) {
    // new[j] = old[j · count / n], reaching old[count] (the mirror) at j = n;
    // computed exactly, so a running float step cannot drift off the mirror.
    for (int j = 0; j <= n; ++j) {
      const int64_t source = std::min<int64_t>(static_cast<int64_t>(j) * count / n, count);
      fresh[static_cast<size_t>(j)] = values[static_cast<size_t>(source)];
    }
  }
  fresh[static_cast<size_t>(n)] = fresh[0];
  for (int i = 0; i <= n; ++i) fresh[static_cast<size_t>(i)] = clampToBounds(fresh[static_cast<size_t>(i)]);

  RegisteredBufferList* owner = system != nullptr ? system->bufferOwner : nullptr;
  const bool registerFresh = hasFlags(kRegisteredBuffer) && owner != nullptr;
  if (registerFresh) owner->add(fresh.get(), (static_cast<size_t>(n) + 1) * sizeof(float));
  if (values != nullptr && valuesRegistered && owner != nullptr) owner->remove(values.get());
  values = std::move(fresh);
  valuesRegistered = registerFresh;
  count = n;
}

void HvTable::setLength(float beats, int mode) {
  length = beats;
  if (system == nullptr || system->tickLengthFloat == 0.0f) return;
  setSize(truncatedCount(static_cast<double>(beats) * system->samplesPerBeat / system->tickLengthFloat), mode);
}

void HvTable::setLengthTimesFour(float x, int mode) { setLength(4.0f * x, mode); }

int HvTable::stepsOf(float beats) { return truncatedCount(static_cast<double>(beats)); }

// --- Reads -----------------------------------------------------------------------

float HvTable::readAtCursor() {
  if (isBusy()) return 0.0f;
  const float p = readCursor.load(std::memory_order_relaxed);
  if (!(p >= 0.0f && p < static_cast<float>(count))) return 0.0f;
  return interpolatedAt(p);
}

float HvTable::readStep(int i) {
  if (isBusy() || static_cast<uint32_t>(i) >= static_cast<uint32_t>(count)) return 0.0f;
  readCursor.store(static_cast<float>(i), std::memory_order_relaxed);
  return valueAt(i);
}

float HvTable::readAt(float position) {
  if (isBusy()) return 0.0f;
  if (!hasFlags(kInterpolate)) {
    if (!(position > -1.0f && position < static_cast<float>(count))) return 0.0f;
    return HvTable::readStep(static_cast<int>(position));
  }
  if (!(position >= 0.0f && position < static_cast<float>(count))) return 0.0f;
  readCursor.store(position, std::memory_order_relaxed);
  return interpolatedAt(position);
}

float HvTable::readNormalised(float position) {
  if (isBusy() || !(position >= 0.0f && position < static_cast<float>(count))) return 0.0f;
  const float p = hasFlags(kInterpolate) ? position : std::trunc(position);
  const float span = std::fabs(max - min);
  if (!(span > 0.0f)) return 0.0f;
  const float n = (interpolatedAt(p) - min) / span;
  return n > 1.0f ? 1.0f : (n >= 0.0f ? n : 0.0f);  // NaN reads as 0
}

// --- Writes ----------------------------------------------------------------------

void HvTable::setStep(int i, float v) { HvTable::setSteps(i, &v, 1); }

void HvTable::setSteps(int first, const float* values, int n) {
  if (isBusy()) return;
  const bool noEqualNeighbours = hasFlags(kNoEqualNeighbours);
  for (int k = 0; k < n; ++k) {
    const int i = first + k;
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(count)) continue;
    float v = values[k];
    if (noEqualNeighbours && v == valueAt(i == 0 ? count - 1 : i - 1)) v = v > max - 0.0001f ? v - 0.0001f : v + 0.0001f;
    storeValue(i, v);
  }
}

void HvTable::writeNormalised(float position, float n) {
  if (isBusy() || !(position >= 0.0f && position < static_cast<float>(count))) return;
  const int k = static_cast<int>(position);
  n = n > 1.0f ? 1.0f : (n >= 0.0f ? n : 0.0f);  // NaN writes the minimum
  const float span = std::fabs(max - min);
  float v = span * n + min;
  if (hasFlags(kNoEqualNeighbours) && v == valueAt(k == 0 ? count - 1 : k - 1)) v += 0.0001f;
  if (hasFlags(kIntegerValues)) {
    v = min + std::trunc((span + 1.0f) * n);
    if (v < min) v = min;
    if (v > max) v = max;
  }
  storeValue(k, v);
}

void HvTable::storeAtWriteCursor(float v) {
  if (isBusy()) return;
  const float cursor = writeCursor.load(std::memory_order_relaxed);
  if (!(cursor >= 0.0f && cursor < static_cast<float>(count))) return;
  storeValue(static_cast<int>(cursor), v);
}

void HvTable::writeAtWriteCursor(float v) { storeAtWriteCursor(v); }

void HvTable::writeOwnAtWriteCursor(float v) { storeAtWriteCursor(v); }

float HvTable::roundedToWhole(float v) {
  // (v + 0.5) is taken to single precision first, as the stored values are.
  const float shifted = static_cast<float>(v + 0.5f) - 0.5f;
  return std::nearbyint(shifted);  // the default rounding mode: ties to even
}

void HvTable::writeRoundedAtWriteCursor(float v) { writeOwnAtWriteCursor(roundedToWhole(v)); }

void HvTable::setIntegerValues(bool on) {
  if (!on) {
    flags.fetch_and(~kIntegerValues, std::memory_order_acq_rel);
    return;
  }
  if (count > 0 && !isBusy())
    for (int i = 0; i < count; ++i) storeValue(i, clampToBounds(roundedToWhole(valueAt(i))));
  flags.fetch_or(kIntegerValues, std::memory_order_acq_rel);
}

int HvTable::getCurrentRow() const { return 0; }

void HvTable::markModified() {}

void HvTable::setVisibleStart(float v) {
  if (v >= 0.0f && v <= static_cast<float>(count)) visibleStart = v;
}

void HvTable::setVisibleEnd(float v) {
  if (v >= 0.0f && v <= static_cast<float>(count)) visibleEnd = v;
}
