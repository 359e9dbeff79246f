#include <gtest/gtest.h>

#include <string>

#include "platform/gui/vstgui/CBitmap.h"
#include "resources/BitmapTable.h"

namespace {

TEST(BitmapResourceTest, EveryResourceLoadsAtTheSizeOfTheTable) {
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    const BitmapInfo* info = findBitmapInfo(id);
    ASSERT_NE(info, nullptr) << id;
    CBitmap bitmap(static_cast<long>(id));
    ASSERT_TRUE(bitmap.isLoaded()) << id;
    EXPECT_EQ(bitmap.getWidth(), info->width) << id;
    EXPECT_EQ(bitmap.getHeight(), info->height) << id;
    EXPECT_EQ(bitmap.getHeight(), static_cast<CCoord>(info->frames) * info->frameHeight) << id;
  }
}

TEST(BitmapResourceTest, IdsOutsideTheResourcesGiveAnEmptyBitmapAndSayWhy) {
  for (const long id : {999L, 1125L, -1L, 5000000000L}) {
    testing::internal::CaptureStderr();
    CBitmap bitmap(id);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(bitmap.isLoaded()) << id;
    EXPECT_EQ(bitmap.getWidth(), 0) << id;
    EXPECT_EQ(said, "bitmap " + std::to_string(id) + ": no such resource\n");
  }
}

}  // namespace
