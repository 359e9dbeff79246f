// The control descriptor on its own: its defaults, its current value by the
// kind of linked object, the random offset, and its registry value.

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <string>

#include "foundation/HvMouseAreaChunk.h"
#include "plugin/model/ControlDescriptor.h"
#include "tests/support/EmptySettings.h"

namespace {

using testing_support::settingText;
using testing_support::startWithEmptySettings;
using testing_support::writeSetting;

// A data object of any other kind (a lane with rows has chunk id 5).
class OtherChunk : public HvChunkableClass {
 public:
  explicit OtherChunk(int32_t id, const char* name = nullptr) : HvChunkableClass(id) {
    if (name != nullptr) name_ = name;
  }
  int readChunk(HvChunk*, bool) override { return 1; }
  void writeChunk(HvChunk*) override {}
  const std::string* getName() const override { return name_.empty() ? nullptr : &name_; }

 private:
  std::string name_;
};

TEST(ControlDescriptor, IsBuiltWithItsDefaults) {
  const ControlDescriptor d(12, 34, 1, nullptr, nullptr, nullptr, 1, 0.0f);
  EXPECT_EQ(d.name, "empty");
  EXPECT_EQ(d.stateId, 12);
  EXPECT_EQ(d.tag, 34);
  EXPECT_EQ(d.defaultValue, 0.0f);
  EXPECT_EQ(d.resetBank, 0);
  EXPECT_EQ(d.settingIndex, -1);
  EXPECT_FALSE(d.keptInRegistry);
  EXPECT_FALSE(d.textFromLinkedObject);
  EXPECT_TRUE(d.unitText.empty());
  EXPECT_FALSE(d.isSwitch());
  EXPECT_EQ(d.currentValue(34), 0.0f);
  EXPECT_TRUE(ControlDescriptor(1, 2, 1, nullptr, nullptr, "x", 2, 0.0f).isSwitch());
}

TEST(ControlDescriptor, CurrentValueFollowsTheLinkedObjectsKind) {
  std::atomic<float> value{0.75f};
  EXPECT_EQ(ControlDescriptor(-1, 3, 1, &value, nullptr, "v", 1, 0.0f).currentValue(3), 0.75f);

  HvMouseAreaChunk area;
  std::atomic<float> first{0.25f};
  EXPECT_EQ(ControlDescriptor(-1, 3, 1, nullptr, &area, "m", 1, 0.0f).currentValue(3), 0.0f);
  area.targets[0] = &first;
  EXPECT_EQ(ControlDescriptor(-1, 3, 1, nullptr, &area, "m", 1, 0.0f).currentValue(3), 0.25f);

  OtherChunk rows(kChunkIdTableXY);
  EXPECT_EQ(ControlDescriptor(-1, 3, 1, &value, &rows, "t", 1, 0.0f).currentValue(3), 0.0f);
}

TEST(ControlDescriptor, ValueWithOffsetIsHeldToTheUnitRange) {
  std::atomic<float> value{0.75f};
  const ControlDescriptor plain(-1, 3, 1, &value, nullptr, "v", 1, 0.0f);
  EXPECT_EQ(plain.valueWithOffset(100.0f, 3), 0.75f);
  value = 1.5f;
  EXPECT_EQ(plain.valueWithOffset(-1.0f, 3), 1.0f);
  value = 0.5f;
  const ControlDescriptor ranged(-1, 3, 1, &value, nullptr, "v", 1, 0.5f);
  EXPECT_EQ(ranged.valueWithOffset(0.5f, 3), 0.75f);
  EXPECT_EQ(ranged.valueWithOffset(-2.0f, 3), 0.0f);
}

class DescriptorSettings : public ::testing::Test {
 protected:
  void SetUp() override { startWithEmptySettings(); }
};

TEST_F(DescriptorSettings, ReadRegistryValueParsesTheTextOrGivesTheDefault) {
  struct Case {
    const char* text;  // null: no value
    float expected;
  };
  const Case cases[] = {
      {nullptr, 0.625f},     {"0.000000", 0.0f},  {"0.5", 0.5f},           {"  0.75 and more", 0.75f},
      {"abc", 0.0f},         {"", 0.0f},          {"nan", 0.625f},         {"inf", 0.625f},
      {"1e39", 0.625f},      {"-0.25", -0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(none)");
    startWithEmptySettings();
    if (c.text != nullptr) writeSetting("Probe", c.text);
    ControlDescriptor d(-1, 1, 1, nullptr, nullptr, "Probe", 1, 0.0f);
    EXPECT_EQ(d.readRegistryValue(0.625f), c.expected);
    EXPECT_TRUE(d.keptInRegistry);
  }
  // 63 characters still fit; 64 and more do not.
  writeSetting("Probe", ("0." + std::string(61, '5')).c_str());
  EXPECT_NEAR(ControlDescriptor(-1, 1, 1, nullptr, nullptr, "Probe", 1, 0.0f).readRegistryValue(0.625f), 0.5556f,
              0.0001f);
  writeSetting("Probe", ("0." + std::string(62, '5')).c_str());
  EXPECT_EQ(ControlDescriptor(-1, 1, 1, nullptr, nullptr, "Probe", 1, 0.0f).readRegistryValue(0.625f), 0.625f);
  writeSetting("Probe", std::string(70, '1').c_str());
  EXPECT_EQ(ControlDescriptor(-1, 1, 1, nullptr, nullptr, "Probe", 1, 0.0f).readRegistryValue(0.625f), 0.625f);
}

TEST_F(DescriptorSettings, WriteRegistryValueWritesSixDecimals) {
  std::atomic<float> value{0.25f};
  const ControlDescriptor d(-1, 1, 1, &value, nullptr, "Probe", 1, 0.0f);
  d.writeRegistryValue();
  EXPECT_EQ(settingText("Probe"), "0.250000");
  value = 1.0f;
  d.writeRegistryValue();
  EXPECT_EQ(settingText("Probe"), "1.000000");
}

TEST_F(DescriptorSettings, RegistryTextsKeepTheirPointUnderADecimalCommaLocale) {
  std::atomic<float> value{0.5f};
  const ControlDescriptor d(-1, 1, 1, &value, nullptr, "Probe", 1, 0.0f);
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"};
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      switched = true;
      break;
    }
  }
  if (switched) {
    d.writeRegistryValue();
    EXPECT_EQ(settingText("Probe"), "0.500000");
    ControlDescriptor reader(-1, 1, 1, nullptr, nullptr, "Probe", 1, 0.0f);
    EXPECT_EQ(reader.readRegistryValue(0.0f), 0.5f);
  }
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_TRUE(switched) << "no decimal-comma locale installed (make's install step generates de_DE.UTF-8)";
}

TEST_F(DescriptorSettings, WriteRegistryValueCanWriteTheLinkedObjectsName) {
  OtherChunk named(kChunkIdDefault, "Factory Kit");
  ControlDescriptor d(-1, 1, 1, nullptr, &named, "Kit", 1, 0.0f);
  d.textFromLinkedObject = true;
  d.writeRegistryValue();
  EXPECT_EQ(settingText("Kit"), "Factory Kit");

  OtherChunk unnamed(kChunkIdDefault);
  ControlDescriptor silent(-1, 1, 1, nullptr, &unnamed, "Nameless", 1, 0.0f);
  silent.textFromLinkedObject = true;
  silent.writeRegistryValue();
  EXPECT_EQ(settingText("Nameless"), "<missing>");
}

}  // namespace
