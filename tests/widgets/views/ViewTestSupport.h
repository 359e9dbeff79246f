#pragma once
// Shared pieces of the lane- and data-view tests: lanes shaped like the
// plug-in's, a numbered film strip, a listener that logs its reports and a
// pop-up menu stand-in that records how it was opened.

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/CControlListener.h"
#include "tests/support/WidgetRig.h"
#include "widgets/base/HvControl.h"
#include "widgets/lanes/HvTableXY.h"

namespace view_test {

/** A 32-step lane of two rows with the flag word and bounds (unregistered, no context). */
inline std::unique_ptr<HvTableXY> makeLane(uint32_t flags, float min = 0.0f, float max = 1.0f, int columns = 32) {
  auto lane = std::make_unique<HvTableXY>(nullptr, columns, 0, true);
  lane->flags.store(flags);
  lane->min = min;
  lane->max = max;
  lane->setRowCount(2);
  // setRowCount keeps the rows it has: give the first the lane's shape too.
  for (int r = 0; r < lane->getRowCount(); ++r) {
    HvTable* row = lane->getRow(r);
    row->flags.store(flags);
    row->min = min;
    row->max = max;
  }
  return lane;
}

/** A strip of `frames` solid frames of width x frameHeight (see numberedStrip). */
inline CBitmap* numberedBitmap(int width, int frameHeight, int frames) {
  return new CBitmap(testing_support::numberedStrip(width, frameHeight, frames));
}

/** Owns a bitmap for a test's lifetime. */
struct BitmapHolder {
  explicit BitmapHolder(CBitmap* b) : bitmap(b) {}
  ~BitmapHolder() { bitmap->forget(); }
  BitmapHolder(const BitmapHolder&) = delete;
  BitmapHolder& operator=(const BitmapHolder&) = delete;
  CBitmap* operator->() const { return bitmap; }
  CBitmap* bitmap;
};

/** Logs "<tag>=<value>" for every report. */
class RecordingListener : public CControlListener {
 public:
  void valueChanged(CControl* control) override {
    log.push_back(std::to_string(control->getTag()) + "=" + std::to_string(control->getValue()));
    values.push_back(control->getValue());
  }
  std::vector<std::string> log;
  std::vector<float> values;
};

/** A pop-up menu stand-in: remembers its context and how it was opened. */
class MenuSpy : public HvControl {
 public:
  explicit MenuSpy(HvFrame* frame) : HvControl(CRect(0, 0, 10, 10), nullptr, 563, frame, nullptr) {}
  void setContextTag(long t) override { contextTag = t; }
  void setContextIndex(long i) override { contextIndex = i; }
  void openAsPopup(long mode, const CPoint* where, long tagOfOpener) override {
    ++opened;
    openMode = mode;
    openedBy = tagOfOpener;
    if (where != nullptr) openedAt = *where;
  }
  long contextTag = -1;
  long contextIndex = -1;
  long openMode = -1;
  long openedBy = -1;
  CPoint openedAt;
  int opened = 0;
};

}  // namespace view_test
