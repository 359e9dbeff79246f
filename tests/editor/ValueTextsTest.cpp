#include <gtest/gtest.h>

#include <string>

#include "editor/ValueTexts.h"

namespace {

struct TextCase {
  float value;
  const char* text;
};

TEST(ValueTexts, PercentTexts) {
  const TextCase cases[] = {
      {1.0f, "100 %"},      {0.999995f, "100 %"}, {0.99999f, "100.00 %"}, {0.5f, "50.00 %"},
      {0.25f, "25.00 %"},   {0.0f, "0.00 %"},     {0.0001f, "0.01 %"},
  };
  for (const TextCase& c : cases) {
    char text[32];
    percentValueToText(c.value, text, sizeof text);
    EXPECT_EQ(std::string(text), c.text) << c.value;
  }
}

TEST(ValueTexts, PanTextsTruncateTheExtendedDistance) {
  const TextCase cases[] = {
      {0.0f, "L100"}, {0.25f, "L50"}, {0.48f, "L4"},   {0.49f, "Center"}, {0.495f, "Center"},
      {0.5f, "Center"}, {0.51f, "Center"}, {0.6f, "R20"}, {0.75f, "R50"},   {1.0f, "R100"},
  };
  for (const TextCase& c : cases) {
    char text[32];
    panValueToText(c.value, text, sizeof text);
    EXPECT_EQ(std::string(text), c.text) << c.value;
  }
}

TEST(ValueTexts, TextsStayInsideTheirBuffer) {
  char text[4] = {'x', 'x', 'x', 'x'};
  percentValueToText(0.25f, text, sizeof text);
  EXPECT_EQ(std::string(text), "25.");
  panValueToText(0.5f, text, 2);
  EXPECT_EQ(std::string(text), "C");
  panValueToText(0.5f, text, 0);  // nothing to write into
  EXPECT_EQ(std::string(text), "C");
}

}  // namespace
