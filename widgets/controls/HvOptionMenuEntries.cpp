// The option menu's entries: adding, removing, reading, the current entry and
// the leaf counting through sub-menus.

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/TextFunctions.h"
#include "widgets/controls/HvOptionMenu.h"

namespace {

// Separators and titles are skipped when entries are counted relatively.
bool isSelectable(const std::string& text) { return text != "-" && text.rfind("-T", 0) != 0; }

void copyText(char* out, std::size_t size, const std::string& text) {
  if (out == nullptr || size == 0) return;
  copyBounded(out, text.c_str(), static_cast<int>(std::min<std::size_t>(size - 1, 0x7fffffff)));
}

}  // namespace

const HvOptionMenuEntryInfo* HvOptionMenu::entryAt(long index) const {
  if (index < 0 || index >= count) return nullptr;
  return &entries[static_cast<std::size_t>(index)];
}

bool HvOptionMenu::growEntries(int n) {
  if (n <= 0) return false;
  try {
    entries.resize(static_cast<std::size_t>(capacity) + static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  capacity += n;
  return true;
}

bool HvOptionMenu::addEntry(const char* text, long index, bool isTitle) {
  if (count >= kMaxMenuEntries) return false;
  if (count == capacity && !growEntries(32)) return false;
  if (index < 0 || index >= count) index = count;
  const auto at = static_cast<std::ptrdiff_t>(index);
  std::move_backward(entries.begin() + at, entries.begin() + count, entries.begin() + count + 1);
  HvOptionMenuEntryInfo fresh;
  fresh.text = text != nullptr ? text : "";
  fresh.isTitle = isTitle;
  entries[static_cast<std::size_t>(index)] = fresh;
  const bool inserted = index < count;
  ++count;
  if (inserted && current >= index) ++current;
  if (current < 0 || current >= count) current = 0;
  return true;
}

bool HvOptionMenu::addSubMenu(HvOptionMenu* subMenu, const char* text) {
  if (subMenu == nullptr || text == nullptr) return false;
  if (count == capacity && !growEntries(32)) return false;
  HvOptionMenuEntryInfo fresh;
  fresh.text = text;
  fresh.subMenu = subMenu;
  entries[static_cast<std::size_t>(count)] = fresh;
  ++count;
  return true;
}

bool HvOptionMenu::addEntryWithValue(const char* text, long index, long value) {
  const bool added = addEntry(text, index, false);
  const long at = getIndex(text);
  if (at >= 0) {
    HvOptionMenuEntryInfo& entry = entries[static_cast<std::size_t>(at)];
    delete entry.userEntry;
    entry.userEntry = new (std::nothrow) HvOptionMenuUserEntryLong(value);
  }
  return added;
}

bool HvOptionMenu::addEntryWithUserEntry(const char* text, long index, std::unique_ptr<HvOptionMenuUserEntry> entry) {
  const long at = index < 0 || index >= count ? count : index;
  if (!addEntry(text, index, false)) return false;
  HvOptionMenuEntryInfo& added = entries[static_cast<std::size_t>(at)];
  delete added.userEntry;
  added.userEntry = entry.release();
  return true;
}

long HvOptionMenu::getCurrent(char* text, std::size_t textSize, bool absolute) {
  if (capacity == 0) {
    copyText(text, textSize, "Empty");
    current = -1;
    return -1;
  }
  if (current < 0 || current >= count) return -1;
  const HvOptionMenuEntryInfo& entry = entries[static_cast<std::size_t>(current)];
  copyText(text, textSize, entry.text);
  if (absolute) return current;
  long selectable = 0;
  for (long i = 0; i < current; ++i) {
    if (isSelectable(entries[static_cast<std::size_t>(i)].text)) ++selectable;
  }
  return selectable;
}

bool HvOptionMenu::setCurrent(long index, bool absolute) {
  if (index < 0 || index >= count) return false;
  if (absolute) {
    if (entries[static_cast<std::size_t>(index)].text == "-") return false;
    current = index;
  } else {
    long selectable = 0;
    long found = count - 1;
    for (long i = 0; i < count; ++i) {
      if (isSelectable(entries[static_cast<std::size_t>(i)].text) && ++selectable > index) {
        found = i;
        break;
      }
    }
    current = found;
  }
  setDirty(true);
  return true;
}

bool HvOptionMenu::getEntry(long index, char* text, std::size_t textSize) const {
  const HvOptionMenuEntryInfo* entry = entryAt(index);
  if (entry == nullptr) return false;
  copyText(text, textSize, entry->text);
  return true;
}

bool HvOptionMenu::setEntry(long index, const char* text) {
  if (entryAt(index) == nullptr) return false;
  if (text != nullptr) entries[static_cast<std::size_t>(index)].text = text;
  return true;
}

bool HvOptionMenu::removeEntry(long index) {
  if (entryAt(index) == nullptr) return false;
  if (openSubMenu != nullptr && entries[static_cast<std::size_t>(index)].subMenu == openSubMenu) closeOpenSubMenu();
  entries[static_cast<std::size_t>(index)].releaseAttachments();
  const auto at = static_cast<std::ptrdiff_t>(index);
  std::move(entries.begin() + at + 1, entries.begin() + count, entries.begin() + at);
  --count;
  entries[static_cast<std::size_t>(count)] = HvOptionMenuEntryInfo();
  if (current >= index) --current;
  if (count == 0) current = -1;
  return true;
}

bool HvOptionMenu::removeAllEntry() {
  closeOpenSubMenu();
  for (long i = 0; i < count; ++i) entries[static_cast<std::size_t>(i)].releaseAttachments();
  std::vector<HvOptionMenuEntryInfo>().swap(entries);
  count = 0;
  capacity = 0;
  current = -1;
  return true;
}

void HvOptionMenu::setEntries(const std::vector<std::string>& texts) {
  removeAllEntry();
  for (std::size_t i = 0; i < texts.size(); ++i) addEntry(texts[i].c_str(), static_cast<long>(i), false);
}

long HvOptionMenu::getIndex(const char* text) const {
  if (text == nullptr) return -1;
  for (long i = 0; i < count; ++i) {
    if (entries[static_cast<std::size_t>(i)].text == text) return i;
  }
  return -1;
}

bool HvOptionMenu::checkEntry(long index, bool state) {
  if (entryAt(index) == nullptr) return false;
  entries[static_cast<std::size_t>(index)].tick = state;
  return true;
}

bool HvOptionMenu::enableEntry(long index, bool state) {
  if (entryAt(index) == nullptr) return false;
  entries[static_cast<std::size_t>(index)].enabled = state;
  return true;
}

bool HvOptionMenu::checkEntryAlone(long index) {
  if (entryAt(index) == nullptr) return false;
  for (long i = 0; i < count; ++i) entries[static_cast<std::size_t>(i)].tick = false;
  entries[static_cast<std::size_t>(index)].tick = true;
  return true;
}

bool HvOptionMenu::isCheckEntry(long index) const {
  const HvOptionMenuEntryInfo* entry = entryAt(index);
  return entry != nullptr && entry->tick;
}

HvOptionMenuUserEntry* HvOptionMenu::getUserEntry(long index) const {
  const HvOptionMenuEntryInfo* entry = entryAt(index);
  return entry != nullptr ? entry->userEntry : nullptr;
}

long HvOptionMenu::getUserValue(long index) const {
  const auto* entry = dynamic_cast<const HvOptionMenuUserEntryLong*>(getUserEntry(index));
  return entry != nullptr ? entry->value : 0;
}

HvOptionMenu* HvOptionMenu::getSubMenu(long index) const {
  if (index < 1 || index >= count) return nullptr;
  return entries[static_cast<std::size_t>(index)].subMenu;
}

bool HvOptionMenu::hasSubMenus() const {
  for (long i = 0; i < count; ++i) {
    if (entries[static_cast<std::size_t>(i)].subMenu != nullptr) return true;
  }
  return false;
}

long HvOptionMenu::leavesBefore(long index) const {
  long leaves = 0;
  for (long i = 0; i < index && i < count; ++i) {
    const HvOptionMenu* sub = entries[static_cast<std::size_t>(i)].subMenu;
    leaves += sub != nullptr ? sub->getNbEntries() : 1;
  }
  return leaves;
}

long HvOptionMenu::entryOffset(const HvOptionMenu* subMenu) const {
  for (long i = 0; i < count; ++i) {
    if (entries[static_cast<std::size_t>(i)].subMenu == subMenu) return leavesBefore(i);
  }
  return leavesBefore(count);
}

const char* HvOptionMenu::leafText(long leaf) const {
  if (leaf < 0) return nullptr;
  for (long i = 0; i < count; ++i) {
    const HvOptionMenuEntryInfo& entry = entries[static_cast<std::size_t>(i)];
    const long inside = entry.subMenu != nullptr ? entry.subMenu->getNbEntries() : 0;
    if (inside > 0) {
      if (leaf < inside) return entry.subMenu->entryAt(leaf)->text.c_str();
      leaf -= inside;
    } else {
      if (leaf == 0) return entry.text.c_str();
      --leaf;
    }
  }
  return nullptr;
}
