// Construction and destruction of a process, in the order the plug-in and
// the library rely on.

#include "host/HvRTASWrapperProcess.h"

#include "foundation/HvSystemInfo.h"
#include "foundation/LibraryGlobals.h"
#include "host/AdapterIdentity.h"
#include "host/EffectRegistry.h"
#include "host/PlugInFactory.h"
#include "host/WrapperWindowClass.h"
#include "platform/rtas/CEffectGroup.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/win/AlignedHeap.h"
#include "plugin/HvUniClient.h"

HvRTASWrapperProcess* HvRTASWrapperProcess::create(bool stereo) {
  HvRTASWrapperProcess* process = nullptr;
  try {
    process = new HvRTASWrapperProcess(stereo);
  } catch (...) {
    return nullptr;
  }
  if (process->plugIn() == nullptr) {
    delete process;
    return nullptr;
  }
  return process;
}

HvRTASWrapperProcess::HvRTASWrapperProcess(bool stereo)
    : stereo_(stereo), chunkId_(kSessionChunkId), monoScratch_(new float[kRtasLargestBlock]()) {
  declareChunk(kSessionChunkId, kSessionChunkDescription, kSessionChunkOptions);
  WrapperWindowClass::instance().registerClass();

  // The library's globals first: the plug-in's constructor reads them.
  const ProductInfo product{"1.0.0.000", 4, kAdapterProductName};
  initGuiLibrary(&product, 1, 1);

  buildPlugIn();
  if (plugIn_ == nullptr) return;
  effect_ = plugIn_->getAeffect();
  EffectRegistry::add(this, effect_);
  // From here on the host callback answers this plug-in: it finds the
  // process through the record's host pointer, without the registry, so the
  // audio thread never waits for another instance's set-up.
  effect_->hostContext = this;
  // The plug-in restores a session's state only for the maker's own hosts,
  // which this adapter is; its constructor could not learn it (no answers yet).
  plugIn_->hostIsMaker.store(true);

  CProcessGroupInterface* group = getProcessGroup();
  const long rate = group != nullptr ? group->getSampleRate() : 44100;
  if (!HvSystemInfo::takesSampleRate(static_cast<float>(rate))) {
    // The plug-in would keep its old rate and play the session's at the
    // wrong speed: a session at a rate it does not take gets no process.
    effect_->hostContext = nullptr;
    EffectRegistry::remove(this);
    destroyPlugIn();
    return;
  }
  timeInfo_.sampleRate = static_cast<double>(rate);
  timeInfo_.tempo = 120.0;
  timeInfo_.barStartPos = 0.0;
  try {
    effect_->dispatcher(effect_, effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
  } catch (...) {
    // A plug-in that cannot take the session's rate is no plug-in: it leaves
    // the registry again and nothing is thrown across the library.
    effect_->hostContext = nullptr;
    EffectRegistry::remove(this);
    destroyPlugIn();
  }
}

void HvRTASWrapperProcess::buildPlugIn() {
  const PlugInFactory& factory = currentPlugInFactory();
  void* memory = win::alignedMalloc(factory.bytes, 32);
  if (memory == nullptr) return;
  try {
    plugIn_ = factory.construct(memory, &hostCallback);
  } catch (...) {
    plugIn_ = nullptr;
  }
  if (plugIn_ == nullptr) {
    win::alignedFree(memory);
    return;
  }
  plugInMemory_ = memory;
}

HvRTASWrapperProcess::~HvRTASWrapperProcess() {
  // No MIDI callback may run into a process going away, whatever the MIDI
  // system answers below.
  if (midiInput_ != nullptr) midiInput_->activate(0, 0);

  if (effect_ != nullptr) effect_->hostContext = nullptr;
  EffectRegistry::remove(this);
  destroyPlugIn();
  exitGuiLibrary();

  // The nodes and the transport object are freed even when unregistering
  // fails: nothing delivers into them any more.
  unregisterMidi();
  transport_.reset();
  midiInput_.reset();
  midiOutput_.reset();
}

void HvRTASWrapperProcess::destroyPlugIn() {
  if (plugIn_ == nullptr) return;
  // The editor window goes before the plug-in that owns the editor.
  closeEditorWindow();
  effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
  plugIn_->~HvUniClient();
  win::alignedFree(plugInMemory_);
  plugIn_ = nullptr;
  plugInMemory_ = nullptr;
  effect_ = nullptr;
}

long HvRTASWrapperProcess::parameterCount() const { return effect_ != nullptr ? effect_->numParams : 0; }

float HvRTASWrapperProcess::parameterValue(long parameter) const {
  if (effect_ == nullptr || effect_->getParameter == nullptr) return 0.0f;
  return effect_->getParameter(effect_, static_cast<VstInt32>(parameter));
}
