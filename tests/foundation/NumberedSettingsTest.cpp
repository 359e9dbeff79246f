#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LibraryGlobals.h"
#include "foundation/NumberedSettings.h"
#include "foundation/RegistryShortcuts.h"
#include "tests/support/ScratchSettingsFolder.h"

namespace {

class NumberedSettingsTest : public testing::Test {
 protected:
  testing_support::ScratchSettingsFolder settings_;

  void SetUp() override {
    const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
    initGuiLibrary(&info, 1, 1);
  }

  // Entries 0 to `last` of the list "recent"; "-" for a missing one.
  static std::vector<std::string> list(int last) {
    std::vector<std::string> entries;
    for (int n = 0; n <= last; ++n) {
      std::string text;
      entries.push_back(readRegistryString(("recent" + std::to_string(n)).c_str(), text) ? text : "-");
    }
    return entries;
  }
};

TEST_F(NumberedSettingsTest, AValueAlreadyListedMovesToTheFront) {
  pushRecentValue("recent", "A", 2);
  pushRecentValue("recent", "B", 2);
  pushRecentValue("recent", "A", 2);
  EXPECT_EQ(list(3), (std::vector<std::string>{"A", "B", "-", "-"}));
}

TEST_F(NumberedSettingsTest, AFullListDropsTheOldest) {
  for (const char* value : {"A", "B", "C"}) pushRecentValue("recent", value, 2);
  EXPECT_EQ(list(3), (std::vector<std::string>{"C", "B", "A", "-"}));
  pushRecentValue("recent", "D", 2);
  EXPECT_EQ(list(3), (std::vector<std::string>{"D", "C", "B", "-"}));
  pushRecentValue("recent", "C", 2);
  EXPECT_EQ(list(3), (std::vector<std::string>{"C", "D", "B", "-"}));
}

TEST_F(NumberedSettingsTest, EqualityIsExact) {
  pushRecentValue("recent", "/d/Lead.hve", 2);
  pushRecentValue("recent", "/d/lead.hve", 2);
  EXPECT_EQ(list(2), (std::vector<std::string>{"/d/lead.hve", "/d/Lead.hve", "-"}));
  pushRecentValue("recent", nullptr, 2);
  pushRecentValue(nullptr, "x", 2);
  EXPECT_EQ(list(2), (std::vector<std::string>{"/d/lead.hve", "/d/Lead.hve", "-"}));
}

TEST_F(NumberedSettingsTest, ReadNumberedSettingsAppendsTheValuesThatExist) {
  writeRegistryString("recent0", "first");
  writeRegistryString("recent2", "third");
  writeRegistryString("recent3", "beyond the count");
  writeRegistryDword("recent1", 5);  // a number is no text
  std::vector<std::string> out = {"kept"};
  readNumberedSettings("recent", &out, 3);
  EXPECT_EQ(out, (std::vector<std::string>{"kept", "first", "third"}));
  readNumberedSettings("recent", nullptr, 3);
  readNumberedSettings("recent", &out, 0);
  EXPECT_EQ(out.size(), 3u);
}

}  // namespace
