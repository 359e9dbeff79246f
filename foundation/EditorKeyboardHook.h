#pragma once
// How a save dialog reaches the keyboard flag of the plug-in's editor: while
// the file selector is open the editor wants the keyboard (the host asks the
// plug-in's editorWantsKeyboard), so typed file names reach the selector.
// The plug-in hands its hook to the dialogs together with itself.

/** The editor's keyboard flag, as the dialogs see it. User-interface thread. */
class EditorKeyboardHook {
 public:
  virtual ~EditorKeyboardHook() = default;
  /** Sets (true) or clears (false) the editor's keyboard flag. */
  virtual void setWantsKeyboard(bool wants) = 0;
};

/** Sets the flag of `hook` for its lifetime (null: nothing). */
class KeyboardWantedScope {
 public:
  explicit KeyboardWantedScope(EditorKeyboardHook* hook) : hook_(hook) {
    if (hook_ != nullptr) hook_->setWantsKeyboard(true);
  }
  ~KeyboardWantedScope() {
    if (hook_ != nullptr) hook_->setWantsKeyboard(false);
  }
  KeyboardWantedScope(const KeyboardWantedScope&) = delete;
  KeyboardWantedScope& operator=(const KeyboardWantedScope&) = delete;

 private:
  EditorKeyboardHook* hook_;
};
