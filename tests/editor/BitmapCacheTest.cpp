#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "editor/BitmapCache.h"
#include "editor/HvUniClientEditor.h"
#include "platform/gui/vstgui/HeadlessWindow.h"
#include "plugin/HvUniClient.h"
#include "tests/editor/EditorTestSupport.h"

namespace editor_tests {
namespace {

// Editors of their own plug-ins, opened in headless windows directly.
class TwoEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      plugins[i].reset(new HvUniClient(nullptr));
      editors[i] = std::make_unique<HvUniClientEditor>(plugins[i].get(), noSections());
    }
  }
  void TearDown() override {
    for (auto& editor : editors) editor.reset();
    EXPECT_EQ(BitmapCache::instance().count(), 0);
  }
  std::unique_ptr<HvUniClient> plugins[2];
  std::unique_ptr<HvUniClientEditor> editors[2];
  HeadlessWindow windows[2]{{1000, 702}, {1000, 702}};
};

TEST_F(TwoEditors, ShareOneSetOfBitmapsWhileEitherIsOpen) {
  BitmapCache& cache = BitmapCache::instance();
  EXPECT_EQ(cache.get(1000), nullptr) << "nothing loaded before the first opening";
  ASSERT_TRUE(editors[0]->open(&windows[0]));
  ASSERT_TRUE(editors[1]->open(&windows[1]));
  EXPECT_EQ(cache.count(), 2);
  CBitmap* background = editors[0]->getBitmap(1000);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(editors[1]->getBitmap(1000), background);
  EXPECT_EQ(background->getWidth(), 1000);
  EXPECT_EQ(background->getHeight(), 702);
  EXPECT_EQ(cache.get(999), nullptr);
  EXPECT_EQ(cache.get(1125), nullptr);
  for (long id = 1000; id <= 1124; ++id) EXPECT_NE(cache.get(id), nullptr) << id;

  editors[0]->close();
  EXPECT_EQ(cache.count(), 1);
  EXPECT_EQ(editors[1]->getBitmap(1000), background) << "the other window keeps drawing";
  windows[1].clearRecords();
  editors[1]->getFrame()->setDirty(true);
  editors[1]->idle();
  EXPECT_GT(windows[1].presentCount(), 0);

  editors[1]->close();
  EXPECT_EQ(cache.count(), 0);
  for (long id = 1000; id <= 1124; ++id) EXPECT_EQ(cache.get(id), nullptr) << id;

  ASSERT_TRUE(editors[0]->open(&windows[0]));
  EXPECT_NE(cache.get(1124), nullptr) << "the next opening loads them again";
  editors[0]->close();
}

TEST_F(TwoEditors, ACloseWithoutAnOpenChangesNoCount) {
  editors[0]->close();
  EXPECT_EQ(BitmapCache::instance().count(), 0);
  ASSERT_TRUE(editors[0]->open(&windows[0]));
  EXPECT_TRUE(editors[0]->open(&windows[0])) << "open again: nothing more";
  EXPECT_EQ(BitmapCache::instance().count(), 1);
  editors[1]->close();
  EXPECT_EQ(BitmapCache::instance().count(), 1);
  editors[0]->close();
  editors[0]->close();
  EXPECT_EQ(BitmapCache::instance().count(), 0);
  BitmapCache::instance().release();
  EXPECT_EQ(BitmapCache::instance().count(), 0) << "no count below nothing";
}

TEST_F(TwoEditors, DestroyingAnOpenEditorLetsItsBitmapsGo) {
  ASSERT_TRUE(editors[0]->open(&windows[0]));
  editors[0].reset();
  EXPECT_EQ(BitmapCache::instance().count(), 0);
  EXPECT_EQ(windows[0].frame(), nullptr) << "the frame left the window";
}

}  // namespace
}  // namespace editor_tests
