#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ControllerNames.h"
#include "plugin/midi/CcNames.h"

namespace {

// The controller names written out row by row, trailing blanks included.
std::vector<std::string> expectedNames() {
  std::vector<std::string> names(127);
  for (int row = 0; row < 127; ++row) names[static_cast<size_t>(row)] = std::string("#").append(std::to_string(row));
  const auto place = [&names](int first, std::vector<std::string> texts) {
    for (size_t i = 0; i < texts.size(); ++i) names[static_cast<size_t>(first) + i] = texts[i];
  };
  place(0, {"Banksel", "Modulation", "Breath"});
  place(4, {"Foot", "Portamento", "DataEntry", "Volume", "Balance"});
  place(10, {"Pan", "Expression", "GenPurp1", "GenPurp2", "GenPurp3", "GenPurp4"});
  place(32, {"BankSelLSB", "Mod LSB", "BreathLSB", "FootLSB", "PortaLSB", "DataEntLSB", "VolumeLSB", "BalanceLSB"});
  place(41, {"Pan LSB", "Expr LSB"});
  place(64, {"Sustain", "Porta On/Off", "Sostenuto", "Soft pedal", "Legato fs", "Hold 2", "Sound var", "Harmonique",
             "Release time", "Attack time", "Cut-off"});
  place(80, {"GenPurp5", "GenPurp6", "GenPurp7", "GenPurp8", "Porta "});
  place(91, {"ExtFx1 Depth", "ExtFx2 Depth", "ExtFx3 Depth", "ExtFx4 Depth", "ExtFx5 Depth"});
  place(96, {"Data inc", "Data dec", "Nrpn LSB", "Nrpn MSB", "Rpn LSB", "Rpn MSB"});
  place(118, {"#119", "AllSound off", "Reset ", "Local ", "AllNotes off", "Omni ON", "Omni OFF", "Mono ON", "Poly ON"});
  return names;
}

TEST(CcNames, EveryRowOfTheTable) {
  ASSERT_EQ(kControllerNameCount, 127);
  const std::vector<std::string> expected = expectedNames();
  for (int row = 0; row < 127; ++row) {
    EXPECT_EQ(getCcName(row), expected[static_cast<size_t>(row)]) << row;
  }
}

TEST(CcNames, BothLookupsReadTheOneTable) {
  for (int row = 0; row < kControllerNameCount; ++row) {
    EXPECT_EQ(getCcName(row), kControllerNames[row]) << row;
    EXPECT_EQ(getControllerName(row), kControllerNames[row]) << row;
  }
  EXPECT_STREQ(getControllerName(-3), "Programmchange");
  EXPECT_STREQ(getControllerName(-2), "Pitchbend");
  EXPECT_STREQ(getControllerName(-1), "Aftertouch");
}

TEST(CcNames, NumbersOutsideTheTableAreUndefined) {
  for (int number : {127, 128, 1000, -1, -2, -3, INT32_MIN, INT32_MAX}) {
    EXPECT_STREQ(getCcName(number), "undefined") << number;
  }
}

TEST(CcNames, OnlyTenIsThePanController) {
  for (int number = -200; number < 300; ++number) EXPECT_EQ(isPanController(number), number == 10) << number;
}

}  // namespace
