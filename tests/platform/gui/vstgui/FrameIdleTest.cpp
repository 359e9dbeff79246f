#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/CFrame.h"
#include "platform/gui/vstgui/HeadlessWindow.h"
#include "platform/gui/vstgui/PngReader.h"
#include "tests/platform/gui/vstgui/RecordingView.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RecordingView;

class FrameIdleTest : public testing::Test {
 protected:
  FrameIdleTest() {
    frame->setBackgroundColor(CColor{40, 40, 40, 255});
    for (int i = 0; i < 20; ++i) {
      const CCoord left = 10 + (i % 5) * 190;
      const CCoord top = 10 + (i / 5) * 170;
      views.push_back(new RecordingView(CRect(left, top, left + 150, top + 120), "v" + std::to_string(i), &log,
                                        CColor{std::uint8_t(10 * i), 100, 200, 255}));
      frame->addView(views.back());
    }
    overlap = new RecordingView(CRect(140, 100, 220, 150), "overlap", &log, CColor{255, 0, 0, 255});
    frame->addView(overlap);
  }
  ~FrameIdleTest() override { delete frame; }

  std::vector<int> drawsSince(const std::vector<int>& before) const {
    std::vector<int> drawn;
    for (std::size_t i = 0; i < views.size(); ++i) {
      if (views[i]->draws != before[i]) drawn.push_back(static_cast<int>(i));
    }
    return drawn;
  }
  std::vector<int> counts() const {
    std::vector<int> c;
    for (const RecordingView* v : views) c.push_back(v->draws);
    return c;
  }

  std::vector<std::string> log;
  HeadlessWindow window{1000, 702};
  CFrame* frame = new CFrame(CRect(0, 0, 1000, 702), &window, nullptr);
  std::vector<RecordingView*> views;
  RecordingView* overlap = nullptr;
};

TEST_F(FrameIdleTest, FirstPassDrawsEverythingThenOnlyWhatIsDirtyOrInvalid) {
  EXPECT_TRUE(frame->isDirty());
  frame->idle();
  for (const RecordingView* v : views) EXPECT_EQ(v->draws, 1);
  EXPECT_EQ(window.presentedArea(), CRect(0, 0, 1000, 702));
  EXPECT_EQ(window.pixel(5, 5), (CColor{40, 40, 40, 255}));
  EXPECT_EQ(window.pixel(200, 120), (CColor{255, 0, 0, 255}));
  EXPECT_EQ(window.pixel(180, 140), (CColor{255, 0, 0, 255}));
  EXPECT_FALSE(frame->isDirty());

  window.clearRecords();
  auto before = counts();
  frame->idle();
  EXPECT_TRUE(drawsSince(before).empty());
  EXPECT_EQ(window.presentCount(), 0);

  // A value change makes a view dirty: it and the view lying over it are drawn.
  views[7]->setValue(0.5f);
  before = counts();
  const int overlapDraws = overlap->draws;
  frame->idle();
  EXPECT_EQ(drawsSince(before), (std::vector<int>{7}));
  EXPECT_EQ(overlap->draws, overlapDraws);
  EXPECT_EQ(window.presentedArea(), views[7]->getViewSize());

  // The overlapping view's area touches views 0 and 1 (and itself).
  before = counts();
  overlap->invalid();
  frame->idle();
  EXPECT_EQ(drawsSince(before), (std::vector<int>{0, 1}));
  EXPECT_EQ(overlap->draws, overlapDraws + 1);

  // Two requests for the same area draw it once.
  before = counts();
  views[12]->invalid();
  views[12]->invalid();
  frame->idle();
  EXPECT_EQ(drawsSince(before), (std::vector<int>{12}));
  EXPECT_EQ(views[12]->draws, before[12] + 1);
}

TEST_F(FrameIdleTest, HidingAViewRedrawsWhatLiesUnderIt) {
  frame->idle();
  overlap->setVisible(false);
  const auto before = counts();
  frame->idle();
  EXPECT_EQ(drawsSince(before), (std::vector<int>{0, 1}));
  EXPECT_EQ(window.pixel(180, 140), (CColor{40, 40, 40, 255}));
}

TEST_F(FrameIdleTest, SavedPngReadsBackWithTheSamePixels) {
  frame->idle();
  testing_support::TempDir dir;
  const std::string path = dir.file("frame.png");
  ASSERT_TRUE(window.savePng(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const PngReadResult read = readPng(bytes.data(), bytes.size());
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.image.width, 1000);
  ASSERT_EQ(read.image.height, 702);
  for (int y = 0; y < 702; y += 7) {
    for (int x = 0; x < 1000; x += 3) ASSERT_EQ(read.image.at(x, y), window.pixel(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(window.savePng(dir.file("missing/folder/frame.png")));
}

TEST_F(FrameIdleTest, OffscreenDrawingGivesTheSamePixels) {
  frame->idle();
  std::vector<CColor> direct;
  for (int x = 0; x < 1000; x += 5) direct.push_back(window.pixel(x, 110));
  frame->useOffscreen(true);
  frame->invalid();
  frame->idle();
  for (int x = 0, i = 0; x < 1000; x += 5, ++i) EXPECT_EQ(window.pixel(x, 110), direct[static_cast<std::size_t>(i)]) << x;
}

TEST(FrameBackgroundTest, BackgroundBitmapDrawsUnderTheChildrenAndFrameWithoutWindowDrawsNothing) {
  HeadlessWindow window(20, 10);
  auto* background = new CBitmap(RgbaImage::filled(20, 10, CColor{1, 2, 3, 255}));
  {
    CFrame frame(CRect(0, 0, 20, 10), &window, nullptr);
    frame.setBackground(background);
    frame.idle();
    EXPECT_EQ(window.pixel(19, 9), (CColor{1, 2, 3, 255}));
    EXPECT_EQ(background->getNbReference(), 2);
  }
  EXPECT_EQ(background->getNbReference(), 1);
  background->forget();
  CFrame lone(CRect(0, 0, 20, 10), nullptr, nullptr);
  EXPECT_TRUE(lone.isDirty());
  lone.idle();
  EXPECT_FALSE(lone.setCursor(kCursorWait));
}

}  // namespace
