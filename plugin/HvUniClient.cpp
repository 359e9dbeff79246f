// Construction and teardown of the plug-in object, as far as its parameter
// model needs them, in the order of the plug-in's construction steps.

#include "plugin/HvUniClient.h"

#include <algorithm>

#include "plugin/ControlDescriptorTable.h"
#include "plugin/PluginEditor.h"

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

  // 12. The snapshot before any record is registered: all 0.0.
  initPatternValues();
  // 14. No host parameter yet.
  hostParameters.fill(nullptr);

  // 15. The voice manager, and the voices that read its arrays; either may
  // stay null when memory runs out, and every user tests for that.
  voiceManager = makeVoiceManager();
  synthVoices = makeSynthVoices(system, voiceManager.get(), &delay);

  // 16. The parameter model; then every pattern row takes the default row, so
  // that the first pattern change applies the defaults, not zeros.
  initModel();
  initPatternValues();

  // 17. The preset folders' settings.
  setUpRegistryPaths();

  // 19. The editor object: no window yet, alive as long as the plug-in.
  setEditor(makePluginEditor(this));
}

HvUniClient::~HvUniClient() {
  // Teardown 1: the per-user values go back to the settings before anything is freed.
  for (const ControlDescriptor* descriptor : controlList) {
    if (descriptor->keptInRegistry) descriptor->writeRegistryValue();
  }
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

ParameterRecord& HvUniClient::record(int index) {
  return records_[static_cast<std::size_t>(std::clamp(index, 0, kParameterIndexCount - 1))];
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
