// The artwork generator run once more: it writes the very bytes the build
// embedded (so two runs agree), and a contact sheet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "resources/BitmapResources.h"
#include "resources/BitmapTable.h"
#include "tests/resources/PngPixels.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ArtworkGenerator, AnotherRunWritesTheEmbeddedBytesAndAContactSheet) {
  testing_support::TempDir out;
  const std::string command = std::string("'") + PELKOR_ARTWORK_PROGRAM + "' '" + out.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (int id = kFirstBitmapId; id <= kLastBitmapId; ++id) {
    SCOPED_TRACE(id);
    const ResourceBytes embedded = findBitmapResource(id);
    const std::string written = testing_support::readFile(out.file("bitmaps/" + std::to_string(id) + ".png"));
    EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(embedded.data), embedded.size));
  }
  const PngPixels sheet = decodePng(testing_support::readFile(out.file("contact-sheet.png")));
  EXPECT_GE(sheet.width, 1000);
  EXPECT_GE(sheet.height, 702);
}

TEST(ArtworkGenerator, RefusesAMissingOutputFolderArgument) {
  const std::string command = std::string("'") + PELKOR_ARTWORK_PROGRAM + "' 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
