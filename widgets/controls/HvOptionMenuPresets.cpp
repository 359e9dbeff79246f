// The preset browser: stepping to the next or previous file across the
// sub-menus (or across a flat folder menu's files) and the random pick.

#include "foundation/LibraryRandom.h"
#include "foundation/PathNames.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/ValueMath.h"

namespace {

constexpr std::size_t kPathBytes = kMaxMenuFolderPath + 1 + 260 + 32;

}  // namespace

long HvOptionMenu::firstSubMenuEntry() const {
  for (long i = 0; i < count; ++i) {
    if (entries[static_cast<std::size_t>(i)].subMenu != nullptr) return i;
  }
  return -1;
}

// Takes `value` in `subMenu` as the current file; false (nothing reported)
// when it is no file there.
bool HvOptionMenu::chooseInSubMenu(HvOptionMenu* subMenu, long fileIndex) {
  subMenu->setValue(static_cast<float>(fileIndex));
  char path[kPathBytes];
  if (!subMenu->getSelectedPath(path, sizeof path, extension.c_str())) return false;
  lastSubMenu = subMenu;
  selectedPath = path;
  selectedName = baseNameOfPath(selectedPath);
  setValue(5.0f);
  return true;
}

void HvOptionMenu::stepFlatFolder(long step) {
  if (menuStyle & HvMenuStyle::kSubFolders) return;
  long next = getIndex(currentName->c_str()) + step;
  if (next < commandCount()) next = getNbEntries() - 1;
  if (next >= getNbEntries()) next = commandCount();
  setValue(static_cast<float>(next));
  char path[kPathBytes];
  selectedPath = getSelectedPath(path, sizeof path, extension.c_str()) ? path : "none";
  selectedName = baseNameOfPath(selectedPath);
  reportChoice(true);
}

void HvOptionMenu::stepToAdjacentPreset(bool forward) {
  if (currentName == nullptr) return;
  const long step = forward ? 1 : -1;
  const std::string& name = *currentName;

  // The sub-menu whose current file is the one in use (the last one stepped in wins ties).
  long owner = -1;
  long target = 0;
  for (long i = 0; i < count; ++i) {
    HvOptionMenu* sub = entries[static_cast<std::size_t>(i)].subMenu;
    if (sub == nullptr) continue;
    char text[300] = {};
    const long at = sub->getCurrent(text, sizeof text, true);
    if (at < 0 || name != text) continue;
    owner = i;
    target = at + step;
    if (sub == lastSubMenu) break;
  }
  if (owner < 0 && name != "Empty" && count > 0) {
    for (long i = 0; i < count && owner < 0; ++i) {
      HvOptionMenu* sub = entries[static_cast<std::size_t>(i)].subMenu;
      const long at = sub != nullptr ? sub->getIndex(name.c_str()) : -1;
      if (at >= 0) {
        owner = i;
        target = at + step;
      }
    }
  }

  HvOptionMenu* chosen = nullptr;
  long chosenFile = 0;
  if (owner >= 0) {
    HvOptionMenu* sub = entries[static_cast<std::size_t>(owner)].subMenu;
    const long files = sub->getNbEntries();
    const auto subAt = [&](long index) -> HvOptionMenu* {
      return index >= 0 && index < count ? entries[static_cast<std::size_t>(index)].subMenu : nullptr;
    };
    if (target >= 0 && target < files) {
      chosen = sub;
      chosenFile = target;
    } else if (target >= files) {
      if (HvOptionMenu* next = subAt(owner + 1)) {
        if (next->getNbEntries() > 0) {
          chosen = next;
        } else {
          chosen = subAt(owner + 2);  // an empty folder is skipped once
        }
      }
    } else if (HvOptionMenu* previous = subAt(owner - 1)) {
      chosen = previous;
      chosenFile = previous->getNbEntries() - 1;
    } else if (HvOptionMenu* last = subAt(count - 1)) {
      chosen = last;
      chosenFile = last->getNbEntries() - 1;
    }
  }
  if (chosen == nullptr) {
    const long first = firstSubMenuEntry();
    if (first < 0) {
      stepFlatFolder(step);
      return;
    }
    chosen = entries[static_cast<std::size_t>(first)].subMenu;
    chosenFile = 0;
  }
  if (!chooseInSubMenu(chosen, chosenFile)) return;
  reportChoice(true);
}

// The library's 15-bit generator, not reseeded from the clock on every
// press: two presses within one second used to pick the same file.
void HvOptionMenu::pickRandomPreset() {
  std::vector<HvOptionMenu*> candidates;
  for (long i = 0; i < count; ++i) {
    HvOptionMenu* sub = entries[static_cast<std::size_t>(i)].subMenu;
    if (sub != nullptr && sub->getNbEntries() > 1) candidates.push_back(sub);
  }
  if (candidates.empty()) return;
  HvOptionMenu* sub = candidates[static_cast<std::size_t>(libraryRand()) % candidates.size()];
  const long file = libraryRand() % sub->getNbEntries();
  char path[kPathBytes];
  if (!sub->getSelectedPath(path, sizeof path, extension.c_str())) return;
  setValue(static_cast<float>(file));
  selectedName = sub->entryAt(file)->text;
  selectedPath = sub->getFolderPath() + selectedName + "." + extension;
}
