// Linked into every test program that draws: at the end of the run it lets
// go of the text face, FreeType and cairo's static caches, so the sanitizer
// builds neither report nor hide what they hold.

#include <gtest/gtest.h>

#include "platform/gui/vstgui/TextFace.h"

namespace {

class DrawingTeardown : public testing::Environment {
 public:
  void TearDown() override { releaseDrawingResources(); }
};

const testing::Environment* const kTeardown = testing::AddGlobalTestEnvironment(new DrawingTeardown);

}  // namespace
