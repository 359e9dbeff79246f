#pragma once
// The listener a control reports its changes to (the editor, or a control
// that owns other controls). User-interface thread.

class CControl;

/** Receives a control's value reports. */
class CControlListener {
 public:
  virtual ~CControlListener() = default;
  /** `control` changed its value (read it from the control). */
  virtual void valueChanged(CControl* control) = 0;
};
