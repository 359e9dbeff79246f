#include "platform/rtas/CProcessType.h"

#include "platform/rtas/CProcess.h"
#include "platform/rtas/ModuleEntry.h"
#include "platform/rtas/NamesText.h"

CProcessType::CProcessType(FourCharCode typeId, FourCharCode productId) : typeId_(typeId), productId_(productId) {}

CProcessType::~CProcessType() = default;

void CProcessType::defineTypeNames(const char* names) { names_ = names != nullptr ? names : ""; }

void CProcessType::addTypeCode(long code) { codes_.push_back(code); }

void CProcessType::defineCreateProcessProc(CreateProcessProc proc) { createProc_ = proc; }

void CProcessType::getName(long maxChars, unsigned char* name) const {
  writeLengthPrefixed(nameForLimit(names_, maxChars), maxChars, name);
}

CEffectProcess* CProcessType::createProcess() {
  if (createProc_ == nullptr) return nullptr;
  CEffectProcess* process = nullptr;
  try {
    process = createProc_();
  } catch (...) {
    return nullptr;
  }
  if (process == nullptr) return nullptr;
  process->bindToType(this);
  adoptModuleProcess(process);
  return process;
}

CEffectType::CEffectType(FourCharCode typeId, FourCharCode productId, long category)
    : CProcessType(typeId, productId), category_(category) {}

void CEffectType::defineAttributes(long attributes) { attributes_ = attributes; }

void CEffectType::defineStemFormats(long inputFormat, long outputFormat, long sideFormat) {
  inputFormat_ = inputFormat;
  outputFormat_ = outputFormat;
  sideFormat_ = sideFormat;
}

CEffectTypeRTAS::CEffectTypeRTAS(FourCharCode typeId, FourCharCode productId, long category)
    : CEffectType(typeId, productId, category) {}
