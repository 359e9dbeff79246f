#pragma once
// What the frame knows of the editor it belongs to: the begin and end of a
// control's edit, which the editor passes on to the host. User-interface
// thread.

/** The editor side of a frame. */
class VSTGUIEditorInterface {
 public:
  virtual ~VSTGUIEditorInterface() = default;
  /** The control with tag `index` starts an edit (a drag); nothing by default. */
  virtual void beginEdit(long index) { (void)index; }
  /** The control with tag `index` ends its edit; nothing by default. */
  virtual void endEdit(long index) { (void)index; }
};
