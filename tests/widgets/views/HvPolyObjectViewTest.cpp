// The poly-object view: binding checks, drawing in colour and bitmap mode,
// the press, drag and release events, its size outputs and the idle watch.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/views/HvPolyObjectView.h"

namespace {

using testing_support::WidgetRig;
using view_test::BitmapHolder;

// Four objects of 20 x 10 in a 200 x 100 view at (100, 100), y from the bottom.
struct Objects {
  float count = 3.9f;
  float x[4] = {10, 50, 90, 130};
  float y[4] = {0, 20, 40, 60};
  float width[4] = {20, 20, 20, 20};
  float height[4] = {10, 10, 10, 10};
  float alpha[4] = {255, 255, 255, 255};
  float sourceX[4] = {0, 0, 0, 0};
  float sourceY[4] = {0, 10, 20, 30};
  float red[4] = {200 + 256, 10, 10, 10};
  float green[4] = {10, 200, 10, 10};
  float blue[4] = {10, 10, 200, 200};
};

/** Logs the event of every report. */
class EventLog : public CControlListener {
 public:
  void valueChanged(CControl* control) override {
    const auto* view = static_cast<HvPolyObjectView*>(control);
    events.emplace_back(view->event, view->event + HvPolyObjectView::kEventFields);
  }
  std::vector<std::vector<float>> events;
};

class PolyObjectView : public ::testing::Test {
 protected:
  HvPolyObjectView* addView(bool colourMode, CBitmap* bitmap = nullptr) {
    auto* view = rig.add(new HvPolyObjectView(100, 100, 300, 200, &log, 600, rig.frame));
    view->setAppearance(0, nullptr, bitmap, colourMode, false, false);
    return view;
  }
  void bindAll(HvPolyObjectView* view) {
    view->bindValues(&o.count, o.x, o.y, o.width, o.height, o.alpha, o.sourceX, o.sourceY, o.red, o.green, o.blue);
  }
  WidgetRig rig;
  EventLog log;
  Objects o;
};

TEST_F(PolyObjectView, ColourModeFillsTruncatedCountOfObjectsFromTheBottom) {
  HvPolyObjectView* view = addView(true);
  bindAll(view);
  EXPECT_EQ(view->getObjectCount(), 3);
  rig.idle();
  // Object 0 at x 110..130, y 190..200; object 1 at 150..170, 170..180.
  EXPECT_TRUE(rig.regionIs(CRect(110, 190, 130, 200), CColor{200, 10, 10, 255}, 0)) << "low 8 bits of 456";
  EXPECT_TRUE(rig.regionIs(CRect(150, 170, 170, 180), CColor{10, 200, 10, 255}, 0));
  EXPECT_TRUE(rig.regionIs(CRect(190, 150, 210, 160), CColor{10, 10, 200, 255}, 0));
  EXPECT_TRUE(rig.regionIs(CRect(230, 130, 250, 140), kWhiteCColor, 0)) << "the fourth is not counted";
  EXPECT_TRUE(rig.regionIs(CRect(102, 102, 108, 108), kWhiteCColor, 0)) << "white without a background";
}

TEST_F(PolyObjectView, BitmapModeDrawsFromTheSourceOffsets) {
  BitmapHolder strip(view_test::numberedBitmap(20, 10, 4));
  HvPolyObjectView* view = addView(false, strip.bitmap);
  bindAll(view);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(110, 190, 130, 200), *strip.bitmap, 10), 0);
  EXPECT_EQ(rig.frameShownIn(CRect(150, 170, 170, 180), *strip.bitmap, 10), 1);
  EXPECT_EQ(rig.frameShownIn(CRect(190, 150, 210, 160), *strip.bitmap, 10), 2);
}

TEST_F(PolyObjectView, MissingArraysDisableTheView) {
  BitmapHolder strip(view_test::numberedBitmap(20, 10, 4));
  struct Case {
    const char* name;
    bool colourMode;
    CBitmap* bitmap;
    bool withHeight, withRed, withSourceY;
  };
  const Case cases[] = {
      {"no heights", false, nullptr, false, true, true},
      {"colour mode without red", true, nullptr, true, false, true},
      {"source x without source y", false, strip.bitmap, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetRig caseRig;
    auto* view = caseRig.add(new HvPolyObjectView(100, 100, 300, 200, &log, 600, caseRig.frame));
    view->setAppearance(0, nullptr, c.bitmap, c.colourMode, false, false);
    view->bindValues(&o.count, o.x, o.y, o.width, c.withHeight ? o.height : nullptr, o.alpha, o.sourceX,
                     c.withSourceY ? o.sourceY : nullptr, c.withRed ? o.red : nullptr, o.green, o.blue);
    EXPECT_FALSE(view->isBound());
    caseRig.idle();
    EXPECT_TRUE(caseRig.regionIs(CRect(100, 100, 300, 200), kBlackCColor, 0));
    CPoint on(120, 195);
    EXPECT_EQ(view->onMouseDown(on, kLButton), kMouseEventNotHandled);
  }
}

TEST_F(PolyObjectView, APressOnAnObjectReportsItAndTheDragReportsTheMotion) {
  HvPolyObjectView* view = addView(true);
  bindAll(view);
  EXPECT_EQ(rig.press(155, 175, kRButton), kMouseEventHandled);
  rig.move(160, 170);
  rig.move(158, 171);
  rig.release(158, 171);
  const std::vector<std::vector<float>> expected = {
      {1, 1, 1, 0, 0}, {1, 1, 1, 5, -5}, {1, 1, 1, -2, 1}, {0, 0, 0, 0, 0}};
  EXPECT_EQ(log.events, expected);
  EXPECT_EQ(rig.press(105, 105), kMouseEventNotHandled) << "on no object";

  o.height[2] = -10;  // drawn, ordered, from its bottom edge down
  view->idle(nullptr);
  rig.idle();
  EXPECT_EQ(view->objectRect(2), CRect(190, 160, 210, 170));
  log.events.clear();
  rig.click(195, 165);
  ASSERT_FALSE(log.events.empty());
  EXPECT_FLOAT_EQ(log.events[0][HvPolyObjectView::kObjectIndex], 2.0f);

  view->setEditable(false);
  log.events.clear();
  EXPECT_EQ(rig.press(155, 175), kMouseEventNotHandled);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(PolyObjectView, SetSizeWritesTheSizeOutputs) {
  HvPolyObjectView* view = addView(true);
  std::atomic<float> width{0.0f};
  std::atomic<float> height{0.0f};
  view->setSizeOutputs(&width, &height);
  view->setSize(100, 100, 420, 160);
  EXPECT_FLOAT_EQ(width.load(), 320.0f);
  EXPECT_FLOAT_EQ(height.load(), 60.0f);
}

TEST_F(PolyObjectView, IdleRedrawsOnlyOnAChangeOfAWholeValueOrOfTheCount) {
  HvPolyObjectView* view = addView(true);
  bindAll(view);
  rig.idle();
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty());
  o.x[1] = 51.7f;
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
  rig.idle();
  o.x[1] = 51.2f;  // the same whole pixel
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty());

  o.count = 1.0f;
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
  rig.idle();
  EXPECT_EQ(view->getObjectCount(), 1);
  EXPECT_TRUE(rig.regionIs(CRect(150, 170, 170, 180), kWhiteCColor, 0)) << "a vanished object is painted over";
  o.count = std::nanf("");
  rig.idle();
  EXPECT_EQ(view->getObjectCount(), 0);
  o.count = 3.0f;
  rig.idle();
  EXPECT_EQ(view->getObjectCount(), 3);
  EXPECT_TRUE(rig.regionIs(CRect(190, 150, 210, 160), CColor{10, 10, 200, 255}, 0)) << "copied again";
}

}  // namespace
