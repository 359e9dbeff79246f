#include "foundation/PresetFolderLibrary.h"

#include <cstring>
#include <utility>

#include "foundation/HvFileio.h"
#include "foundation/PathNames.h"
#include "foundation/TextFunctions.h"

namespace {

const char kMidiProgramsFolder[] = "Midi Programs";

// Words 5 to 8 of a preset are the state chunk's own header: an unused word,
// the format word, the version and (from version 2) the plug-in's data id.
bool acceptsPreset(HvChunk& preset, int minimumFormat, int dataId) {
  preset.setCursor(HvChunk::headerWords());
  preset.readInt();
  const int32_t format = preset.readInt();
  const int32_t version = preset.readInt();
  if (preset.hasOverrun() || format < minimumFormat) return false;
  if (version < 2) return true;
  const int32_t id = preset.readInt();
  return !preset.hasOverrun() && id == dataId;
}

/** True when `name` ends with `extension`, ASCII case ignored. */
bool hasExtension(const char* name, const std::string& extension) {
  const std::size_t length = std::strlen(name);
  return extension.size() <= length && compareNoCase(name + length - extension.size(), extension.c_str()) == 0;
}

}  // namespace

void PresetFolder::clear() {
  presets.clear();
  name = "empty";
}

void PresetFolder::load(const std::string& path, const std::string& extension, int minimumFormat, int dataId,
                        std::size_t& budget) {
  std::string folder = path;
  addTrailingBackslash(folder);
  clear();
  name = folderNameOfPath(folder);

  HvFileio listing;
  int count = 0;
  char** files = listing.listFiles(folder, &count);
  if (files == nullptr) return;
  sortStringsNoCase(files, count);
  for (int i = 0; i < count && presetCount() < kMaxPresets; ++i) {
    if (!hasExtension(files[i], extension)) continue;
    auto preset = std::make_unique<NamedChunk>();
    // Foreign and damaged files are skipped silently: a folder may hold anything.
    if (!preset->loadFile((folder + files[i]).c_str(), true)) continue;
    if (!acceptsPreset(*preset, minimumFormat, dataId)) continue;
    const std::size_t bytes = static_cast<std::size_t>(preset->wordCount()) * 4;
    if (bytes > budget) continue;
    budget -= bytes;
    preset->name = baseNameOfPath(files[i]);
    preset->setCursor(0);
    presets.push_back(std::move(preset));
  }
}

std::size_t PresetFolder::heldBytes() const {
  std::size_t bytes = 0;
  for (const auto& preset : presets) bytes += static_cast<std::size_t>(preset->wordCount()) * 4;
  return bytes;
}

NamedChunk* PresetFolder::presetAt(int index) const {
  return index >= 0 && index < presetCount() ? presets[static_cast<std::size_t>(index)].get() : nullptr;
}

PresetFolderLibrary::PresetFolderLibrary(std::string extension, int minimumFormat, int dataId)
    : extension_(std::move(extension)),
      minimumFormat_(minimumFormat),
      dataId_(dataId),
      folders_(std::make_unique<PresetFolderSet>()) {}

PresetFolderLibrary::~PresetFolderLibrary() = default;

std::unique_ptr<PresetFolderSet> PresetFolderLibrary::scanFolders(const std::string& root) const {
  // A fresh set starts without a current folder: an index kept from an
  // earlier scan would send program changes to whatever folder took its place.
  auto scanned = std::make_unique<PresetFolderSet>();
  scanned->root = root;
  addTrailingBackslash(scanned->root);

  HvFileio listing;
  std::string folder = scanned->root;
  int count = 0;
  if (listing.listFolder(folder, &count) == nullptr) return scanned;
  std::size_t budget = PresetFolder::kMaxLibraryBytes;
  for (int i = 0; i < count && scanned->folderCount < PresetFolderSet::kMaxFolders; ++i) {
    if (listing.isFolder[i] == 0) continue;
    PresetFolder& target = scanned->folders[static_cast<std::size_t>(scanned->folderCount)];
    target.load(scanned->root + listing.names[i], extension_, minimumFormat_, dataId_, budget);
    target.name = listing.names[i];
    if (target.name == kMidiProgramsFolder) scanned->currentFolder = scanned->folderCount;
    ++scanned->folderCount;
  }
  return scanned;
}

std::unique_ptr<PresetFolderSet> PresetFolderLibrary::adoptFolders(std::unique_ptr<PresetFolderSet> scanned) {
  if (scanned == nullptr) scanned = std::make_unique<PresetFolderSet>();
  std::swap(folders_, scanned);
  return scanned;
}

void PresetFolderLibrary::scanPresetFolders(const char* root) {
  adoptFolders(scanFolders(root != nullptr ? root : ""));
}

PresetFolder PresetFolderLibrary::loadFolderAside(int folder) const {
  PresetFolder loaded;
  if (const PresetFolder* current = folderAt(folder)) {
    // The folder may take again what it holds and whatever the others leave.
    std::size_t budget = PresetFolder::kMaxLibraryBytes - (heldBytes() - current->heldBytes());
    loaded.load(folders_->root + current->name, extension_, minimumFormat_, dataId_, budget);
    loaded.name = current->name;
  }
  return loaded;
}

bool PresetFolderLibrary::adoptFolder(int folder, PresetFolder& loaded) {
  if (folderAt(folder) == nullptr) return false;
  std::swap(folders_->folders[static_cast<std::size_t>(folder)], loaded);
  return true;
}

bool PresetFolderLibrary::reloadFolder(int folder) {
  PresetFolder loaded = loadFolderAside(folder);
  return adoptFolder(folder, loaded);
}

void PresetFolderLibrary::clearAllFolders() {
  for (PresetFolder& folder : folders_->folders) folder.clear();
  folders_->folderCount = 0;
  folders_->currentFolder = -1;
}

std::size_t PresetFolderLibrary::heldBytes() const {
  std::size_t bytes = 0;
  for (int folder = 0; folder < folders_->folderCount; ++folder) {
    bytes += folders_->folders[static_cast<std::size_t>(folder)].heldBytes();
  }
  return bytes;
}

const PresetFolder* PresetFolderLibrary::folderAt(int folder) const {
  if (folder < 0 || folder >= folders_->folderCount) return nullptr;
  return &folders_->folders[static_cast<std::size_t>(folder)];
}

NamedChunk* PresetFolderLibrary::presetAt(int folder, int index) const {
  const PresetFolder* holder = folderAt(folder);
  return holder != nullptr ? holder->presetAt(index) : nullptr;
}

NamedChunk* PresetFolderLibrary::currentFolderPreset(int index) const {
  return presetAt(folders_->currentFolder, index);
}

void PresetFolderLibrary::presetNameAt(char* out, int folder, int index) const {
  if (out == nullptr) return;
  const NamedChunk* preset = presetAt(folder, index);
  copyBounded(out, preset != nullptr ? preset->name.c_str() : "empty", kMaxNameLength);
}

int PresetFolderLibrary::findPresetByName(int folder, const std::string& name) const {
  const PresetFolder* holder = folderAt(folder);
  if (holder == nullptr) return -1;
  for (int i = 0; i < holder->presetCount(); ++i) {
    if (holder->presets[static_cast<std::size_t>(i)]->name == name) return i;
  }
  return -1;
}

int PresetFolderLibrary::findFolderByName(const std::string& name) const {
  for (int i = 0; i < folders_->folderCount; ++i) {
    if (folders_->folders[static_cast<std::size_t>(i)].name == name) return i;
  }
  return -1;
}
