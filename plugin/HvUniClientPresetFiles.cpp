// Preset files: loading one into a bank (named, or picked in the load
// dialog) and saving a bank as one. A preset file is the bank's state chunk
// as it is, so a load is the state reader's, bounded by the chunk files'
// reader before it, and a save writes what getChunk would hand the host.

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/HvChunk.h"
#include "foundation/HvFileChooser.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/MessageBox.h"
#include "foundation/PathNames.h"
#include "foundation/PresetFolderLibrary.h"
#include "foundation/RegistryShortcuts.h"
#include "plugin/HvUniClient.h"
#include "plugin/state/ChunkFiles.h"
#include "plugin/state/PresetBanks.h"

namespace {

constexpr const char* kDefaultExtension = "hve";

/**
 * The file `path` names, or (null) the one `ask` picks into a path buffer of
 * HvFileChooser::kPathBytes; false when the dialog was cancelled or
 * answered that nothing was picked.
 */
template <typename Dialog>
bool presetFileOrAsk(const char* path, std::string& file, Dialog ask) {
  if (path != nullptr) {
    file = path;
    return true;
  }
  char chosen[HvFileChooser::kPathBytes] = {};
  if (!ask(chosen) || std::strcmp(chosen, kNoSelection) == 0) return false;
  file = chosen;
  return true;
}

}  // namespace

void HvUniClient::loadPreset(const char* path, int bank, const char* extension, int) {
  bank = presetBank(bank);
  std::string file;
  const bool named = presetFileOrAsk(path, file, [&](char* chosen) {
    // The dialog opens in the bank's preset folder when its path fits.
    if (char folder[kPresetPathBytes];
        readPresetPathSetting(folder, bank) && std::strlen(folder) < HvFileChooser::kPathBytes) {
      std::strcpy(chosen, folder);
    }
    return fileChooser().selectFileToLoad(chosen, extension != nullptr ? extension : kDefaultExtension);
  });
  if (!named) return;

  HvChunk chunk;
  switch (readChunkFile(file.c_str(), chunk)) {
    case ChunkFileRead::kLoaded:
      break;
    case ChunkFileRead::kNewerVersion:
      showMessage("preset was written with a newer version of %s", getProductName().c_str());
      return;
    case ChunkFileRead::kRefused:
      return;  // another magic was told; missing and short files pass silently
  }
  if (!readStateChunk(&chunk, bank, false, false, false, false)) return;

  const std::size_t slot = static_cast<std::size_t>(bank);
  presetFiles[slot] = file;
  presetNames[slot] = baseNameOfPath(file);
  presetFolderNames[slot] = folderNameOfPath(file);

  if (bank == 0 && presetLibrary != nullptr) {
    const int folder = presetLibrary->findFolderByName(presetFolderNames[0]);
    if (folder >= 0) {
      currentPresetFolder.store(folder);
      const int program = presetLibrary->findPresetByName(folder, presetNames[0].get());
      if (program >= 0) curProgram = program;
    }
  }
  updateDisplay();
}

bool HvUniClient::savePreset(const char* path, int bank, const char* extension) {
  bank = presetBank(bank);
  std::string file;
  const bool named = presetFileOrAsk(path, file, [&](char* chosen) {
    char settingName[32];
    std::snprintf(settingName, sizeof settingName, "presetsavepath%d", bank);
    char saveFolder[kPresetPathBytes] = {};
    const bool hasSaveFolder = readRegistryString(settingName, saveFolder, sizeof saveFolder);
    return fileChooser().selectFileToSave(chosen, extension != nullptr ? extension : kDefaultExtension,
                                          hasSaveFolder ? saveFolder : nullptr);
  });
  if (!named) return false;

  HvChunk chunk;
  if (!writeStateChunk(&chunk, bank) || !writeChunkFile(file.c_str(), chunk)) {
    showMessage("saving preset to %s failed", file.c_str());
    return false;
  }
  presetNames[static_cast<std::size_t>(bank)] = baseNameOfPath(file);
  return true;
}
