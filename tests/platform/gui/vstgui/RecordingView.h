#pragma once
// A control for the frame tests that logs every event it gets, answers
// presses as told, and paints its rectangle in its own colour.

#include <string>
#include <vector>

#include "platform/gui/vstgui/CControl.h"
#include "platform/gui/vstgui/CDragContainer.h"
#include "tests/support/ViewEventLine.h"

namespace testing_support {

class RecordingView : public CControl {
 public:
  RecordingView(const CRect& size, std::string name, std::vector<std::string>* log, CColor colour = kWhiteCColor)
      : CControl(size), name_(std::move(name)), log_(log), colour_(colour) {}
  ~RecordingView() override {
    if (deleted != nullptr) ++*deleted;
  }

  void draw(CDrawContext* context) override {
    ++draws;
    context->setFillColor(colour_);
    context->fillRect(size);
    setDirty(false);
  }
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override {
    record("down", where, buttons);
    return pressAnswer;
  }
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override {
    record("up", where, buttons);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override {
    record("moved", where, buttons);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseEntered(CPoint& where, const long& buttons) override {
    record("entered", where, buttons);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override {
    record("exited", where, buttons);
    return kMouseEventHandled;
  }
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override {
    log_->push_back(name_ + " wheel " + std::to_string(where.x) + "," + std::to_string(where.y) + " " +
                    std::to_string(static_cast<int>(distance)) + " " + std::to_string(buttons));
    return takesWheel;
  }
  long onKeyDown(VstKeyCode& key) override {
    log_->push_back(name_ + " key " + std::to_string(key.character));
    return keyAnswer;
  }
  bool onDrop(CDragContainer* drag, const CPoint& where) override {
    long size = 0;
    long type = 0;
    std::string paths;
    for (const char* path = drag->first(size, type); path != nullptr; path = drag->next(size, type)) {
      paths += std::string(" ") + path;
    }
    log_->push_back(name_ + " drop " + std::to_string(where.x) + "," + std::to_string(where.y) + paths);
    return true;
  }
  void looseFocus() override { log_->push_back(name_ + " looseFocus"); }
  void takeFocus() override { log_->push_back(name_ + " takeFocus"); }

  CMouseEventResult pressAnswer = kMouseEventHandled;
  long keyAnswer = -1;
  bool takesWheel = true;
  int draws = 0;
  int* deleted = nullptr;

 private:
  void record(const char* what, const CPoint& where, long buttons) {
    log_->push_back(viewEventLine(name_, what, where, buttons));
  }

  std::string name_;
  std::vector<std::string>* log_;
  CColor colour_;
};

}  // namespace testing_support
