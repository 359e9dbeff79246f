#pragma once
// A control of the GUI toolkit stand-in: a view with a value (minimum 0,
// maximum 1, default 0.5, value 0 after construction), a tag and a listener
// it reports to. It is dirty while its value differs from the value it was
// last drawn with. The begin and end of an edit reach the frame's editor with
// the tag. User-interface thread.

#include "platform/gui/vstgui/CControlListener.h"
#include "platform/gui/vstgui/CView.h"

/** The base of every control. */
class CControl : public CView {
 public:
  CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0, CBitmap* background = nullptr);

  virtual void setValue(float value) { this->value = value; }
  virtual float getValue() const { return value; }
  virtual void setMin(float minimum) { vmin = minimum; }
  virtual float getMin() const { return vmin; }
  virtual void setMax(float maximum) { vmax = maximum; }
  virtual float getMax() const { return vmax; }
  virtual void setDefaultValue(float defaultValue) { this->defaultValue = defaultValue; }
  virtual float getDefaultValue() const { return defaultValue; }
  virtual void setTag(long tag) { this->tag = tag; }
  long getTag() const { return tag; }
  virtual void setListener(CControlListener* listener) { this->listener = listener; }
  CControlListener* getListener() const { return listener; }

  /** Keeps the value within minimum and maximum. */
  virtual void bounceValue();
  /** Reports the control to its listener (none: nothing). */
  virtual void valueChanged();
  /** Tells the frame's editor that the edit of this control's tag begins. */
  virtual void beginEdit();
  /** Tells the frame's editor that the edit of this control's tag ends. */
  virtual void endEdit();

  /** Dirty when marked so, or when the value differs from the one last drawn. */
  bool isDirty() const override;
  /** Marking clean remembers the value as drawn. */
  void setDirty(bool dirty = true) override;

 protected:
  CControlListener* listener;
  long tag;
  float oldValue = 0.0f;  ///< the value last drawn
  float defaultValue = 0.5f;
  float value = 0.0f;
  float vmin = 0.0f;
  float vmax = 1.0f;
};
