#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/vst/VstText.h"
#include "tests/support/GuardedBuffer.h"

namespace {

using testing_support::GuardedBuffer;

struct CopyCase {
  const char* text;
  std::size_t capacity;
  std::string expected;
  bool fitted;
};

TEST(VstText, CopyCutsToTheBufferAndAlwaysTerminates) {
  const std::string sixtyFour(64, 'x');
  const CopyCase cases[] = {
      {"Pelkor", 64, "Pelkor", true},
      {"", 64, "", true},
      {nullptr, 64, "", true},
      {"abc", 4, "abc", true},
      {"abcd", 4, "abc", false},
      {"abc", 1, "", false},
      {sixtyFour.c_str(), 64, std::string(63, 'x'), false},
      {sixtyFour.c_str(), 65, sixtyFour, true},
  };
  for (const CopyCase& c : cases) {
    GuardedBuffer buffer(c.capacity);
    EXPECT_EQ(copyVstText(buffer.data(), c.capacity, c.text), c.fitted) << c.expected;
    EXPECT_EQ(buffer.text(), c.expected);
    EXPECT_TRUE(buffer.terminated());
    EXPECT_TRUE(buffer.guardsIntact());
  }
}

TEST(VstText, NothingIsWrittenIntoAnEmptyOrMissingBuffer) {
  GuardedBuffer buffer(0);
  EXPECT_FALSE(copyVstText(buffer.data(), 0, "a"));
  EXPECT_FALSE(printVstText(buffer.data(), 0, "%s", "a"));
  EXPECT_TRUE(buffer.guardsIntact());
  EXPECT_FALSE(copyVstText(nullptr, 64, "a"));
  EXPECT_FALSE(printVstText(nullptr, 64, "%s", "a"));
}

TEST(VstText, PrintFormatsIntoTheBufferCutToFit) {
  GuardedBuffer display(64);
  EXPECT_TRUE(printVstText(display.data(), 64, "%f %s", 0.5, ""));
  EXPECT_EQ(display.text(), "0.500000 ");

  const std::string longName(300, 'n');
  GuardedBuffer name(64);
  EXPECT_FALSE(printVstText(name.data(), 64, "%s", longName.c_str()));
  EXPECT_EQ(name.text(), std::string(63, 'n'));
  EXPECT_TRUE(name.guardsIntact());
}

}  // namespace
