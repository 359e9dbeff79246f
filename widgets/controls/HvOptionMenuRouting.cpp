// How reports reach an option menu and go on to its listener: its scroll
// bar, the owner's next and previous buttons, the preset browser's signals,
// its own choices and those of its sub-menus.

#include "foundation/MessageBox.h"
#include "widgets/controls/HvMenuHelper.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvScrollbarY.h"
#include "widgets/controls/ValueMath.h"

void HvOptionMenu::reportChoice(bool waitCursor) {
  reporting = true;
  if (waitCursor && frame != nullptr) frame->setCursor(kCursorWait);
  valueChanged();
  if (waitCursor && frame != nullptr) frame->setCursor(kCursorDefault);
  reporting = false;
}

// The scroll bar is told apart by identity: a menu of tag 0 (parameter 0) would
// otherwise take its drags for choices.
void HvOptionMenu::valueChanged(CControl* sender) {
  if (sender == nullptr) return;
  restartHideCountdown();
  if (sender == scrollBar) {
    listDirty = true;
    popupView->setDirty(true);
    return;
  }
  const long commandEnd = (hasLoadPreset() ? 1 : 0) + (hasSavePreset() ? 1 : 0);
  // A menu counting across its sub-menus steps over all their entries (its
  // own entry count would wrap 12 to 0 in a menu of 13 sub-menus).
  const long stepCount = (menuStyle & HvMenuStyle::kGlobalIndex) != 0 ? leavesBefore(count) : getNbEntries();
  if (sender->getTag() != tag) {
    const bool released = sender->getValue() == 0.0f;
    switch (sender->getTag()) {
      case kMenuNextTag:
        if (!released) break;
        if (menuStyle & HvMenuStyle::kPresetBrowser) {
          stepToAdjacentPreset(true);
        } else {
          long next = truncToInt(value) + 1;
          if (next >= stepCount) next = commandEnd;
          setValue(static_cast<float>(next));
          valueChanged();
        }
        break;
      case kMenuPreviousTag:
        if (!released) break;
        if (menuStyle & HvMenuStyle::kPresetBrowser) {
          stepToAdjacentPreset(false);
        } else {
          long previous = truncToInt(value) - 1;
          if (previous < 0) previous = stepCount - 1;
          setValue(static_cast<float>(previous));
          valueChanged();
        }
        break;
      case 0:
        listDirty = true;
        popupView->setDirty(true);
        break;
      case kMenuSignalTag:
        if (!released) break;
        setValue(static_cast<float>(kMenuSignalTag));
        reportChoice(false);
        break;
      case kMenuRandomTag:
        if (released) {
          setValue(static_cast<float>(kMenuRandomTag));
          reportChoice(false);
        } else if (sender->getValue() == 1.0f) {
          pickRandomPreset();
        }
        break;
      default:
        showMessage("unknown value in HvOptionMenu::valueChanged : val:");
        break;
    }
    return;
  }

  if (sender == this && (menuStyle & HvMenuStyle::kFolder) && (menuStyle & HvMenuStyle::kSubFolders)) {
    if (value < static_cast<float>(1 + commandEnd)) reportChoice(false);
    setDirty(true);
    return;
  }
  auto* subMenu = dynamic_cast<HvOptionMenu*>(sender);
  if (menuStyle & HvMenuStyle::kSubFolders) {
    if (subMenu != nullptr) takeSubMenuChoice(subMenu);
    return;
  }
  if (menuStyle & HvMenuStyle::kGlobalIndex) {
    if (sender == this) {
      setValue(static_cast<float>(leavesBefore(current)));
    } else if (subMenu != nullptr) {
      setValue(static_cast<float>(entryOffset(subMenu) + truncToInt(subMenu->getValue())));
    }
  }
  reportChoice(true);
  setDirty(true);
}
