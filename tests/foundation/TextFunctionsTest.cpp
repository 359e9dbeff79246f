#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "foundation/ControllerNames.h"
#include "foundation/HvCharList.h"
#include "foundation/TextFunctions.h"

namespace {

TEST(TextFunctions, CopyBoundedAlwaysTerminatesAtN) {
  char dest[8];
  std::memset(dest, 'x', sizeof dest);
  copyBounded(dest, "abcdefgh", 5);
  EXPECT_STREQ(dest, "abcde");
  EXPECT_EQ(dest[6], 'x');  // nothing beyond n + 1 bytes is touched

  std::memset(dest, 'x', sizeof dest);
  copyBounded(dest, "ab", 5);
  EXPECT_STREQ(dest, "ab");
  EXPECT_EQ(dest[5], '\0');
  EXPECT_EQ(dest[6], 'x');

  copyBounded(dest, nullptr, 3);
  EXPECT_STREQ(dest, "");
  copyBounded(nullptr, "ab", 3);  // does nothing
}

TEST(TextFunctions, UpperCaseCopiesUseTwoBuffersPerThread) {
  const char* a = upperCaseCopy1("aZ\xe4 9x");
  const char* b = upperCaseCopy2("second");
  EXPECT_STREQ(a, "AZ\xe4 9X");  // only a to z fold
  EXPECT_STREQ(b, "SECOND");
  EXPECT_STREQ(upperCaseCopy1(nullptr), "");

  const std::string longText(700, 'q');
  EXPECT_EQ(std::strlen(upperCaseCopy1(longText.c_str())), 511u);

  const char* mine = upperCaseCopy1("main");
  std::string other;
  std::thread([&] { other = upperCaseCopy1("worker"); }).join();
  EXPECT_STREQ(mine, "MAIN");
  EXPECT_EQ(other, "WORKER");
}

TEST(TextFunctions, AlphaNumericCharacters) {
  for (int c : std::initializer_list<int>{'0', '9', 'A', 'Z', 'a', 'z', 192, 255}) {
    EXPECT_TRUE(isAlphaNumeric(static_cast<unsigned char>(c))) << c;
  }
  for (int c : std::initializer_list<int>{' ', '/', '_', '@', '[', '`', '{', 191, 0}) {
    EXPECT_FALSE(isAlphaNumeric(static_cast<unsigned char>(c))) << c;
  }
}

TEST(TextFunctions, TrailingSeparator) {
  struct Case {
    const char* path;
    bool appended;
    const char* result;
  };
  for (const Case& c : {Case{"", false, ""}, Case{"/d/data", true, "/d/data/"}, Case{"/d/data/", false, "/d/data/"},
                        Case{"d:\\data", true, "d:\\data/"}}) {
    char buffer[32];
    copyBounded(buffer, c.path, 31);
    EXPECT_EQ(addTrailingBackslash(buffer, sizeof buffer), c.appended) << c.path;
    EXPECT_STREQ(buffer, c.result);
    std::string text = c.path;
    EXPECT_EQ(addTrailingBackslash(text), c.appended) << c.path;
    EXPECT_EQ(text, c.result);
  }
  EXPECT_FALSE(addTrailingBackslash(nullptr, 10));

  char full[4] = "abc";  // no room for the separator and its terminator
  EXPECT_FALSE(addTrailingBackslash(full, sizeof full));
  EXPECT_STREQ(full, "abc");
  char fits[5] = "abc";
  EXPECT_TRUE(addTrailingBackslash(fits, sizeof fits));
  EXPECT_STREQ(fits, "abc/");

  char removable[] = "/d/a/";
  EXPECT_TRUE(removeTrailingBackslash(removable));
  EXPECT_STREQ(removable, "/d/a");
  EXPECT_FALSE(removeTrailingBackslash(removable));
  char empty[] = "";
  EXPECT_FALSE(removeTrailingBackslash(empty));
  EXPECT_FALSE(removeTrailingBackslash(nullptr));
}

TEST(TextFunctions, StripFileName) {
  struct Case {
    const char* path;
    const char* result;
  };
  for (const Case& c : {Case{"file.hve", ""}, Case{"/d/a/b.hve", "/d/a/"}, Case{"/d/a/", "/d/a/"},
                        Case{"a\\b.hve", ""}, Case{"/", "/"}}) {
    char buffer[32];
    copyBounded(buffer, c.path, 31);
    stripFileName(buffer);
    EXPECT_STREQ(buffer, c.result) << c.path;
    std::string text = c.path;
    stripFileName(text);
    EXPECT_EQ(text, c.result) << c.path;
  }
  stripFileName(static_cast<char*>(nullptr));
}

TEST(TextFunctions, EndsWith) {
  struct Case {
    const char* text;
    const char* suffix;
    bool expected;
  };
  for (const Case& c : {Case{"a.hve", "hve", true}, Case{"a.hve", "hvs", false}, Case{"ve", "hve", false},
                        Case{"a.hve", "", true}, Case{"", "", true}, Case{"a.HVE", "hve", false},
                        Case{"hve", "hve", true}}) {
    EXPECT_EQ(endsWith(c.text, c.suffix), c.expected) << c.text << " / " << c.suffix;
  }
  EXPECT_FALSE(endsWith(nullptr, "a"));
  EXPECT_FALSE(endsWith("a", nullptr));
}

TEST(TextFunctions, SortIgnoresCaseAndExchangesPointers) {
  // Buffers of different sizes: exchanging texts would overrun the small one.
  char beta[5] = "beta";
  char alpha[6] = "Alpha";
  char alpha2[64] = "alpha2";
  char* items[] = {beta, alpha, alpha2};
  sortStringsNoCase(items, 3);
  EXPECT_STREQ(items[0], "Alpha");
  EXPECT_STREQ(items[1], "alpha2");
  EXPECT_STREQ(items[2], "beta");
  EXPECT_EQ(items[0], alpha);
  EXPECT_STREQ(beta, "beta");  // the texts stay in their buffers

  // Equal keys keep the places a selection sort with strict "below" gives.
  char b1[] = "B", a1[] = "a", b2[] = "b", a2[] = "A";
  char* mixed[] = {b1, a1, b2, a2};
  sortStringsNoCase(mixed, 4);
  EXPECT_EQ(mixed[0], a1);
  EXPECT_EQ(mixed[1], a2);
  EXPECT_EQ(mixed[2], b2);
  EXPECT_EQ(mixed[3], b1);

  // Underscore (95) sorts after the upper-case letters, as it did.
  char under[] = "_x", zed[] = "zed", nothing[] = "";
  char* withNull[] = {under, nullptr, zed, nothing};
  sortStringsNoCase(withNull, 4);
  EXPECT_TRUE(withNull[0] == nullptr || withNull[0] == nothing);
  EXPECT_EQ(withNull[2], zed);
  EXPECT_EQ(withNull[3], under);

  sortStringsNoCase(nullptr, 5);
  sortStringsNoCase(items, 1);
  EXPECT_LT(compareNoCase("abc", "ABD"), 0);
  EXPECT_EQ(compareNoCase("abc", "ABC"), 0);
}

TEST(ControllerNames, Lookups) {
  struct Case {
    int number;
    const char* name;
  };
  for (const Case& c : {Case{-4, "undefined"}, Case{-3, "Programmchange"}, Case{-2, "Pitchbend"},
                        Case{-1, "Aftertouch"}, Case{0, "Banksel"}, Case{3, "#3"}, Case{7, "Volume"},
                        Case{33, "Mod LSB"}, Case{84, "Porta "}, Case{95, "ExtFx5 Depth"}, Case{101, "Rpn MSB"},
                        Case{117, "#117"}, Case{118, "#119"}, Case{119, "AllSound off"},
                        Case{120, "Reset "}, Case{121, "Local "}, Case{126, "Poly ON"},
                        Case{127, "undefined"}, Case{1000, "undefined"}}) {
    EXPECT_STREQ(getControllerName(c.number), c.name) << c.number;
  }
  // Every hash-sign name carries its own row number, but for 118, which reads "#119".
  for (int i = 0; i < kControllerNameCount; ++i) {
    const char* name = getControllerName(i);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name, kControllerNames[i]) << i;
    if (name[0] == '#' && i != 118) {
      EXPECT_EQ(std::string(name), "#" + std::to_string(i));
    }
  }
}

TEST(HvCharList, OwnsItsTexts) {
  HvCharList list;
  EXPECT_EQ(list.items, nullptr);
  EXPECT_EQ(list.count, 0);
  list.add("one");
  list.add(nullptr);
  ASSERT_EQ(list.count, 2);
  EXPECT_STREQ(list.items[0], "one");
  EXPECT_STREQ(list.items[1], "");
  list.clear();
  EXPECT_EQ(list.items, nullptr);
  EXPECT_EQ(list.count, 0);
  list.add("again");  // destroyed with the list (ASan finds a leak otherwise)
}

TEST(HvString, OwnershipDecidesWhoFrees) {
  HvString none;
  EXPECT_EQ(none.text, nullptr);
  EXPECT_EQ(none.owned, 1);
  HvString buffer(16);
  ASSERT_NE(buffer.text, nullptr);
  EXPECT_EQ(buffer.text[15], '\0');
  HvString noBuffer(0);
  EXPECT_EQ(noBuffer.text, nullptr);
  char* taken = new char[4]{'a', 'b', 'c', '\0'};
  HvString owner(taken);
  EXPECT_EQ(owner.owned, 1);
  char borrowed[] = "stack";
  {
    HvString view(borrowed, false);
    EXPECT_EQ(view.owned, 0);
  }
  EXPECT_STREQ(borrowed, "stack");
}

}  // namespace
