// Effect initialisation (host controls, MIDI nodes, transport queries) and
// the host's control changes: control 1 is the master bypass, control p + 2
// plug-in parameter p.

#include <string>

#include "foundation/LibraryGlobals.h"
#include "host/AdapterIdentity.h"
#include "host/HvRTASWrapperPluginControl.h"
#include "host/HvRTASWrapperProcess.h"
#include "platform/rtas/CPluginControl.h"
#include "platform/rtas/CProcessType.h"
#include "platform/rtas/DigiExt.h"

void HvRTASWrapperProcess::effectInit() {
  const long bypass = addControl(new CPluginControl_OnOff(kMasterBypassId, kMasterBypassNames, false, true));
  defineMasterBypassControl(bypass);
  for (long p = 0; p < parameterCount(); ++p) addControl(new HvRTASWrapperPluginControl(this, p));
  showPlugInValuesOnControls();

  if (registerMidi() != kRtasNoError) return;
  if (getEffectType() == nullptr) return;
  createMidiNodes();
}

void HvRTASWrapperProcess::createMidiNodes() {
  unsigned char name[64] = {};
  getEffectType()->getName(63, name);
  digiExtLengthPrefixedToZeroTerminated(name);
  midiInput_ = std::make_unique<CEffectMIDIDirectDeliveryNode>(this, reinterpret_cast<const char*>(name),
                                                               &HvRTASWrapperProcess::midiInputCallback, this);
  midiInput_->activate(1, 0);

  transport_ = std::make_unique<CEffectMIDITransport>(this);

  const std::string outputName = getProductName() + " MIDI";
  midiOutput_ = std::make_unique<CEffectMIDIRTASBufferedOutputNode>(this, outputName.c_str(), kMidiOutputPackets);
  if (midiOutput_->activate(kMidiOutputChannels) != kRtasNoError) midiOutput_.reset();
}

RtasResult HvRTASWrapperProcess::setControlValue(long control, std::int32_t value) {
  if (control == kMasterBypassControl) {
    masterBypass_.store(value > 0, std::memory_order_relaxed);
  } else if (effect_ != nullptr && control >= kFirstParameterControl &&
             control < kFirstParameterControl + parameterCount()) {
    effect_->setParameter(effect_, static_cast<VstInt32>(control - kFirstParameterControl),
                          static_cast<float>(controlToPluginValue(value)));
  }
  return CProcess::setControlValue(control, value);
}

void HvRTASWrapperProcess::showPlugInValuesOnControls() {
  // Without this every control would show the library's starting value
  // (-2147483648), and a host writing its controls back would overwrite the
  // plug-in's values with 0.
  for (long p = 0; p < parameterCount(); ++p) {
    CProcess::setControlValue(p + kFirstParameterControl, pluginToControlValue(parameterValue(p)));
  }
}
