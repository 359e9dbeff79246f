// Allocation, construction and teardown of the plug-in object, in the order
// of its construction steps, and its services as a whole (pattern defaults,
// record lookups).

#include "plugin/HvUniClient.h"

#include <algorithm>
#include <cstring>

#include "foundation/LibraryGlobals.h"
#include "foundation/PresetFolderLibrary.h"
#include "foundation/TextFunctions.h"
#include "platform/win/AlignedHeap.h"
#include "plugin/model/ControlDescriptorTable.h"
#include "platform/vst/VstText.h"
#include "plugin/display/PluginEditor.h"

namespace {

std::vector<ControlDescriptor> buildControlDescriptors() {
  std::vector<ControlDescriptor> descriptors;
  descriptors.reserve(kControlDescriptorTable.size());
  for (const ControlDescriptorEntry& entry : kControlDescriptorTable) {
    // As built: type 1, no value or linked object yet, flags 1, random range 0.
    descriptors.emplace_back(entry.stateId, entry.tag, 1, nullptr, nullptr, entry.name, 1, 0.0f);
  }
  return descriptors;
}

std::array<PageSwitch, 5> buildPageSwitches() {
  return {PageSwitch(16), PageSwitch(2), PageSwitch(2), PageSwitch(2), PageSwitch(2)};
}

}  // namespace

void* HvUniClient::operator new(std::size_t bytes) {
  void* block = operator new(bytes, std::nothrow);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* HvUniClient::operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return win::alignedMalloc(bytes, HvAligned::kAlignment);
}

void HvUniClient::operator delete(void* block) noexcept { win::alignedFree(block); }

void HvUniClient::operator delete(void* block, const std::nothrow_t&) noexcept { win::alignedFree(block); }

HvUniClient* HvUniClient::createInstance(audioMasterCallback audioMaster) {
  const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
  return new (std::nothrow) HvUniClient(audioMaster);
}

HvUniClient::HvUniClient(audioMasterCallback audioMaster)
    // 1. The effect base: 128 programs, 46 host parameters.
    : HvPluginBase(audioMaster, kProgramCount, kHostParameterCount),
      // 3. The sample-rate and tempo context with the plug-in's two lists.
      system(4, &bufferList, &tempoListeners),
      // 5. The 287 descriptors, with the page switches' flag sets beside them.
      descriptors_(buildControlDescriptors()),
      pageSwitches_(buildPageSwitches()) {
  for (ControlDescriptor& descriptor : descriptors_) descriptorByTag_[descriptor.tag] = &descriptor;
  (void)parameterCases();  // built here, so that no audio-thread call builds it

  // 9 to 11. Who the host is, then the instance's VST 2 record.
  detectHost();
  setUpVstFlags();

  // 12. The snapshot before any record is registered: all 0.0.
  initPatternValues();
  // 13. The waveform tables into the synthesizer's members, then the control
  // tick of 32 samples; the first sample of the first block runs one.
  synthWaveforms = SynthWaveformRefs::fromLibrary();
  system.setTickLength(32);
  system.tickCounter = 32;
  // 14. No host parameter yet.
  hostParameters.fill(nullptr);

  // 15. The voice manager, and the voices that read its arrays; either may
  // stay null when memory runs out, and every user tests for that.
  voiceManager = makeVoiceManager();
  synthVoices = makeSynthVoices(system, voiceManager.get(), &delay);
  engineBlock.attachVoices(synthVoices.get(), voiceManager.get());

  // 16. The parameter model.
  initModel();

  // 17. The preset folders' settings, then the per-user settings.
  setUpRegistryPaths();
  initRegistrySettings();
  // 18.
  presetNames = {"default", "default"};

  // 19. The editor object: no window yet, alive as long as the plug-in.
  setEditor(makePluginEditor(this));
  indicatorGatePointer = &indicatorGate;

  // 20. Every pattern row takes the default row, so that the first pattern
  // change applies the defaults rather than zeros; then every derived value,
  // then everything that depends on the rate and tempo. The set-up's re-sent
  // values land in the current pattern's row, which so holds what the records
  // hold: a state saved now restores to the same sound.
  initPatternValues();
  derivedValues.recomputeAll();
  updateRateAndTempo();

  // 21 to 24.
  loadDefaultPresetAndScanFolders();

  // 25. The program count, whatever the default preset held.
  setNumPrograms(kProgramCount);
  snapshotName = "default";
}

void HvUniClient::detectHost() {
  char text[kVstVendorStringBytes] = {};
  if (getHostVendorString(text) && std::strcmp(text, "Halvardsoft") == 0) hostIsMaker.store(true);
  char product[kVstProductStringBytes] = {};
  hostIsAcid.store(getHostProductString(product) && std::strcmp(product, "Sony ACID Pro") == 0);
}

void HvUniClient::setUpVstFlags() {
  noTail(false);
  setUniqueID(kUniqueId);
  isSynth(true);
  setNumInputs(2);
  setNumOutputs(2);
  canProcessReplacing(true);
  programsAreChunks(true);
}

void HvUniClient::loadDefaultPresetAndScanFolders() {
  std::string root;
  if (char path[kPresetPathBytes]; readPresetPathSetting(path, 0)) root = path;
  if (!root.empty()) addTrailingBackslash(root);

  presetLibrary.reset(new (std::nothrow) PresetFolderLibrary("hve", 1, 20709));

  // Without a preset folder there is no default preset: the model stays as
  // built (a bare "default.hve" would be looked for in the working folder).
  if (!root.empty()) loadPreset((root + "default.hve").c_str(), 0, "hve", 0);

  currentPresetFolder.store(0);
  // The same holds for the scan: an empty root would list the working folder.
  if (presetLibrary != nullptr && !root.empty()) presetLibrary->scanPresetFolders(root.c_str());
}

HvUniClient::~HvUniClient() {
  // 1. The per-user values go back to the settings before anything is freed.
  for (const ControlDescriptor* descriptor : controlList) {
    if (descriptor->keptInRegistry) descriptor->writeRegistryValue();
  }
  // 2, 3. The preset library, the voice manager, then the library's exit
  // hook; the members follow in reverse order, and the effect base deletes
  // the editor last.
  presetLibrary.reset();
  voiceManager.reset();
  exitGuiLibrary();
}

void HvUniClient::suspend() {
  const EngineWriterGuard hold = holdEngine(EngineWriterGuard::kUnbounded);
  bufferList.zeroAll();
}

void HvUniClient::initPatternValues() {
  patternParameters.setCurrentPattern(0);
  for (int position = 0; position < kPatternParameterCount; ++position) {
    const ControlDescriptor* descriptor = findEntryByTag(controlList, kPatternParameterTags[position]);
    const float value = descriptor != nullptr ? descriptor->defaultValue : 0.0f;
    for (int pattern = 0; pattern < kPatternCount; ++pattern) patternParameters.setValue(pattern, position, value);
  }
}

void HvUniClient::setUpRegistryPaths() { setUpPresetRegistryPaths(presetCategories); }

ControlDescriptor* HvUniClient::descriptorOf(int tag) const {
  if (tag < 0 || tag >= kParameterIndexCount) return nullptr;
  return descriptorByTag_[static_cast<std::size_t>(tag)];
}

const PageSwitch* HvUniClient::pageSwitchOf(int index) const {
  for (std::size_t i = 0; i < kPageSwitchIndices.size(); ++i) {
    if (kPageSwitchIndices[i] == index) return &pageSwitches_[i];
  }
  return nullptr;
}

ControlDescriptor* HvUniClient::findEntryById(const std::vector<ControlDescriptor*>& list, int id) {
  for (ControlDescriptor* entry : list) {
    if (entry->stateId == id) return entry;
  }
  return nullptr;
}

ControlDescriptor* HvUniClient::findEntryByTag(const std::vector<ControlDescriptor*>& list, int tag) {
  for (ControlDescriptor* entry : list) {
    if (entry->tag == tag) return entry;
  }
  return nullptr;
}
