#pragma once
// The custom view the adapter gives the library for a process: its drawing
// is the editor's. The library owns it. User-interface side.

#include "platform/rtas/CCustomView.h"

class HvRTASWrapperProcess;

/** A view drawn by the editor of its process. */
class HvRTASWrapperCustomView : public CCustomView {
 public:
  /** A view of `process` (not owned; null: it draws nothing). */
  explicit HvRTASWrapperCustomView(HvRTASWrapperProcess* process) : process_(process) {}

  /** Has the editor draw `rect` (top, left, bottom, right), or all of it for null; nothing without an editor. */
  void draw(const RtasRect* rect) override;

 private:
  HvRTASWrapperProcess* process_;
};
