#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/vstgui/PngReader.h"
#include "tests/support/PngWriting.h"

namespace {

using testing_support::encodePng;
using testing_support::PngPicture;

// Colour types of libpng.
constexpr int kGrey = 0;
constexpr int kRgb = 2;
constexpr int kPalette = 3;
constexpr int kGreyAlpha = 4;
constexpr int kRgba = 6;

struct FormatCase {
  const char* name;
  PngPicture picture;
  std::vector<CColor> expected;  // row by row
};

std::vector<FormatCase> formatCases() {
  std::vector<FormatCase> cases;
  cases.push_back({"rgba8", {2, 1, kRgba, 8, {{10, 20, 30, 40, 250, 0, 255, 128}}}, {{10, 20, 30, 40}, {250, 0, 255, 128}}});
  cases.push_back({"rgb8", {2, 1, kRgb, 8, {{1, 2, 3, 255, 254, 253}}}, {{1, 2, 3, 255}, {255, 254, 253, 255}}});
  // 16-bit samples scale to 8 bits: v / 257, rounded.
  cases.push_back({"rgba16",
                   {1, 1, kRgba, 16, {{0x12, 0x00, 0xAB, 0x00, 0xFF, 0xFF, 0x80, 0x00}}},
                   {{18, 170, 255, 128}}});
  cases.push_back({"grey8", {3, 1, kGrey, 8, {{0, 77, 255}}}, {{0, 0, 0, 255}, {77, 77, 77, 255}, {255, 255, 255, 255}}});
  // Two-bit grey expands 0..3 to 0, 85, 170, 255.
  cases.push_back({"grey2",
                   {4, 1, kGrey, 2, {{0b00011011}}},
                   {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}});
  cases.push_back({"grey1", {2, 1, kGrey, 1, {{0b10000000}}}, {{255, 255, 255, 255}, {0, 0, 0, 255}}});
  cases.push_back({"grey16", {1, 1, kGrey, 16, {{0x40, 0x10}}}, {{0x40, 0x40, 0x40, 255}}});
  cases.push_back({"grey-alpha8", {1, 1, kGreyAlpha, 8, {{200, 30}}}, {{200, 200, 200, 30}}});
  PngPicture palette{3, 1, kPalette, 8, {{2, 0, 1}}};
  palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  palette.paletteAlpha = {0, 100};
  cases.push_back({"palette8-trns", palette, {{0, 0, 255, 255}, {255, 0, 0, 0}, {0, 255, 0, 100}}});
  PngPicture palette4{3, 1, kPalette, 4, {{0x21, 0x00}}};
  palette4.palette = {9, 9, 9, 50, 60, 70, 7, 8, 9};
  cases.push_back({"palette4", palette4, {{7, 8, 9, 255}, {50, 60, 70, 255}, {9, 9, 9, 255}}});
  PngPicture interlaced{3, 2, kRgb, 8, {{1, 1, 1, 2, 2, 2, 3, 3, 3}, {4, 4, 4, 5, 5, 5, 6, 6, 6}}};
  interlaced.interlaced = true;
  cases.push_back({"interlaced",
                   interlaced,
                   {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}, {5, 5, 5, 255}, {6, 6, 6, 255}}});
  return cases;
}

TEST(PngReaderTest, ConvertsEveryFormatToStraightRgba) {
  for (const FormatCase& c : formatCases()) {
    const std::vector<unsigned char> bytes = encodePng(c.picture);
    const PngReadResult result = readPng(bytes.data(), bytes.size());
    ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
    EXPECT_TRUE(result.error.empty()) << c.name;
    ASSERT_EQ(result.image.width, c.picture.width) << c.name;
    ASSERT_EQ(result.image.height, c.picture.height) << c.name;
    for (int y = 0; y < c.picture.height; ++y) {
      for (int x = 0; x < c.picture.width; ++x) {
        EXPECT_EQ(result.image.at(x, y), c.expected[static_cast<std::size_t>(y * c.picture.width + x)])
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

std::vector<unsigned char> smallPicture() {
  PngPicture picture{8, 8, kRgba, 8, {}};
  for (int y = 0; y < 8; ++y) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < 8; ++x) row.insert(row.end(), {std::uint8_t(x * 30), std::uint8_t(y * 30), 7, 255});
    picture.rows.push_back(row);
  }
  return encodePng(picture);
}

// Finds the first chunk of `type` and answers the offset of its data.
std::size_t chunkData(const std::vector<unsigned char>& png, const char* type) {
  std::size_t at = 8;
  while (at + 8 <= png.size()) {
    const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                               (std::size_t{png[at + 2]} << 8) | png[at + 3];
    if (std::memcmp(&png[at + 4], type, 4) == 0) return at + 8;
    at += 12 + length;
  }
  return 0;
}

void writeBigEndian(std::vector<unsigned char>& png, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

TEST(PngReaderTest, RefusesWhatItCannotReadWholeWithTheReason) {
  const std::vector<unsigned char> good = smallPicture();
  ASSERT_TRUE(readPng(good.data(), good.size()).ok);
  const std::size_t idat = chunkData(good, "IDAT");
  ASSERT_GT(idat, 0u);

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"cut in the signature", std::vector<unsigned char>(good.begin(), good.begin() + 4), "not PNG"});
  for (const std::size_t cut : {std::size_t{20}, idat - 4, idat + 3, good.size() - 13, good.size() - 1}) {
    cases.push_back(
        {"truncated", std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(cut)), "truncated"});
  }
  std::vector<unsigned char> badCrc = good;
  badCrc[idat] ^= 0x55;
  cases.push_back({"corrupt IDAT", badCrc, "corrupt"});
  std::vector<unsigned char> badHeader = good;
  std::memcpy(&badHeader[12], "IHDX", 4);
  cases.push_back({"no header", badHeader, "corrupt"});
  std::vector<unsigned char> wide = good;
  writeBigEndian(wide, 16, 16385);
  cases.push_back({"too wide", wide, "larger than 16384"});
  std::vector<unsigned char> tall = good;
  writeBigEndian(tall, 20, 0x80000000u);
  cases.push_back({"too tall", tall, "larger than 16384"});
  cases.push_back({"not png", std::vector<unsigned char>(40, 'x'), "not PNG"});

  for (const Case& c : cases) {
    // An exact-size heap copy: a read past the bytes shows in the sanitizer build.
    const std::vector<unsigned char> exact(c.bytes);
    const PngReadResult result = readPng(exact.data(), exact.size());
    EXPECT_FALSE(result.ok) << c.name << " (" << exact.size() << " bytes)";
    EXPECT_TRUE(result.image.isEmpty()) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
  }
  EXPECT_EQ(readPng(nullptr, 10).error, "no PNG data");
  EXPECT_FALSE(readPng(good.data(), 0).ok);
}

TEST(PngReaderTest, TruncationAnywhereIsRefused) {
  const std::vector<unsigned char> good = smallPicture();
  // The last 12 bytes are the end chunk, which the reader requires too.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    const std::vector<unsigned char> exact(good.begin(), good.begin() + static_cast<long>(cut));
    EXPECT_FALSE(readPng(exact.data(), exact.size()).ok) << cut;
  }
}

TEST(PngReaderTest, AcceptsTheLargestSide) {
  PngPicture picture{kMaxPngSide, 1, kGrey, 1, {std::vector<std::uint8_t>(kMaxPngSide / 8, 0xFF)}};
  const std::vector<unsigned char> bytes = encodePng(picture);
  const PngReadResult result = readPng(bytes.data(), bytes.size());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.image.width, kMaxPngSide);
  EXPECT_EQ(result.image.at(kMaxPngSide - 1, 0), (CColor{255, 255, 255, 255}));
}

}  // namespace
