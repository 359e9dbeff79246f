#include "plugin/model/ControlDescriptor.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "foundation/HvChunkableClass.h"
#include "foundation/HvMouseAreaChunk.h"
#include "foundation/RegistryShortcuts.h"
#include "plugin/values/ParameterMath.h"
#include "widgets/lanes/HvTable.h"

namespace {

// A registry text that does not fit the 64-byte buffer the value was always
// read into is not one the plug-in wrote ("%f" is short): take the default.
constexpr std::size_t kRegistryTextLimit = 64;

// The C locale, so that a decimal-comma locale of the process neither breaks
// reading "0.500000" nor writing it.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

ControlDescriptor::ControlDescriptor(int32_t stateId_, int32_t tag_, int32_t type_,
                                     std::atomic<float>* valuePointer_, HvChunkableClass* linkedObject_,
                                     const char* name_, int32_t flags_, float randomRange_)
    : stateId(stateId_),
      tag(tag_),
      type(type_),
      valuePointer(valuePointer_),
      randomRange(randomRange_),
      linkedObject(linkedObject_),
      name(name_ != nullptr ? name_ : "empty"),
      flags(flags_) {}

float ControlDescriptor::currentValue(int index) const {
  if (linkedObject == nullptr) {
    return valuePointer != nullptr ? valuePointer->load(std::memory_order_relaxed) : 0.0f;
  }
  switch (linkedObject->chunkId()) {
    case kChunkIdTable:
      if (auto* table = dynamic_cast<HvTable*>(linkedObject)) {
        return table->readNormalised(static_cast<float>(index - tag));
      }
      return 0.0f;
    case kChunkIdMouseArea:
      if (auto* area = dynamic_cast<HvMouseAreaChunk*>(linkedObject); area != nullptr && area->targets[0] != nullptr) {
        return *area->targets[0];
      }
      return 0.0f;
    default:
      return 0.0f;
  }
}

float ControlDescriptor::valueWithOffset(float amount, int index) const {
  return clampUnit(currentValue(index) + randomRange * amount);
}

float ControlDescriptor::readRegistryValue(float defaultValue_) {
  keptInRegistry = true;
  std::string text;
  if (!readRegistryString(name.c_str(), text) || text.size() >= kRegistryTextLimit) return defaultValue_;
  // Like the runtime's text-to-number conversion: leading blanks skipped, the
  // longest number at the start taken, 0.0 when there is none.
  const double parsed = strtod_l(text.c_str(), nullptr, cLocale());
  const float value = static_cast<float>(parsed);
  return std::isfinite(value) ? value : defaultValue_;
}

void ControlDescriptor::writeRegistryValue() const {
  if (textFromLinkedObject) {
    const std::string* objectName = linkedObject != nullptr ? linkedObject->getName() : nullptr;
    if (objectName != nullptr) writeRegistryString(name.c_str(), objectName->c_str());
    return;
  }
  const float value = valuePointer != nullptr ? valuePointer->load(std::memory_order_relaxed) : 0.0f;
  // "%f": six decimals; to_chars never consults the locale.
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof(text) - 1, static_cast<double>(value), std::chars_format::fixed, 6);
  if (error != std::errc()) return;
  *end = '\0';
  writeRegistryString(name.c_str(), text);
}
