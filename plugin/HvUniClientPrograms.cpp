// The host's programs: the presets of the current preset folder, and the
// preset-path setting they come from.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/PresetFolderLibrary.h"
#include "foundation/RegistryShortcuts.h"
#include "platform/vst/VstText.h"
#include "plugin/HvUniClient.h"

namespace {

// Presets in `folder`; 0 without a library or for a folder out of range.
int presetCount(const PresetFolderLibrary* library, int folder) {
  const PresetFolder* found = library != nullptr ? library->folderAt(folder) : nullptr;
  return found != nullptr ? found->presetCount() : 0;
}

NamedChunk* presetAt(const PresetFolderLibrary* library, int folder, int index) {
  return library != nullptr ? library->presetAt(folder, index) : nullptr;
}

void copyPresetName(char* out, const PresetFolderLibrary* library, int folder, int index) {
  if (library != nullptr) {
    library->presetNameAt(out, folder, index);
  } else {
    copyVstText(out, kVstProgramNameBytes, "empty");
  }
}

}  // namespace

int HvUniClient::presetCountInCurrentFolder() const { return presetCount(presetLibrary.get(), currentPresetFolder.load()); }

bool HvUniClient::readPresetPathSetting(char* out, int index) const {
  char name[32];
  std::snprintf(name, sizeof(name), "presetpath%d", index);
  return readRegistryString(name, out, kPresetPathBytes);
}

void HvUniClient::setProgram(VstInt32 program) {
  if (program == curProgram) return;
  curProgram = program;
  const PresetFolderLibrary* library = presetLibrary.get();
  int folder = currentPresetFolder.load();
  NamedChunk* preset = presetAt(library, folder, program);
  if (preset == nullptr) {
    if (program < 0) {
      // Back past the first preset: the last preset of the previous folder,
      // from folder 0 of the last folder (folder 0 when there is none).
      folder = folder > 0 ? folder - 1 : std::max(0, library != nullptr ? library->folderCount() - 1 : 0);
      curProgram = presetCount(library, folder) - 1;
    } else if (presetAt(library, folder + 1, 0) != nullptr) {
      ++folder;
      curProgram = 0;
    } else {
      folder = 0;
      curProgram = 0;
    }
    if (curProgram == -1) curProgram = 0;
    currentPresetFolder.store(folder);
    preset = presetAt(library, folder, curProgram);
    if (preset == nullptr) return;
  }

  // A preset the state reader refuses keeps the current state and its names.
  if (!readLibraryPreset(*preset, false)) return;
  presetNames[0] = preset->name;

  if (char root[kPresetPathBytes]; readPresetPathSetting(root, 0)) {
    const std::string folderName = findPresetFolder(root, preset->name + ".hve", 0);
    presetFolderNames[0] = folderName.empty() ? ":-(" : folderName;
  }
}

void HvUniClient::getProgramName(char* name) {
  if (curProgram != 0 && curProgram != -1) {
    copyPresetName(name, presetLibrary.get(), currentPresetFolder.load(), curProgram);
  } else {
    copyVstText(name, kVstProgramNameBytes, presetNames[0].get().c_str());
  }
}

bool HvUniClient::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
  if (index != -1) {
    copyPresetName(text, presetLibrary.get(), currentPresetFolder.load(), index);
  } else {
    copyVstText(text, kVstProgramNameBytes, presetNames[0].get().c_str());
  }
  return true;
}
