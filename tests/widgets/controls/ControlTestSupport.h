#pragma once
// Listeners and helpers for the control tests: a listener that records every
// report with the control's tag and value and the window's cursor at that
// moment, and bitmaps made from numbered strips.

#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/CControl.h"
#include "platform/gui/vstgui/HeadlessWindow.h"
#include "tests/support/WidgetRig.h"

namespace testing_support {

/** One report a listener received. */
struct Report {
  long tag;
  float value;
  CCursorType cursor;
};

/** Records every report. */
class ReportLog : public CControlListener {
 public:
  explicit ReportLog(const HeadlessWindow* window = nullptr) : window_(window) {}
  void valueChanged(CControl* control) override {
    reports.push_back({control->getTag(), control->getValue(), window_ != nullptr ? window_->cursor() : kCursorDefault});
  }
  std::vector<float> values() const {
    std::vector<float> out;
    for (const Report& report : reports) out.push_back(report.value);
    return out;
  }
  std::vector<Report> reports;

 private:
  const HeadlessWindow* window_;
};

/** A strip bitmap of `frames` numbered frames (see numberedStrip); the caller forgets it. */
inline CBitmap* stripBitmap(int width, int frameHeight, int frames) {
  return new CBitmap(numberedStrip(width, frameHeight, frames));
}

}  // namespace testing_support
