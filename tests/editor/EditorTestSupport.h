#pragma once
// What the editor's tests share: a plug-in that records the parameter calls
// it gets (and passes them on), test sections for a window of a few
// controls, and a control that only reports.

#include <functional>
#include <vector>

#include "editor/WindowSections.h"
#include "host/PlugInFactory.h"
#include "plugin/HvUniClient.h"
#include "widgets/base/HvControl.h"

namespace editor_tests {

/** One parameter call: automated (setParameterAutomated) or plain, with index and value. */
struct ParameterCall {
  bool automated;
  VstInt32 index;
  float value;
  bool operator==(const ParameterCall&) const = default;
};

/** The plug-in, recording every setParameter and setParameterAutomated it is given while recording. */
class RecordingClient : public HvUniClient {
 public:
  explicit RecordingClient(audioMasterCallback audioMaster) : HvUniClient(audioMaster) {}
  void setParameter(VstInt32 index, float value) override {
    if (beforeParameter) beforeParameter(index, value);
    if (recording) calls.push_back({false, index, value});
    HvUniClient::setParameter(index, value);
  }
  void setParameterAutomated(VstInt32 index, float value) override {
    if (recording) calls.push_back({true, index, value});
    // The base's own setParameter call is not the dispatch's.
    const bool was = recording;
    recording = false;
    HvUniClient::setParameterAutomated(index, value);
    recording = was;
  }
  bool recording = false;
  std::vector<ParameterCall> calls;
  /** Runs first in every setParameter call. */
  std::function<void(VstInt32 index, float value)> beforeParameter;
};

/** The factory of recording plug-ins, for EditorRig. */
const PlugInFactory& recordingClientFactory();

/** A control that reports `value` under `tag` to its listener and counts its redraw requests. */
class ReportingControl : public HvControl {
 public:
  ReportingControl(CControlListener* listener, long tag, HvFrame* frame)
      : HvControl(CRect(0, 0, 10, 10), listener, tag, frame, nullptr) {}
  void setDirty(bool dirty = true) override {
    if (dirty) ++redraws;
    HvControl::setDirty(dirty);
  }
  /** Sets the value and reports it. */
  void report(float v) {
    value = v;
    listener->valueChanged(this);
  }
  int redraws = 0;
};

/** A menu that keeps the context its opener stores (tag, and a step only when one is given). */
class ContextMenuControl : public ReportingControl {
 public:
  using ReportingControl::ReportingControl;
  void setContextTag(long tag) override { contextTag = tag; }
  void setContextIndex(long index) override { contextIndex = index; }
  long getContextTag() const override { return contextTag; }
  long getContextIndex() const override { return contextIndex; }
  long contextTag = -1;
  long contextIndex = 0;
};

/** No sections: a window of the frame, the about screen and the step cursors. */
WindowSectionList noSections();

}  // namespace editor_tests
