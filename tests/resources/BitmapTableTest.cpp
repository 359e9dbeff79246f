// The bitmap table against the window's list of sizes and frame layouts, and
// the embedded PNG files against the table.

#include <gtest/gtest.h>

#include "resources/BitmapResources.h"
#include "resources/BitmapTable.h"
#include "tests/resources/PngPixels.h"

namespace {

struct Layout {
  int first;
  int last;
  int width;
  int height;
  int frames;
};

// The window's bitmaps: size and frame count, runs of equal ids together.
constexpr Layout kLayouts[] = {
    {1000, 1000, 1000, 702, 1}, {1001, 1001, 123, 81, 3},   {1002, 1006, 51, 94, 2},    {1007, 1007, 121, 78, 2},
    {1008, 1010, 51, 94, 2},    {1011, 1011, 37, 4699, 127}, {1012, 1012, 141, 15, 1},  {1013, 1013, 139, 13, 1},
    {1014, 1014, 24, 98, 2},    {1015, 1015, 17, 66, 2},    {1016, 1017, 66, 30, 2},    {1018, 1018, 24, 98, 2},
    {1019, 1019, 18, 176, 16},  {1020, 1020, 210, 11, 1},   {1021, 1021, 26, 4802, 49}, {1022, 1022, 4, 4, 1},
    {1023, 1023, 4, 9, 1},      {1024, 1024, 5, 9, 1},      {1025, 1025, 6, 9, 1},      {1026, 1027, 6, 4, 1},
    {1028, 1028, 73, 12, 1},    {1029, 1030, 5, 4, 1},      {1031, 1031, 136, 63, 3},   {1032, 1032, 21, 42, 2},
    {1033, 1033, 44, 126, 6},   {1034, 1036, 12, 1045, 1},  {1037, 1038, 23, 46, 2},    {1039, 1039, 19, 38, 2},
    {1040, 1040, 18, 9, 1},     {1041, 1041, 15, 30, 2},    {1042, 1042, 19, 38, 2},    {1043, 1043, 18, 13, 1},
    {1044, 1044, 27, 50, 2},    {1045, 1047, 23, 46, 2},    {1048, 1048, 19, 38, 2},    {1049, 1054, 9, 20, 2},
    {1055, 1055, 18, 864, 54},  {1056, 1056, 18, 64, 4},    {1057, 1057, 18, 320, 20},  {1058, 1058, 18, 272, 17},
    {1059, 1059, 18, 288, 18},  {1060, 1060, 18, 1625, 25}, {1061, 1061, 31, 712, 8},   {1062, 1062, 293, 1184, 32},
    {1063, 1063, 19, 3675, 49}, {1064, 1064, 18, 4225, 65}, {1065, 1065, 21, 2667, 127}, {1066, 1068, 125, 161, 1},
    {1069, 1071, 35, 81, 1},    {1072, 1072, 89, 81, 1},    {1073, 1074, 89, 79, 1},    {1075, 1077, 89, 97, 1},
    {1078, 1078, 23, 138, 6},   {1079, 1081, 71, 289, 1},   {1082, 1084, 125, 65, 1},   {1085, 1085, 17, 1, 1},
    {1086, 1086, 18, 820, 41},  {1087, 1087, 18, 132, 12},  {1088, 1088, 18, 2560, 128}, {1089, 1089, 44, 42, 2},
    {1090, 1090, 64, 30, 2},    {1091, 1091, 101, 1701, 81}, {1092, 1092, 101, 42, 2},  {1093, 1093, 44, 126, 6},
    {1094, 1094, 44, 210, 10},  {1095, 1095, 66, 168, 8},   {1096, 1096, 11, 22, 2},    {1097, 1097, 44, 105, 5},
    {1098, 1098, 44, 42, 2},    {1099, 1099, 101, 63, 3},   {1100, 1100, 101, 42, 2},   {1101, 1101, 206, 321, 1},
    {1102, 1102, 23, 46, 2},    {1103, 1103, 41, 5207, 127}, {1104, 1104, 175, 125, 1}, {1105, 1105, 19, 72, 8},
    {1106, 1106, 698, 36, 2},   {1107, 1107, 26, 4802, 49}, {1108, 1108, 15, 30, 2},    {1109, 1109, 45, 30, 2},
    {1110, 1110, 92, 255, 15},  {1111, 1111, 31, 272, 16},  {1112, 1112, 31, 182, 14},  {1113, 1113, 44, 27, 1},
    {1114, 1114, 14, 26, 2},    {1115, 1116, 16, 22, 2},    {1117, 1117, 19, 38, 2},    {1118, 1118, 21, 77, 11},
    {1119, 1119, 44, 525, 25},  {1120, 1121, 11, 1056, 96}, {1122, 1123, 32, 44, 2},    {1124, 1124, 300, 300, 1},
};

// The ids the window keeps as 24-bit pictures: stored as opaque 8-bit RGB.
constexpr int kRgbIds[] = {1000, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1020, 1028, 1034, 1035, 1036, 1114, 1124};

bool isRgbId(int id) {
  for (const int rgb : kRgbIds)
    if (rgb == id) return true;
  return false;
}

TEST(BitmapTable, EveryIdHasItsSizeAndFrameLayout) {
  int next = kFirstBitmapId;
  for (const Layout& layout : kLayouts) {
    ASSERT_EQ(layout.first, next) << "the list skips an id";
    for (int id = layout.first; id <= layout.last; ++id) {
      SCOPED_TRACE(id);
      const BitmapInfo* info = findBitmapInfo(id);
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->id, id);
      EXPECT_EQ(info->width, layout.width);
      EXPECT_EQ(info->height, layout.height);
      EXPECT_EQ(info->frames, layout.frames);
      EXPECT_EQ(info->frames * info->frameHeight, info->height);
    }
    next = layout.last + 1;
  }
  EXPECT_EQ(next, kLastBitmapId + 1);
  EXPECT_EQ(kBitmapCount, 125);
}

TEST(BitmapTable, IdsOutsideTheRangeHaveNeitherEntryNorBytes) {
  for (const int id : {-1, 0, 999, 1125, 2000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(findBitmapInfo(id), nullptr);
    const ResourceBytes bytes = findBitmapResource(id);
    EXPECT_EQ(bytes.data, nullptr);
    EXPECT_EQ(bytes.size, 0u);
  }
}

TEST(EmbeddedBitmaps, EachIsAPngOfItsTableSizeAndStorage) {
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    SCOPED_TRACE(id);
    const ResourceBytes bytes = findBitmapResource(id);
    ASSERT_NE(bytes.data, nullptr);
    const PngPixels png = decodePng(bytes);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png.width, findBitmapInfo(id)->width);
    EXPECT_EQ(png.height, findBitmapInfo(id)->height);
    const PngHeader header = readPngHeader(bytes);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colourType, isRgbId(id) ? 2 : 6);
  }
}

}  // namespace
