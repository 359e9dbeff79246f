// Presets by folder: stepping through the files of a bank's preset folder,
// a random preset of the library, finding the folder that holds a named
// preset, and choosing the preset folder itself.

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvFileChooser.h"
#include "foundation/HvFileio.h"
#include "foundation/PathNames.h"
#include "foundation/PresetFolderLibrary.h"
#include "foundation/RegistryShortcuts.h"
#include "foundation/TextFunctions.h"
#include "plugin/HvUniClient.h"
#include "plugin/state/PresetBanks.h"
#include "plugin/state/PresetFolderSearch.h"
#include "plugin/state/SettingNames.h"

namespace {

// Index of the file of `names` one `step` (+1 or -1) from the one whose base
// name is `current`, wrapping at both ends; without a match a step forward
// gives the first file and a step back the last.
int neighbourOf(char** names, int count, const std::string& current, int step) {
  for (int i = 0; i < count; ++i) {
    if (baseNameOfPath(names[i]) == current) return (i + step + count) % count;
  }
  return step > 0 ? 0 : count - 1;
}

void loadNeighbour(HvUniClient& plugin, int bank, int step) {
  char setting[HvUniClient::kPresetPathBytes];
  if (!plugin.readPresetPathSetting(setting, bank)) return;
  std::string folder = setting;
  HvFileio listing;
  int count = 0;
  char** names = listing.listFiles(folder, &count);
  if (names == nullptr || count == 0) return;
  const int file = neighbourOf(names, count, plugin.presetNames[static_cast<std::size_t>(bank)].get(), step);
  addTrailingBackslash(folder);
  plugin.loadPreset((folder + names[file]).c_str(), bank, nullptr, 0);
}

}  // namespace

void HvUniClient::loadNextPreset(int bank) { loadNeighbour(*this, presetBank(bank), 1); }

void HvUniClient::loadPreviousPreset(int bank) { loadNeighbour(*this, presetBank(bank), -1); }

bool HvUniClient::readLibraryPreset(const NamedChunk& preset, bool findPresetFiles) {
  // The audio thread reads library presets for program changes and moves
  // their cursors; this read goes through a cursor of its own.
  HvChunk view;
  view.attachExternal(preset.words(), preset.wordCount());
  return readStateChunk(&view, 0, false, false, false, findPresetFiles);
}

void HvUniClient::loadRandomPreset() {
  const PresetFolderLibrary* library = presetLibrary.get();
  if (library == nullptr) return;
  std::vector<int> candidates;
  for (int folder = 0; folder < library->folderCount() && folder < PresetFolderSet::kMaxFolders; ++folder) {
    if (library->folderAt(folder)->presetCount() >= 2) candidates.push_back(folder);
  }
  if (candidates.empty()) return;
  const int folder = candidates[static_cast<std::size_t>(presetRandom.next()) % candidates.size()];
  const int index = presetRandom.next() % library->folderAt(folder)->presetCount();
  // The preset's names come from its chunk.
  readLibraryPreset(*library->presetAt(folder, index), true);
}

std::string HvUniClient::findPresetFolder(std::string folder, std::string fileName, int bank) {
  const std::optional<PresetFileLocation> found = searchPresetFile(folder, fileName);
  if (!found) return {};
  if (found->belowRoot) presetFiles[static_cast<std::size_t>(presetBank(bank))] = found->path;
  return found->folderName;
}

bool HvUniClient::choosePresetFolder(char* out, int bank) {
  bank = presetBank(bank);
  char chosen[HvFileChooser::kPathBytes] = {};
  std::strcpy(chosen, kNoSelection);
  if (!fileChooser().selectDirectory(chosen, "Choose Preset Directory") || std::strcmp(chosen, kNoSelection) == 0) {
    return false;
  }

  char settingName[32];
  std::snprintf(settingName, sizeof settingName, "presetpath%d", bank);
  writeRegistryString(settingName, chosen);
  if (bank == 0) writeRegistryString(kChosenPresetPathSetting, chosen);
  if (out != nullptr) std::memcpy(out, chosen, sizeof chosen);

  if (bank == 0 && presetLibrary != nullptr) {
    // Scanned aside; only the swap holds the engine off (the audio thread
    // reads the library for program changes), and the old folders are freed
    // after it runs again.
    std::unique_ptr<PresetFolderSet> scanned = presetLibrary->scanFolders(chosen);
    std::unique_ptr<PresetFolderSet> previous;
    if (const EngineWriterGuard hold = holdEngine(EngineWriterGuard::kUnbounded)) {
      previous = presetLibrary->adoptFolders(std::move(scanned));
    }
    setNumPrograms(presetCountInCurrentFolder());
    updateDisplay();
  }
  return true;
}
