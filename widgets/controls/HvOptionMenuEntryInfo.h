#pragma once
// One entry of an option menu, and the user values an entry can carry.
// User-interface thread.

#include <string>

class HvOptionMenu;

/** A value the owner attaches to an entry; the entry owns it. */
class HvOptionMenuUserEntry {
 public:
  virtual ~HvOptionMenuUserEntry() = default;
};

/** A user value holding one long. */
class HvOptionMenuUserEntryLong : public HvOptionMenuUserEntry {
 public:
  explicit HvOptionMenuUserEntryLong(long value) : value(value) {}
  long value;
};

/**
 * An entry: its text ("-" is a separator and a text beginning with "-T" a
 * title, for the counting of selectable entries only), a tick kept for the
 * owner, an enabled flag, a title flag, an owned user value and an owned
 * sub-menu. Copies share the two attachments: only one copy releases them.
 */
class HvOptionMenuEntryInfo {
 public:
  virtual ~HvOptionMenuEntryInfo() = default;

  /** Releases the sub-menu (closing its list first) and deletes the user value; both become null. */
  void releaseAttachments();

  HvOptionMenu* subMenu = nullptr;
  HvOptionMenuUserEntry* userEntry = nullptr;
  std::string text;
  bool tick = false;
  bool enabled = true;
  bool isTitle = false;
};
