// The product's per-user settings: the defaults written once at start-up
// (a value already there is never replaced) and the two global switches of
// the settings page.

#include <string>

#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryKey.h"
#include "foundation/TextFunctions.h"
#include "plugin/HvUniClient.h"
#include "plugin/state/SettingNames.h"

namespace {

// Writes `value` as the text `name` unless the key already holds it.
void writeStringWhenAbsent(RegistryKey& key, const char* name, const std::string& value) {
  std::string existing;
  if (!key.readString(name, existing)) key.writeString(name, value.c_str());
}

void writeDwordWhenAbsent(RegistryKey& key, const char* name, int value) {
  int existing = 0;
  if (!key.readDword(name, &existing)) key.writeDword(name, value);
}

}  // namespace

void HvUniClient::initRegistrySettings() {
  RegistryKey key(getProductName().c_str());

  writeStringWhenAbsent(key, kInstallPathSetting, defaultInstallPath());

  // (The preset folders' defaults come from setUpRegistryPaths, which the constructor runs just before.)
  std::string contentPath;
  // Without a content folder "Samples/Factory" would name a folder relative
  // to wherever the host runs: like the preset folders, it is left unset.
  if (key.readString(kContentPathSetting, contentPath) && !contentPath.empty()) {
    // The content folder as stored, with no separator added before "Samples".
    writeStringWhenAbsent(key, kAudioFilePathSetting, contentPath + "Samples" + kPathSeparator + "Factory");
  }
  for (int index = 0; index < kGlobalSettingCount; ++index) {
    writeDwordWhenAbsent(key, globalSettingName(index), globalSettingDefault(index));
  }

  for (int index = 0; index < kGlobalSettingCount; ++index) {
    int value = globalSettingDefault(index);
    key.readDword(globalSettingName(index), &value);
    setGlobalSetting(index, value, false);
  }

  // A folder the user chose seeds the library's root when that has none yet.
  std::string chosenFolder;
  if (key.readString(kChosenPresetPathSetting, chosenFolder)) {
    writeStringWhenAbsent(key, kPresetPath0Setting, chosenFolder);
  }
}

void HvUniClient::setGlobalSetting(int index, int value, bool store) {
  const char* name = globalSettingName(index);
  if (name == nullptr) return;
  if (store) {
    RegistryKey key(getProductName().c_str());
    key.writeDword(name, value);
  }
  const auto asFloat = static_cast<float>(value);
  for (ControlDescriptor* descriptor : settingList) {
    if (descriptor->settingIndex == index && descriptor->valuePointer != nullptr) {
      descriptor->valuePointer->store(asFloat, std::memory_order_relaxed);
    }
  }
  (index == 0 ? ignoreProgramChange : ccMapRecallIsolate).store(asFloat);
}
