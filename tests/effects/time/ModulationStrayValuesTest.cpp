// Every modulation effect with values far outside 0..1, infinities and NaN
// for each parameter and the mix: each value is stored as received, and the
// output stays finite (under the sanitizers: no read or write outside a line).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/time/HvChorus.h"
#include "effects/time/HvChorusTaln.h"
#include "effects/time/HvChorusTaln2.h"
#include "effects/time/HvChorusX.h"
#include "effects/time/HvFlanger.h"
#include "effects/time/HvFlangerTaln.h"
#include "effects/time/HvPhaser.h"
#include "effects/time/HvPhaser2.h"
#include "effects/time/HvShepherdPhaser.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

struct Maker {
  const char* name;
  std::function<std::unique_ptr<HvEffect>(HvSystemInfo*)> make;
  bool hasWet;
};

const std::vector<Maker>& makers() {
  static const std::vector<Maker> list = {
      {"HvFlanger", [](HvSystemInfo* c) { return std::make_unique<HvFlanger>(1, c); }, true},
      {"HvChorus", [](HvSystemInfo* c) { return std::make_unique<HvChorus>(1, c); }, true},
      {"HvPhaser", [](HvSystemInfo* c) { return std::make_unique<HvPhaser>(1, c, nullptr); }, true},
      {"HvFlangerTaln", [](HvSystemInfo* c) { return std::make_unique<HvFlangerTaln>(1, c); }, false},
      {"HvChorusTaln", [](HvSystemInfo* c) { return std::make_unique<HvChorusTaln>(1, c); }, false},
      {"HvChorusTaln2", [](HvSystemInfo* c) { return std::make_unique<HvChorusTaln2>(1, c, nullptr); }, false},
      {"HvChorusX", [](HvSystemInfo* c) { return std::make_unique<HvChorusX>(1, c, nullptr); }, false},
      {"HvChorusXStereo", [](HvSystemInfo* c) { return std::make_unique<HvChorusXStereo>(1, c, nullptr); }, false},
      {"HvPhaser2", [](HvSystemInfo* c) { return std::make_unique<HvPhaser2>(1, c, nullptr); }, false},
      {"HvShepherdPhaser", [](HvSystemInfo* c) { return std::make_unique<HvShepherdPhaser>(1, c, nullptr); }, false},
  };
  return list;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ModulationStrayValues, AreStoredAsReceivedAndKeepTheOutputFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> strays = {-1e30f, -1.0f, 2.0f, 7.5f, 1e30f, inf, -inf, std::nanf("")};
  for (float rate : {11050.0f, 44100.0f, 196000.0f}) {
    for (const Maker& maker : makers()) {
      TestContext rig(rate);
      std::unique_ptr<HvEffect> effect = maker.make(&rig.context);
      for (int option : {0, 1}) {
        effect->setOption(0, option);
        for (float value : strays) {
          for (int i = 0; i < effect->getParameterCount(); ++i) {
            effect->setParameter(i, value);
            ASSERT_TRUE(sameBits(effect->getValue(i), value)) << maker.name << " " << i;
          }
          effect->setMix(value);
          rig.context.setTempo(value == 2.0f ? 45.0 : 499.0);
          rig.listeners.notifyAll();
          for (ProcessOperation operation : {ProcessOperation::full, ProcessOperation::wet}) {
            if (operation == ProcessOperation::wet && !maker.hasWet) continue;
            Stereo audio(static_cast<std::size_t>(rate * 0.1));
            for (long k = 0; k < audio.frames(); ++k) {
              audio.left[k] = static_cast<float>(0.5 * std::sin(0.01 * k));
              audio.right[k] = static_cast<float>(0.5 * std::sin(0.013 * k));
            }
            runBlocks(*effect, rig.context, audio, operation);
            ASSERT_TRUE(allFinite(audio.left) && allFinite(audio.right))
                << maker.name << " at " << rate << " Hz with " << value;
          }
        }
        // Sound values again: still finite.
        for (int i = 0; i < effect->getParameterCount(); ++i) effect->setParameter(i, 0.5f);
        effect->setMix(0.5f);
        Stereo audio(4410, 0.3f, -0.3f);
        runBlocks(*effect, rig.context, audio);
        ASSERT_TRUE(allFinite(audio.left) && allFinite(audio.right)) << maker.name;
      }
    }
  }
}

}  // namespace
