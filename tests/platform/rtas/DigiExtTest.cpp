#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtas/DigiExt.h"

namespace {

TEST(DigiExt, TurnsALengthPrefixedTextIntoAZeroTerminatedOneInPlace) {
  EXPECT_EQ(kDigiExtLengthPrefixedToZeroTerminated, 7187);
  unsigned char text[8] = {6, 'P', 'e', 'l', 'k', 'o', 'r', '#'};
  digiExtLengthPrefixedToZeroTerminated(text);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "Pelkor");
  unsigned char empty[1] = {0};
  digiExtLengthPrefixedToZeroTerminated(empty);
  EXPECT_EQ(empty[0], 0);
  digiExtLengthPrefixedToZeroTerminated(nullptr);
}

TEST(DigiExt, AnswersAPortsNativeWindowAndBounds) {
  EXPECT_EQ(kDigiExtPortWindow, 7);
  EXPECT_EQ(kDigiExtPortBounds, 7002);
  const HostPort port{{-10, -20, 692, 980}, win::handleFromNumber<win::HWND>(0x1234)};
  EXPECT_EQ(digiExtPortWindow(&port), port.window);
  EXPECT_EQ(digiExtPortWindow(nullptr), nullptr);
  RtasRect bounds{1, 2, 3, 4};
  digiExtPortBounds(&port, &bounds);
  EXPECT_EQ(bounds, (RtasRect{-10, -20, 692, 980}));
  RtasRect untouched{1, 2, 3, 4};
  digiExtPortBounds(nullptr, &untouched);
  EXPECT_EQ(untouched, (RtasRect{1, 2, 3, 4}));
  const HostPort windowless{};
  EXPECT_EQ(digiExtPortWindow(&windowless), nullptr);
}

}  // namespace
