#include <gtest/gtest.h>

#include <string>

#include "platform/rtas/NamesText.h"

namespace {

TEST(NamesText, FirstNameThatFitsElseTheShortestCut) {
  struct Case {
    long limit;
    const char* expected;
  };
  const char* names = "Master Bypass\nMastrByp\nMByp\nByp";
  for (const Case& c : {Case{63, "Master Bypass"}, Case{13, "Master Bypass"}, Case{12, "MastrByp"},
                        Case{8, "MastrByp"}, Case{4, "MByp"}, Case{3, "Byp"}, Case{2, "By"}, Case{0, ""},
                        Case{-5, ""}}) {
    EXPECT_EQ(std::string(nameForLimit(names, c.limit)), c.expected) << "limit " << c.limit;
  }
  EXPECT_EQ(std::string(nameForLimit("Single", 3)), "Sin");
  EXPECT_EQ(std::string(nameForLimit("", 3)), "");
}

TEST(NamesText, LengthPrefixedTextsCarryTheirLengthInByteZeroAndNoTerminator) {
  unsigned char out[8];
  std::fill(std::begin(out), std::end(out), 0xAA);
  writeLengthPrefixed("Pelkor", 63, out);
  EXPECT_EQ(out[0], 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 6), "Pelkor");
  EXPECT_EQ(out[7], 0xAA);

  writeLengthPrefixed("Pelkor", 3, out);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 3), "Pel");

  unsigned char wide[300];
  writeLengthPrefixed(std::string(300, 'x'), 1000, wide);
  EXPECT_EQ(wide[0], 255) << "a length byte holds at most 255";
}

TEST(NamesText, ZeroTerminatedTextsAreCutToTheLimit) {
  char out[6];
  std::fill(std::begin(out), std::end(out), '#');
  writeZeroTerminated("Pelkor", 4, out);
  EXPECT_STREQ(out, "Pelk");
  EXPECT_EQ(out[5], '#');
  writeZeroTerminated("Pelkor", 0, out);
  EXPECT_STREQ(out, "");
}

}  // namespace
