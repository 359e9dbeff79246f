#include <gtest/gtest.h>

#include <string>

#include "platform/vst/AudioEffect.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstText.h"
#include "tests/support/ScriptedVstHost.h"

namespace {

using testing_support::HostRequest;
using testing_support::ScriptedVstHost;

/** An editor that counts its destructions. */
class CountingEditor : public AEffEditor {
 public:
  explicit CountingEditor(int& deletions) : deletions_(deletions) {}
  ~CountingEditor() override { ++deletions_; }

 private:
  int& deletions_;
};

TEST(AudioEffect, ConstructionFillsTheRecordOverAZeroedOne) {
  AudioEffect effect(nullptr, 128, 46);
  const AEffect* record = effect.getAeffect();
  EXPECT_EQ(effect.getSampleRate(), 44100.0f);
  EXPECT_EQ(effect.getBlockSize(), 1024);
  EXPECT_EQ(effect.getProgram(), 0);
  EXPECT_EQ(effect.getEditor(), nullptr);
  EXPECT_EQ(record->object, &effect);
  EXPECT_EQ(record->numPrograms, 128);
  EXPECT_EQ(record->numParams, 46);
  EXPECT_EQ(record->numInputs, 2);
  EXPECT_EQ(record->numOutputs, 2);
  EXPECT_EQ(record->flags, 0);
  EXPECT_EQ(record->uniqueID, 0);
  EXPECT_EQ(record->hostContext, nullptr);
  EXPECT_EQ(record->dispatcher, &AudioEffect::dispatchEffectClass);
  EXPECT_EQ(record->setParameter, &AudioEffect::setParameterClass);
  EXPECT_EQ(record->getParameter, &AudioEffect::getParameterClass);
  EXPECT_EQ(record->processReplacing, &AudioEffect::processClassReplacing);
  EXPECT_EQ(record->processDoubleReplacing, &AudioEffect::processClassDoubleReplacing);
  EXPECT_EQ(record->showAboutScreen, &AudioEffect::showAboutScreenClass);
  EXPECT_EQ(record->openManual, &AudioEffect::openManualClass);
  EXPECT_EQ(record->editorWantsKeyboard, &AudioEffect::editorWantsKeyboardClass);
}

TEST(AudioEffect, SettersWriteTheRecord) {
  AudioEffect effect(nullptr, 1, 1);
  AEffect* record = effect.getAeffect();
  effect.setUniqueID(0x4856504B);
  effect.setNumInputs(1);
  effect.setNumOutputs(-3);
  effect.canProcessReplacing();
  effect.programsAreChunks();
  EXPECT_EQ(record->uniqueID, 0x4856504B);
  EXPECT_EQ(record->numInputs, 1);
  EXPECT_EQ(record->numOutputs, 0);
  EXPECT_EQ(record->flags, effFlagsCanReplacing | effFlagsProgramChunks);
  effect.canProcessReplacing(false);
  EXPECT_EQ(record->flags, effFlagsProgramChunks);
  effect.setSampleRate(48000.0f);
  effect.setBlockSize(32);
  effect.setProgram(5);
  EXPECT_EQ(effect.getSampleRate(), 48000.0f);
  EXPECT_EQ(effect.getBlockSize(), 32);
  EXPECT_EQ(effect.getProgram(), 5);
}

TEST(AudioEffect, TheFlagBitsAreDistinct) {
  const VstInt32 bits[] = {effFlagsHasEditor, effFlagsCanReplacing, effFlagsProgramChunks,
                           effFlagsIsSynth, effFlagsNoSoundInStop};
  VstInt32 seen = 0;
  for (VstInt32 bit : bits) {
    EXPECT_EQ(bit & (bit - 1), 0) << bit;
    EXPECT_EQ(seen & bit, 0) << bit;
    seen |= bit;
  }
}

TEST(AudioEffect, SetEditorSetsTheFlagAndTheEffectDeletesItsEditorOnce) {
  int deletions = 0;
  {
    AudioEffect effect(nullptr, 1, 1);
    auto* editor = new CountingEditor(deletions);
    effect.setEditor(editor);
    EXPECT_EQ(effect.getEditor(), editor);
    EXPECT_NE(effect.getAeffect()->flags & effFlagsHasEditor, 0);
    effect.setEditor(editor);  // the same editor again is kept, not deleted
    EXPECT_EQ(deletions, 0);
  }
  EXPECT_EQ(deletions, 1);
}

TEST(AudioEffect, AReplacedEditorIsDeletedAndNoEditorClearsTheFlag) {
  int first = 0;
  int second = 0;
  AudioEffect effect(nullptr, 1, 1);
  effect.setEditor(new CountingEditor(first));
  effect.setEditor(new CountingEditor(second));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  effect.setEditor(nullptr);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(effect.getAeffect()->flags & effFlagsHasEditor, 0);
}

TEST(AudioEffect, OnAPlainEffectTheExtraCallbacksDoNothingAndAnswerFalse) {
  ScriptedVstHost host;
  AudioEffect effect(ScriptedVstHost::callback(), 1, 1);
  AEffect* record = effect.getAeffect();
  record->showAboutScreen(record);
  record->openManual(record);
  EXPECT_FALSE(record->editorWantsKeyboard(record));
  EXPECT_TRUE(host.calls().empty());
}

TEST(AudioEffect, SetParameterAutomatedSetsThenReportsToTheHost) {
  struct Effect : AudioEffect {
    Effect() : AudioEffect(ScriptedVstHost::callback(), 1, 4) {}
    void setParameter(VstInt32 index, float value) override {
      lastIndex = index;
      lastValue = value;
      callsBeforeSet = static_cast<int>(host->calls().size());
    }
    ScriptedVstHost* host = nullptr;
    VstInt32 lastIndex = -1;
    float lastValue = -1.0f;
    int callsBeforeSet = -1;
  };
  ScriptedVstHost host;
  Effect effect;
  effect.host = &host;
  effect.setParameterAutomated(3, 0.75f);
  EXPECT_EQ(effect.lastIndex, 3);
  EXPECT_EQ(effect.lastValue, 0.75f);
  EXPECT_EQ(effect.callsBeforeSet, 0);
  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].effect, effect.getAeffect());
  EXPECT_EQ(calls[0].request(), (HostRequest{audioMasterAutomate, 3, 0, nullptr, 0.75f}));
}

TEST(AudioEffect, WithoutAHostCallbackReportsGoNowhere) {
  AudioEffect effect(nullptr, 1, 1);
  effect.setParameterAutomated(0, 1.0f);
  EXPECT_EQ(effect.getMasterCallback(), nullptr);
}

TEST(AudioEffect, TheBaseAnswersEmptyTextsAndSilence) {
  ScriptedVstHost host;
  AudioEffect effect(nullptr, 1, 1);
  host.attach(effect.getAeffect());
  for (const auto& answer : {host.parameterName(0), host.parameterLabel(0), host.parameterDisplay(0),
                             host.programName()}) {
    EXPECT_EQ(answer.text, "");
    EXPECT_TRUE(answer.terminated);
    EXPECT_TRUE(answer.guardsIntact);
  }
  float left[3] = {1, 2, 3};
  float right[3] = {4, 5, 6};
  float* outputs[] = {left, right};
  host.processBlock(outputs, outputs, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(left[i], 0.0f);
    EXPECT_EQ(right[i], 0.0f);
  }
  void* data = &left;
  EXPECT_EQ(host.dispatch(effGetChunk, 0, 0, &data), 0);
  EXPECT_EQ(host.getParameter(0), 0.0f);
}

}  // namespace
