#include "editor/WindowBuilder.h"

#include "editor/HvUniClientEditor.h"
#include "widgets/controls/HvDisplay.h"

namespace {

constexpr CRect kInfoLine(537, 24, 747, 35);
constexpr CRect kWideInfoLine(540, 24, 760, 35);
constexpr long kInfoLineBitmap = 1020;

}  // namespace

WindowBuilder::WindowBuilder(HvUniClientEditor& editor) : editor_(editor) {}

HvUniClient* WindowBuilder::plugin() { return editor_.plugin(); }

HvFrame* WindowBuilder::frame() { return editor_.getFrame(); }

GroupFlagSet* WindowBuilder::groups() { return &editor_.visibleGroups(); }

CBitmap* WindowBuilder::bitmap(long id) { return editor_.getBitmap(id); }

HvPictureFont* WindowBuilder::pictureFont(int which) { return editor_.pictureFont(which); }

CFontDesc* WindowBuilder::defaultFont() { return editor_.defaultFont(); }

EditorControls& WindowBuilder::controls() { return editor_.controls(); }

void WindowBuilder::addToFrame(HvControl* control) { frame()->addView(control); }

void WindowBuilder::setUp(HvControl* control, int group, bool learnable) {
  if (learnable) learnable_.push_back(control);
  control->setGroup(groups(), group);
}

HvDisplay* WindowBuilder::makeInfoDisplay(HvDisplay* display, int group) {
  display->setBackground(bitmap(kInfoLineBitmap));
  display->setNumberFormat(3, 0);
  display->setFrames(128, 30);
  display->setPictureFont(pictureFont(0));
  addLateView(display);
  display->setVisible(false);
  display->setGroup(groups(), group);
  return display;
}

HvDisplay* WindowBuilder::infoText(HvControl* control, long tag, const char* text, int group, InfoLine line) {
  const CRect& r = line == InfoLine::wide ? kWideInfoLine : kInfoLine;
  auto* display = new HvDisplay(r.left, r.top, r.right, r.bottom, &editor_, tag, frame(), nullptr, false);
  makeInfoDisplay(display, group);
  display->setText(text);
  if (control != nullptr) attachInfo(control, display);
  return display;
}

HvDisplay* WindowBuilder::infoValue(HvControl* control, long tag, const HvBoundValue& value, const char* label,
                                    const char* unit, HvValueToText convert, int group, InfoLine line,
                                    float maximum, float minimum) {
  const CRect& r = line == InfoLine::wide ? kWideInfoLine : kInfoLine;
  auto* display = new HvDisplay(r.left, r.top, r.right, r.bottom, &editor_, tag, frame());
  makeInfoDisplay(display, group);
  display->bindValue(value, maximum, minimum, false);
  display->setLabel(label);
  display->setUnit(unit);
  display->setStringConvert(convert);
  if (control != nullptr) attachInfo(control, display);
  return display;
}

void WindowBuilder::attachInfo(HvControl* control, HvDisplay* display, bool linked) {
  infoAttachments_.push_back({control, display, linked});
}

void WindowBuilder::addLateView(HvControl* view) { lateViews_.push_back(view); }
