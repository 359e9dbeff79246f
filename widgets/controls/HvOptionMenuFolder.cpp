// Folder menus: the entries from a folder's files or sub-folders, the chosen
// file's path and name, and a file chosen in a sub-menu.

#include <algorithm>
#include <cstring>

#include "foundation/HvFileio.h"
#include "foundation/PathNames.h"
#include "foundation/TextFunctions.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/ValueMath.h"

namespace {

constexpr int kMaxFolderFiles = 128;

bool copyPath(char* out, std::size_t size, const std::string& path) {
  if (out == nullptr || path.size() + 1 > size) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

// A file entry needs its whole extension after a dot and a name before it
// ("hve" and "xhve" are no "hve" files).
bool takeFileName(const std::string& file, const std::string& extension, std::string& name) {
  const std::string suffix = "." + extension;
  if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  name = file.substr(0, file.size() - suffix.size());
  return true;
}

}  // namespace

long HvOptionMenu::commandCount() const {
  long commands = 0;
  for (const std::uint32_t bit : {HvMenuStyle::kSelectFolder, HvMenuStyle::kSavePreset, HvMenuStyle::kLoadPreset,
                                  HvMenuStyle::kPresetsTitle}) {
    if (menuStyle & bit) ++commands;
  }
  return commands;
}

void HvOptionMenu::fillFromFolder(const char* folder, const char* newExtension) {
  if (!(menuStyle & HvMenuStyle::kFolder)) return;
  if (folder != nullptr) {
    folderPath = folder;
    // Longer than the folder buffer of the menu: the folder counts as missing.
    folderMissing = folderPath.size() > kMaxMenuFolderPath;
    if (folderMissing) folderPath.clear();
    addTrailingBackslash(folderPath);
  }
  removeAllEntry();
  const bool bracketed = (menuStyle & HvMenuStyle::kBracketed) != 0;
  if (menuStyle & HvMenuStyle::kSelectFolder) addEntry(bracketed ? "[Select Folder]" : "Select Folder", 0, false);
  if (menuStyle & HvMenuStyle::kSavePreset) addEntry(bracketed ? "[Save Preset]" : "Save Preset", 1, false);
  if (menuStyle & HvMenuStyle::kLoadPreset) addEntry(bracketed ? "[Load Preset]" : "Load Preset", 2, false);
  if (menuStyle & HvMenuStyle::kPresetsTitle) addEntry("--Presets--", 3, true);
  extension = newExtension != nullptr ? newExtension : "";
  hasExtension = newExtension != nullptr;
  // A folder never set or refused lists nothing (an empty path would list the working folder).
  if (folderPath.empty() || folderMissing) return;
  if (menuStyle & HvMenuStyle::kSubFolders) {
    fillSubFolders();
  } else {
    fillFiles();
  }
}

void HvOptionMenu::fillFiles() {
  HvFileio listing;
  std::string folder = folderPath;
  int files = 0;
  char** names = listing.listFiles(folder, &files);
  if (names == nullptr || !hasExtension) return;
  if (menuStyle & HvMenuStyle::kSorted) sortStringsNoCase(names, files);
  const int taken = std::min(files, kMaxFolderFiles);
  for (int i = 0; i < taken; ++i) {
    std::string name;
    if (takeFileName(names[i], extension, name)) addEntry(name.c_str(), -1, false);
  }
}

void HvOptionMenu::fillSubFolders() {
  HvFileio listing;
  std::string folder = folderPath;
  int found = 0;
  char** names = listing.listFolder(folder, &found);
  if (names == nullptr) return;
  for (int i = 0; i < found; ++i) {
    if (listing.isFolder[i] == 0) continue;
    const std::uint32_t subStyle = HvMenuStyle::kFolderSubMenu | (menuStyle & HvMenuStyle::kNoHighlightBar);
    auto* sub = new HvOptionMenu(size, this, tag, frame, nullptr, static_cast<long>(subStyle));
    sub->fillFromFolder((folderPath + names[i]).c_str(), hasExtension ? extension.c_str() : nullptr);
    sub->setPopupOffset(0, -fontSize);
    sub->setMaxListWidth(maxListWidth);
    sub->setMinListWidth(minListWidth);
    sub->setTextFont(font, fontSize, textColor);
    sub->setScrollBarWidth(scrollBarWidth);
    copyLookTo(sub);
    addSubMenu(sub, names[i]);
  }
}

bool HvOptionMenu::getSelectedPath(char* path, std::size_t pathSize, const char* pathExtension) const {
  if (path == nullptr || !(menuStyle & HvMenuStyle::kFolder)) return false;
  if ((menuStyle & HvMenuStyle::kSubFolders) && selectedPath != "none") return copyPath(path, pathSize, selectedPath);
  const HvOptionMenuEntryInfo* entry = entryAt(truncToInt(value));
  if (entry == nullptr) return false;
  std::string full = folderPath;
  addTrailingBackslash(full);
  full += entry->text + "." + (pathExtension != nullptr ? pathExtension : "");
  return copyPath(path, pathSize, full);
}

bool HvOptionMenu::getSelectedName(char* name, std::size_t nameSize) const {
  if (name == nullptr || !(menuStyle & HvMenuStyle::kFolder)) return false;
  if ((menuStyle & HvMenuStyle::kSubFolders) && selectedPath != "none") return copyPath(name, nameSize, selectedName);
  const HvOptionMenuEntryInfo* entry = entryAt(truncToInt(value));
  return entry != nullptr && copyPath(name, nameSize, entry->text);
}

long HvOptionMenu::findFileEntry(const char* name) const {
  if (name == nullptr) return -1;
  for (long i = commandCount(); i < count; ++i) {
    if (entries[static_cast<std::size_t>(i)].text == name) return i;
  }
  return -1;
}

void HvOptionMenu::takeSubMenuChoice(HvOptionMenu* subMenu) {
  char path[kMaxMenuFolderPath + 1 + 260 + 32];
  if (!subMenu->getSelectedPath(path, sizeof path, extension.c_str())) return;
  selectedPath = path;
  selectedName = baseNameOfPath(selectedPath);
  setCaption(selectedName.c_str());
  setValue(static_cast<float>(1 + (hasLoadPreset() ? 1 : 0) + (hasSavePreset() ? 1 : 0)));
  reportChoice(true);
  setDirty(true);
}
