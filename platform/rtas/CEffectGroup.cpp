#include "platform/rtas/CEffectGroup.h"

#include "platform/rtas/HostConnection.h"
#include "platform/rtas/NamesText.h"

CProcessGroupInterface::~CProcessGroupInterface() = default;

CEffectGroup::CEffectGroup() = default;

CEffectGroup::~CEffectGroup() = default;

void CEffectGroup::defineManufacturer(const char* name, FourCharCode id) {
  manufacturerName_ = name != nullptr ? name : "";
  manufacturerId_ = id;
}

void CEffectGroup::defineProductNames(const char* names, long productNumber) {
  productNames_ = names != nullptr ? names : "";
  productNumber_ = productNumber;
}

void CEffectGroup::addGroupCode(long code) { groupCodes_.push_back(code); }

void CEffectGroup::addEffectType(CEffectType* type) {
  if (type != nullptr) types_.emplace_back(type);
}

void CEffectGroup::createEffectTypes() {}

void CEffectGroup::ensureTypes() {
  if (typesCreated_) return;
  typesCreated_ = true;
  createEffectTypes();
}

long CEffectGroup::getNumTypes() {
  ensureTypes();
  return static_cast<long>(types_.size());
}

CProcessType* CEffectGroup::getType(long index) {
  ensureTypes();
  if (index < 0 || index >= static_cast<long>(types_.size())) return nullptr;
  return types_[static_cast<std::size_t>(index)].get();
}

long CEffectGroup::getSampleRate() { return HostConnection::get().sampleRate(); }

void CEffectGroup::getManufacturerName(long maxChars, unsigned char* name) const {
  writeLengthPrefixed(nameForLimit(manufacturerName_, maxChars), maxChars, name);
}

void CEffectGroup::getProductName(long maxChars, unsigned char* name) const {
  writeLengthPrefixed(nameForLimit(productNames_, maxChars), maxChars, name);
}

CEffectGroupMIDI::CEffectGroupMIDI() = default;

CEffectGroupMIDI::~CEffectGroupMIDI() = default;
