#include "effects/base/HvEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/base/EffectValueFormat.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueList.h"
#include "foundation/TextFunctions.h"

namespace {

constexpr int kNameCharacters = static_cast<int>(kEffectNameSize) - 1;

}  // namespace

HvEffect::HvEffect(int id, int parameterCount, HvSystemInfo* context, const NoteValueSplit* syncLists)
    : values(static_cast<std::size_t>(std::max(parameterCount, 0))),
      id(id),
      parameterCount(std::max(parameterCount, 0)),
      context(context),
      syncLists(syncLists) {
  const std::size_t count = static_cast<std::size_t>(this->parameterCount);
  storedValues.assign(count, 0.5f);
  parameterNames.resize(count);
  for (auto& parameterName : parameterNames) copyBounded(parameterName.data(), "no name set", kNameCharacters);
  for (auto& value : values) value.store(0.0f, std::memory_order_relaxed);
  memoryRegions = context->bufferOwner;
}

HvEffect::~HvEffect() = default;

void HvEffect::processFrame(float*, float*) {}

void HvEffect::process(float*, float*, int) {}

void HvEffect::processWet(float*, float*, int) {}

void HvEffect::setParameter(int index, float value) {
  if (isParameter(index)) values[static_cast<std::size_t>(index)].store(value, std::memory_order_relaxed);
}

void HvEffect::setOption(int, int) {}

int HvEffect::getOption(int) { return 0; }

void HvEffect::spareHook1(int, int) {}

int HvEffect::spareHook2(int) { return 0; }

void HvEffect::spareHook3(int) {}

int HvEffect::spareHook4() { return 0; }

int HvEffect::spareHook5() { return 0; }

void HvEffect::getParameterName(int index, char* text) {
  if (text == nullptr) return;
  copyBounded(text, isParameter(index) ? parameterNames[static_cast<std::size_t>(index)].data() : "unused",
              kNameCharacters);
}

void HvEffect::reset() {}

void HvEffect::smoothParameters() {}

void HvEffect::sampleRateChanged(bool) {}

int HvEffect::start() { return 1; }

void HvEffect::stop() {}

bool HvEffect::getPropertyFlag() { return false; }

void HvEffect::spareHook6(int) {}

void HvEffect::spareHook7(int) {}

void HvEffect::setMix(float mix) {
  this->mix = mix;
  // Outside 0..1 one of the roots would be NaN and silence every later
  // sample; the gains take the nearest end instead.
  const float held = std::isnan(mix) ? 0.0f : std::clamp(mix, 0.0f, 1.0f);
  wetGain = static_cast<float>(std::sqrt(static_cast<double>(held)));
  dryGain = static_cast<float>(std::sqrt(static_cast<double>(1.0f - held)));
}

float HvEffect::getParameter(int index) {
  return isParameter(index) ? storedValues[static_cast<std::size_t>(index)] : 0.0f;
}

int HvEffect::spareHook8(int, int) { return 1; }

void HvEffect::spareHook9(int) {}

void HvEffect::setMemoryRegions(RegisteredBufferList* regions) { memoryRegions = regions; }

void HvEffect::getParameterDisplay(int, float value, char* text, std::size_t textSize) {
  writeEffectText(text, textSize, "%f", static_cast<double>(value));
}

bool HvEffect::hasFeature(int) { return false; }

void HvEffect::setSyncMode(int mode) {
  syncMode = mode;
  reapplyValues();
}

void HvEffect::getValueNames(int, std::vector<std::string>&) {}

float HvEffect::getInfo(int) { return 0.0f; }

float HvEffect::getValue(int index) const {
  return isParameter(index) ? values[static_cast<std::size_t>(index)].load(std::memory_order_relaxed) : 0.0f;
}

void HvEffect::setStoredValue(int index, float value) {
  if (isParameter(index)) storedValues[static_cast<std::size_t>(index)] = value;
}

void HvEffect::setStoredValueAndApply(int index, float value) {
  if (!isParameter(index)) return;
  storedValues[static_cast<std::size_t>(index)] = value;
  setParameter(index, value);
}

char* HvEffect::getName() { return name; }

void HvEffect::setAuxValue(float value) { auxValue = value; }

const NoteValueList* HvEffect::getSyncList() const {
  return syncLists == nullptr ? nullptr : syncLists->list(syncMode);
}

void HvEffect::getValueDisplay(int index, char* text, std::size_t textSize) {
  if (isParameter(index)) getParameterDisplay(index, getValue(index), text, textSize);
}

void HvEffect::reapplyValues() {
  for (int i = 0; i < parameterCount; ++i) setParameter(i, getValue(i));
}

bool HvEffect::isParameter(int index) const {
  // Compared unsigned, so a negative index falls outside too.
  return static_cast<unsigned>(index) < static_cast<unsigned>(parameterCount);
}

void HvEffect::setName(const char* text) { copyBounded(name, text, kNameCharacters); }

void HvEffect::setParameterName(int index, const char* text) {
  if (isParameter(index)) copyBounded(parameterNames[static_cast<std::size_t>(index)].data(), text, kNameCharacters);
}

void addBpmListener(TempoListenerList* list, HvBPMChangeInterface* listener) {
  if (list != nullptr) list->add(listener);
}

void removeBpmListener(TempoListenerList* list, HvBPMChangeInterface* listener) {
  if (list != nullptr) list->remove(listener);
}
