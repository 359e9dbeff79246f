#pragma once
// Controls for the widget-base tests: an HvControl that logs its events,
// paints its rectangle in its own colour (after the caption) and counts its
// idle passes and closes.

#include <string>
#include <vector>

#include "tests/support/ViewEventLine.h"
#include "widgets/base/HvControl.h"

namespace testing_support {

class LoggingControl : public HvControl {
 public:
  LoggingControl(const CRect& size, HvFrame* frame, std::string name, std::vector<std::string>* log,
                 CColor colour = kWhiteCColor)
      : HvControl(size, nullptr, 0, frame, nullptr), name_(std::move(name)), log_(log), colour_(colour) {}

  void draw(CDrawContext* context) override {
    if (!isVisibleOnPage()) return;
    ++draws;
    context->setFillColor(colour_);
    context->fillRect(size);
    HvControl::draw(context);
  }
  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override {
    record("down", where, buttons);
    return HvControl::onMouseDown(where, buttons);
  }
  CMouseEventResult onMouseUp(CPoint& where, const long& buttons) override {
    record("up", where, buttons);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseMoved(CPoint& where, const long& buttons) override {
    record("moved", where, buttons);
    return kMouseEventHandled;
  }
  bool onWheel(const CPoint& where, const float& distance, const long& buttons) override {
    record("wheel", where, buttons);
    (void)distance;
    return true;
  }
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance, const long& buttons) override {
    record(axis == kMouseWheelAxisX ? "wheel-x" : "wheel-y", where, buttons);
    (void)distance;
    return true;
  }
  void idle(CDrawContext* context) override {
    ++idles;
    if (logIdle) log_->push_back(name_ + " idle");
    HvControl::idle(context);
  }
  void closePopup() override {
    log_->push_back(name_ + " closePopup");
    HvControl::closePopup();
  }

  int draws = 0;
  int idles = 0;
  bool logIdle = false;

 private:
  void record(const char* what, const CPoint& where, long buttons) {
    log_->push_back(viewEventLine(name_, what, where, buttons));
  }

  std::string name_;
  std::vector<std::string>* log_;
  CColor colour_;
};

}  // namespace testing_support
