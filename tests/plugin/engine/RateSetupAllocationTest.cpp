// The rate and tempo set-up runs on the audio thread after every tempo
// change: at an unchanged sample rate it must not touch the heap.

#include <gtest/gtest.h>

#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "plugin/sequencer/DerivedValueNetwork.h"
#include "plugin/sequencer/EngineRateFields.h"
#include "plugin/synth/HvSimpleMidiManager.h"
#include "plugin/synth/SynthVoices.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineStandIns.h"

namespace {

TEST(RateSetupAllocation, TheTempoPathAtAnUnchangedRateAllocatesNothing) {
  RegisteredBufferList bufferList;
  HvSystemInfo context(4, &bufferList, nullptr);
  context.setTickLength(32);
  EngineRateFields fields(context);
  testing_support::RecordingEngine engine;
  testing_support::RecordingDelay delay(&context, engine);
  HvVoiceManager voiceManager;
  SynthVoices voices(context, voiceManager, &delay);
  DerivedValueNetwork network(context, nullptr);
  RateAndTempoSetup setup(context, fields, {&engine, &delay, &voices, &network});
  setup.updateRateAndTempo(48000.0f);

  context.setTempo(133.0);
  engine.calls.clear();  // keeps its reserved room
  size_t allocations = 0;
  {
    testing_support::AllocationCounter counter;
    setup.updateRateAndTempo(context.sampleRate);
    setup.updateRateAndTempo(44100.0f);  // a lower rate only shrinks the lines' size
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(engine.callsOf(testing_support::EngineCall::kSetParameter).size(), 222u);
}

TEST(RateSetupAllocation, AHigherRateDoesAllocate) {
  // The counter sees the set-up's allocations where there are some.
  RegisteredBufferList bufferList;
  HvSystemInfo context(4, &bufferList, nullptr);
  EngineRateFields fields(context);
  RateAndTempoSetup setup(context, fields, {});
  size_t allocations = 0;
  {
    testing_support::AllocationCounter counter;
    setup.updateRateAndTempo(96000.0f);
    allocations = counter.count();
  }
  EXPECT_GE(allocations, 4u);
}

}  // namespace
