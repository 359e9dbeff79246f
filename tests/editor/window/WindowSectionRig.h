#pragma once
// The whole window over a plug-in that records its parameter calls, with
// the lookups the section tests share.

#include <memory>

#include "tests/editor/EditorTestSupport.h"
#include "tests/support/EditorRig.h"

class HvOptionMenu;

namespace editor_tests {

/** The window's own sections, opened on a recording plug-in. */
class WindowSectionRig {
 public:
  WindowSectionRig();

  testing_support::EditorRig& rig() { return *rig_; }
  RecordingClient& client() { return *client_; }
  HvUniClientEditor& editor() { return rig_->editor(); }
  HvFrame* frame() { return rig_->frame(); }

  /** The frame's control of `tag` (the last added with it; null when none). */
  HvControl* control(long tag) const;
  /** The same, as `T` (null when none or another class). */
  template <class T>
  T* as(long tag) const {
    return dynamic_cast<T*>(control(tag));
  }
  /** The menu of `tag` takes entry `index` (across its sub-menus when it has them) as a choice in its list does. */
  void choose(HvOptionMenu* menu, long index);
  /** The normalised value the plug-in holds for `index`. */
  float stored(int index) const { return client_->storedValue(index); }
  /** The derived value of `index`. */
  float derived(int index) { return client_->record(index).derivedValue(); }

 private:
  std::unique_ptr<testing_support::EditorRig> rig_;
  RecordingClient* client_ = nullptr;
};

}  // namespace editor_tests
