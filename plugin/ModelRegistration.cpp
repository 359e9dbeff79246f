// The model build: its order, the first two steps (the modulation-track page
// switch and the registration of every descriptor) and the helpers the
// group steps use to set up their records.

#include <algorithm>

#include "plugin/HvUniClient.h"
#include "plugin/model/RegistrationTables.h"
#include "plugin/values/ParameterMath.h"

namespace {

bool inBank1(int tag) {
  return std::any_of(kStateListBank1.begin(), kStateListBank1.end(),
                     [tag](const StateListEntry& entry) { return entry.tag == tag; });
}

// Whether the descriptor of `tag` stands for a record's value (the others are
// linked to a lane, a loop bar or a mouse area, which holds the value).
bool standsForRecord(int tag) {
  for (const StateListEntry& entry : kStateListBank0) {
    if (entry.tag == tag) return entry.record == StateRecordKind::value;
  }
  for (const UnstoredDescriptorEntry& entry : kUnstoredDescriptorTable) {
    if (entry.tag == tag) return entry.record == StateRecordKind::value;
  }
  return false;
}

}  // namespace

void HvUniClient::initModel() {
  initModTrackPage();
  registerDescriptors();
  initTransportModel();
  initScaleModel();
  initLaneModel();
  initSynthModel();
  initTrackModels();
  // Once every record holds its initial value, the per-pattern descriptors
  // take theirs as the default of the snapshot's rows.
  setPatternDefaults();
}

void HvUniClient::initModTrackPage() {
  // Index 46 chooses one of 16 pages over groups 20..35: page k < 8 shows the
  // track page 20 + k with its overlay 28 + k, page k >= 8 the track page 20 + k − 8 alone.
  record(46).storeNormalised(0.0f);
  record(46).storeDerived(0.0f, 0);
  PageSwitch& page = pageSwitches_[0];
  for (int group = 20; group <= 35; ++group) page.addToMask(group);
  for (int k = 0; k < 8; ++k) {
    page.showOnPage(k, 20 + k);
    page.showOnPage(k, 28 + k);
    page.showOnPage(k + 8, 20 + k);
  }
}

void HvUniClient::registerDescriptors() {
  for (ControlDescriptor& descriptor : descriptors_) {
    controlList.push_back(&descriptor);
    if (descriptor.stateId != -1) stateLists[0].push_back(&descriptor);
    if (inBank1(descriptor.tag)) stateLists[1].push_back(&descriptor);
    if (descriptor.tag < kHostParameterCount) hostParameters[static_cast<std::size_t>(descriptor.tag)] = &descriptor;
    if (standsForRecord(descriptor.tag)) descriptor.valuePointer = &record(descriptor.tag).normalised;
  }
  for (const HostParameterEntry& entry : kHostParameterTable) {
    if (entry.isSwitch) markSwitch(entry.tag);
  }

  // The two-page switches: (index, masked groups, groups of page 0, groups of page 1, initial value and page).
  struct TwoPageSwitch {
    int index;
    std::array<int, 2> mask;
    int page0;
    int page1;
    float normalised;
    int page;
  };
  constexpr int kNone = -1;
  constexpr std::array<TwoPageSwitch, 4> kTwoPageSwitches{{
      {344, {14, kNone}, 14, kNone, 0.0f, 0},
      {367, {5, kNone}, kNone, 5, 0.5f, 1},
      {518, {2, 3}, 2, 3, 0.5f, 1},
      {578, {10, 11}, 10, 11, 0.0f, 0},
  }};
  for (std::size_t i = 0; i < kTwoPageSwitches.size(); ++i) {
    const TwoPageSwitch& spec = kTwoPageSwitches[i];
    PageSwitch& page = pageSwitches_[i + 1];
    for (int group : spec.mask) {
      if (group != kNone) page.addToMask(group);
    }
    if (spec.page0 != kNone) page.showOnPage(0, spec.page0);
    if (spec.page1 != kNone) page.showOnPage(1, spec.page1);
    // A selector keeps its page as the integer; its float page is derived
    // with the engine's values at the first application.
    record(spec.index).storeNormalised(spec.normalised);
    record(spec.index).storeDerived(0.0f, spec.page);
  }
  // The synthesizer switch's selector: on.
  record(513).storeNormalised(0.5f);
  record(513).storeDerived(0.0f, 1);
  // The page button: on (the settings page). Its first application forwards
  // it to 518, so a later 0 switches to the synthesizer page.
  record(517).storeNormalised(0.5f);
  record(517).storeDerived(1.0f, 1);
  // The on-screen keyboard: no key pressed.
  record(551).storeNormalised(-1.0f);
  record(551).storeDerived(-1.0f, -1);
}

void HvUniClient::setPatternDefaults() {
  for (int tag : kPatternParameterTags) {
    ControlDescriptor* descriptor = descriptorOf(tag);
    if (descriptor == nullptr || descriptor->valuePointer == nullptr) continue;
    // A per-pattern parameter's default row is its initial value, unless the
    // reset list gives it another (the modulation-track switches: on).
    const bool resetDefault = std::find(resetList.begin(), resetList.end(), descriptor) != resetList.end();
    if (!resetDefault) descriptor->defaultValue = descriptor->valuePointer->load(std::memory_order_relaxed);
  }
}

void HvUniClient::initRecord(int index, float normalised, float value) {
  record(index).storeNormalised(normalised);
  record(index).storeDerived(value, truncToInt(value));
}

void HvUniClient::markSwitch(int index) {
  if (ControlDescriptor* descriptor = descriptorOf(index)) descriptor->flags = ControlDescriptor::kSwitchFlag;
}

void HvUniClient::initKeptInRegistry(int index, float defaultValue) {
  ControlDescriptor* descriptor = descriptorOf(index);
  if (descriptor == nullptr) return;
  // The value and integer follow the default until the index is first dispatched.
  initRecord(index, descriptor->readRegistryValue(defaultValue), defaultValue);
}

void HvUniClient::addToResetList(int index, float defaultValue) {
  ControlDescriptor* descriptor = descriptorOf(index);
  if (descriptor == nullptr) return;
  descriptor->defaultValue = defaultValue;
  descriptor->resetBank = 0;
  resetList.push_back(descriptor);
}

void HvUniClient::addToSettingList(int index, int setting) {
  ControlDescriptor* descriptor = descriptorOf(index);
  if (descriptor == nullptr) return;
  descriptor->settingIndex = setting;
  settingList.push_back(descriptor);
}
