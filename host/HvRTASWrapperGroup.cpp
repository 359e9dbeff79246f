#include "host/HvRTASWrapperGroup.h"

#include <new>

#include "host/AdapterIdentity.h"
#include "host/HvRTASWrapperProcess.h"
#include "platform/rtas/CProcessType.h"
#include "platform/rtas/ModuleEntry.h"

HvRTASWrapperGroup::HvRTASWrapperGroup() {
  defineManufacturer(kAdapterManufacturerName, kAdapterManufacturerId);
  defineProductNames(makeEffectNames().c_str(), kAdapterProductNumber);
  addGroupCode(kAdapterGroupCode);
}

HvRTASWrapperGroup::~HvRTASWrapperGroup() = default;

void HvRTASWrapperGroup::createEffectTypes() {
  struct TypeSpec {
    FourCharCode id;
    long stemFormat;
    CreateProcessProc procedure;
  };
  const std::string names = makeEffectNames();
  for (const TypeSpec& spec : {TypeSpec{kStereoTypeId, kStemFormatStereo, &createStereoProcess},
                               TypeSpec{kMonoTypeId, kStemFormatMono, &createMonoProcess}}) {
    auto* type = new CEffectTypeRTAS(spec.id, kAdapterProductId, kAdapterCategory);
    type->defineTypeNames(names.c_str());
    type->defineAttributes(kAdapterTypeAttributes);
    type->defineStemFormats(spec.stemFormat, spec.stemFormat, 0);
    type->addTypeCode(8);
    type->addTypeCode(48);
    type->defineCreateProcessProc(spec.procedure);
    addEffectType(type);
  }
}

CEffectProcess* createStereoProcess() { return HvRTASWrapperProcess::create(true); }

CEffectProcess* createMonoProcess() { return HvRTASWrapperProcess::create(false); }

CProcessGroupInterface* createProcessGroup() { return new (std::nothrow) HvRTASWrapperGroup(); }
