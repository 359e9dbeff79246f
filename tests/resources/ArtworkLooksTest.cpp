// How the artwork reads: lit states brighter than the states at rest, and
// every text drawn into a bitmap at least 4.5:1 against its ground (measured
// in the pixels, for each text the generator lists).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "resources/BitmapResources.h"
#include "resources/BitmapTable.h"
#include "tests/resources/PngPixels.h"

namespace {

double meanLuminance(const PngPixels& png, const BitmapInfo& info, int frame) {
  double sum = 0;
  for (int y = 0; y < info.frameHeight; ++y) {
    for (int x = 0; x < info.width; ++x) {
      const Rgba p = png.at(x, frame * info.frameHeight + y);
      sum += 0.2126 * p.red + 0.7152 * p.green + 0.0722 * p.blue;
    }
  }
  return sum / (info.width * info.frameHeight);
}


// The two-state buttons and switches whose second frame is the lit or pressed one.
constexpr int kLitSecondFrame[] = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1016, 1017, 1032, 1037,
                                   1038, 1039, 1041, 1042, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052,
                                   1053, 1054, 1090, 1092, 1096, 1100, 1102, 1106, 1108, 1109, 1114, 1115, 1116,
                                   1117, 1122, 1123};

TEST(ArtworkLooks, SecondFrameOfEachTwoStatePairIsBrighter) {
  for (const int id : kLitSecondFrame) {
    const BitmapInfo& info = *findBitmapInfo(id);
    ASSERT_EQ(info.frames, 2) << id;
    const PngPixels png = decodePng(findBitmapResource(id));
    EXPECT_GE(meanLuminance(png, info, 1), meanLuminance(png, info, 0) + 15) << "bitmap " << id;
  }
}

struct Label {
  int id;
  int frame;
  int left;
  int top;
  int right;
  int bottom;
  std::string text;
};

std::vector<Label> drawnLabels() {
  std::ifstream list(std::string(PELKOR_ARTWORK_OUT) + "/labels.txt");
  std::vector<Label> labels;
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    Label label;
    fields >> label.id >> label.frame >> label.left >> label.top >> label.right >> label.bottom;
    std::getline(fields >> std::ws, label.text);
    labels.push_back(label);
  }
  return labels;
}

TEST(ArtworkLooks, EveryDrawnTextContrastsWithItsGround) {
  const std::vector<Label> labels = drawnLabels();
  ASSERT_GT(labels.size(), 300u);
  std::map<int, PngPixels> decoded;
  for (const Label& label : labels) {
    SCOPED_TRACE(std::to_string(label.id) + " frame " + std::to_string(label.frame) + " \"" + label.text + "\"");
    const BitmapInfo& info = *findBitmapInfo(label.id);
    if (decoded.count(label.id) == 0) decoded[label.id] = decodePng(findBitmapResource(label.id));
    const PngPixels& png = decoded[label.id];
    // The ground is the most common opaque colour around the ink, the ink the pixel that stands out most.
    std::map<std::uint32_t, int> counts;
    std::vector<Rgba> pixels;
    for (int y = std::max(0, label.top); y < std::min(info.frameHeight, label.bottom); ++y) {
      for (int x = std::max(0, label.left); x < std::min(info.width, label.right); ++x) {
        const Rgba p = png.at(x, label.frame * info.frameHeight + y);
        if (p.alpha != 255) continue;
        pixels.push_back(p);
        ++counts[(static_cast<std::uint32_t>(p.red) << 16) | (p.green << 8) | p.blue];
      }
    }
    ASSERT_FALSE(pixels.empty());
    std::uint32_t groundKey = 0;
    int most = 0;
    for (const auto& [key, count] : counts)
      if (count > most) most = count, groundKey = key;
    const Rgba ground{static_cast<std::uint8_t>(groundKey >> 16), static_cast<std::uint8_t>(groundKey >> 8),
                      static_cast<std::uint8_t>(groundKey), 255};
    double best = 1;
    for (const Rgba p : pixels) best = std::max(best, contrastRatio(p, ground));
    EXPECT_GE(best, 4.5);
  }
}

}  // namespace
