#include "plugin/state/PresetCategory.h"

#include <string>

#include "foundation/RegistryShortcuts.h"
#include "foundation/TextFunctions.h"

PresetCategory::PresetCategory(const char* name_, int type_, bool namedByExtension_, const char* extension_,
                               bool keepExistingPath_, bool userSaveFolder_, const char* label_,
                               bool advancesProgram_)
    : name(name_ != nullptr ? name_ : ""),
      label(label_ != nullptr ? label_ : name),
      type(type_),
      namedByExtension(namedByExtension_),
      keepExistingPath(keepExistingPath_),
      userSaveFolder(userSaveFolder_),
      advancesProgram(advancesProgram_),
      extension(extension_ != nullptr ? extension_ : "") {}

PresetCategory globalPresetsCategory() {
  return PresetCategory("Global Presets", 0, false, nullptr, false, true, "Preset File", false);
}

PresetCategory synthPresetsCategory() {
  return PresetCategory("Synth Presets", 1, false, nullptr, false, true, "Synth Preset", false);
}

float programAdvanceAfterRead(const std::vector<PresetCategory>& categories, int bank) {
  for (const PresetCategory& category : categories) {
    if (category.type == bank) return category.advancesProgram ? 1.0f : 0.0f;
  }
  return 0.0f;
}

namespace {

bool registryStringExists(const std::string& name) {
  std::string ignored;
  return readRegistryString(name.c_str(), ignored);
}

void writeWhenAbsent(const std::string& name, const std::string& value) {
  if (!registryStringExists(name)) writeRegistryString(name.c_str(), value.c_str());
}

}  // namespace

void setUpPresetRegistryPaths(const std::vector<PresetCategory>& categories) {
  std::string contentPath;
  // An empty content path would turn every preset folder into one relative
  // to the working directory: treat it as missing.
  if (!readRegistryString("contentpath", contentPath) || contentPath.empty()) return;
  addTrailingBackslash(contentPath);

  for (const PresetCategory& category : categories) {
    std::string folder = contentPath + category.name;
    addTrailingBackslash(folder);
    std::string saveFolder = folder;
    if (category.userSaveFolder) saveFolder += std::string("User") + kPathSeparator;

    std::string folderName;
    std::string saveName;
    if (category.namedByExtension) {
      if (category.keepExistingPath && registryStringExists(category.extension)) continue;
      folderName = category.extension;
      saveName = category.extension + "save";
    } else {
      folderName = "presetpath" + std::to_string(category.type);
      saveName = "presetsavepath" + std::to_string(category.type);
    }
    writeWhenAbsent(folderName, folder);
    writeWhenAbsent(saveName, saveFolder);
  }
}
