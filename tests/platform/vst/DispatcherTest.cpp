// Every opcode of the dispatcher reaches its operation, with its arguments
// and its answer; every AEffect entry reaches its virtual operation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vst/VstOpcodes.h"
#include "tests/platform/vst/RecordingEffect.h"

namespace {

using vst_test::RecordingEditor;
using vst_test::RecordingEffect;

enum class Pointer { None, Buffer };

struct OpcodeCase {
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  float opt;
  Pointer pointer;
  std::string expectedCall;
  VstIntPtr expectedAnswer;
};

class Dispatcher : public testing::Test {
 protected:
  Dispatcher() { effect.setEditor(new RecordingEditor(&effect, effect.log)); }

  VstIntPtr dispatch(const OpcodeCase& c) {
    AEffect* record = effect.getAeffect();
    return record->dispatcher(record, c.opcode, c.index, c.value,
                              c.pointer == Pointer::Buffer ? buffer : nullptr, c.opt);
  }

  RecordingEffect effect;
  alignas(16) char buffer[256] = "text";
};

TEST_F(Dispatcher, EveryOpcodeReachesItsOperation) {
  const OpcodeCase cases[] = {
      {effOpen, 0, 0, 0, Pointer::None, "open", 0},
      {effClose, 0, 0, 0, Pointer::None, "close", 0},
      {effSetProgram, 0, 7, 0, Pointer::None, "setProgram 7", 0},
      {effSetProgram, 0, -1, 0, Pointer::None, "setProgram -1", 0},
      {effGetProgram, 0, 0, 0, Pointer::None, "getProgram", 42},
      {effSetProgramName, 0, 0, 0, Pointer::Buffer, "setProgramName", 0},
      {effGetProgramName, 0, 0, 0, Pointer::Buffer, "getProgramName", 0},
      {effGetParamLabel, 3, 0, 0, Pointer::Buffer, "getParameterLabel 3", 0},
      {effGetParamDisplay, 4, 0, 0, Pointer::Buffer, "getParameterDisplay 4", 0},
      {effGetParamName, 5, 0, 0, Pointer::Buffer, "getParameterName 5", 0},
      {effSetSampleRate, 0, 0, 48000.0f, Pointer::None, "setSampleRate 48000", 0},
      {effSetBlockSize, 0, 512, 0, Pointer::None, "setBlockSize 512", 0},
      {effMainsChanged, 0, 0, 0, Pointer::None, "suspend", 0},
      {effMainsChanged, 0, 1, 0, Pointer::None, "resume", 0},
      {effEditGetRect, 0, 0, 0, Pointer::Buffer, "editor getRect", 1},
      {effEditOpen, 0, 0, 0, Pointer::Buffer, "editor open", 1},
      {effEditClose, 0, 0, 0, Pointer::None, "editor close", 0},
      {effEditIdle, 0, 0, 0, Pointer::None, "editor idle", 0},
      {effEditKeyDown, 'a', kVstVirtualKeyF2, 2.0f, Pointer::None, "editor onKeyDown 97 41 2", 1},
      {effEditKeyUp, 'b', 0, 0, Pointer::None, "editor onKeyUp 98 0 0", 1},
      {effGetChunk, 0, 0, 0, Pointer::Buffer, "getChunk bank", 12},
      {effGetChunk, 1, 0, 0, Pointer::Buffer, "getChunk preset", 12},
      {effSetChunk, 0, 8, 0, Pointer::Buffer, "setChunk 8 bank", 1},
      {effSetChunk, 1, 0, 0, Pointer::Buffer, "setChunk 0 preset", 1},
      {effProcessEvents, 0, 0, 0, Pointer::Buffer, "processEvents", 1},
      {effGetProgramNameIndexed, 5, 2, 0, Pointer::Buffer, "getProgramNameIndexed 2 5", 1},
      {effGetOutputProperties, 1, 0, 0, Pointer::Buffer, "getOutputProperties 1", 1},
      {effGetPlugCategory, 0, 0, 0, Pointer::None, "getPlugCategory", 7},
      {effGetEffectName, 0, 0, 0, Pointer::Buffer, "getEffectName", 1},
      {effGetVendorString, 0, 0, 0, Pointer::Buffer, "getVendorString", 1},
      {effGetProductString, 0, 0, 0, Pointer::Buffer, "getProductString", 1},
      {effGetVendorVersion, 0, 0, 0, Pointer::None, "getVendorVersion", 1061},
      {effCanDo, 0, 0, 0, Pointer::Buffer, "canDo", -1},
      {effGetTailSize, 0, 0, 0, Pointer::None, "getGetTailSize", 44100},
      {effGetParameterProperties, 9, 0, 0, Pointer::Buffer, "getParameterProperties 9", 1},
      {effGetNumMidiInputChannels, 0, 0, 0, Pointer::None, "getNumMidiInputChannels", 1},
      {effGetNumMidiOutputChannels, 0, 0, 0, Pointer::None, "getNumMidiOutputChannels", 16},
  };
  for (const OpcodeCase& c : cases) {
    effect.log.clear();
    EXPECT_EQ(dispatch(c), c.expectedAnswer) << c.expectedCall;
    ASSERT_EQ(effect.log.size(), 1u) << c.expectedCall;
    EXPECT_EQ(effect.log[0].call, c.expectedCall);
    if (c.pointer == Pointer::Buffer) {
      EXPECT_EQ(effect.log[0].ptr, static_cast<const void*>(buffer)) << c.expectedCall;
    }
  }
}

TEST_F(Dispatcher, OpcodesOutsideTheTableCallNothingAndAnswerZero) {
  for (VstInt32 opcode : {-1, 9, 19, 20, 21, 22, 38, 1000}) {
    effect.log.clear();
    AEffect* record = effect.getAeffect();
    EXPECT_EQ(record->dispatcher(record, opcode, 1, 1, buffer, 1.0f), 0) << opcode;
    EXPECT_TRUE(effect.log.empty()) << opcode;
  }
}

TEST_F(Dispatcher, PointerOpcodesWithoutAPointerCallNothing) {
  for (VstInt32 opcode :
       {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName,
        effEditGetRect, effGetChunk, effSetChunk, effProcessEvents, effGetProgramNameIndexed,
        effGetOutputProperties, effGetEffectName, effGetVendorString, effGetProductString, effCanDo,
        effGetParameterProperties}) {
    effect.log.clear();
    EXPECT_EQ(dispatch({opcode, 0, 4, 0, Pointer::None, "", 0}), 0) << opcode;
    EXPECT_TRUE(effect.log.empty()) << opcode;
  }
}

TEST_F(Dispatcher, AChunkSizeBeyondThirtyTwoBitsOrBelowZeroIsRefused) {
  for (VstIntPtr size : {VstIntPtr{-1}, VstIntPtr{1} << 31, VstIntPtr{1} << 40}) {
    effect.log.clear();
    EXPECT_EQ(dispatch({effSetChunk, 0, size, 0, Pointer::Buffer, "", 0}), 0);
    EXPECT_TRUE(effect.log.empty());
  }
}

TEST_F(Dispatcher, ProgramAndBlockValuesBeyondThirtyTwoBitsSaturate) {
  dispatch({effSetProgram, 0, VstIntPtr{1} << 40, 0, Pointer::None, "", 0});
  dispatch({effSetBlockSize, 0, -(VstIntPtr{1} << 40), 0, Pointer::None, "", 0});
  ASSERT_EQ(effect.log.size(), 2u);
  EXPECT_EQ(effect.log[0].call, "setProgram 2147483647");
  EXPECT_EQ(effect.log[1].call, "setBlockSize -2147483648");
}

TEST(DispatcherWithoutEditor, EditorOpcodesAnswerZero) {
  RecordingEffect effect;
  AEffect* record = effect.getAeffect();
  ERect* rect = nullptr;
  for (VstInt32 opcode : {effEditGetRect, effEditOpen, effEditClose, effEditIdle, effEditKeyDown, effEditKeyUp}) {
    EXPECT_EQ(record->dispatcher(record, opcode, 0, 0, &rect, 0.0f), 0) << opcode;
  }
  EXPECT_EQ(rect, nullptr);
  EXPECT_TRUE(effect.log.empty());
}

TEST(EffectEntries, EveryEntryOfTheRecordReachesItsVirtual) {
  RecordingEffect effect;
  AEffect* record = effect.getAeffect();
  float left[4] = {};
  float* channels[] = {left, left};
  double wide[4] = {};
  double* wideChannels[] = {wide, wide};

  record->setParameter(record, 3, 0.5f);
  EXPECT_FLOAT_EQ(record->getParameter(record, 3), 0.25f);
  record->processReplacing(record, channels, channels, 4);
  record->processDoubleReplacing(record, wideChannels, wideChannels, 4);
  record->showAboutScreen(record);
  record->openManual(record);
  EXPECT_TRUE(record->editorWantsKeyboard(record));

  std::vector<std::string> calls;
  for (const auto& entry : effect.log) calls.push_back(entry.call);
  EXPECT_EQ(calls, (std::vector<std::string>{"setParameter 3 0.500000", "getParameter 3",
                                             "processReplacing 4", "processDoubleReplacing 4",
                                             "showAboutScreen", "openManual", "editorWantsKeyboard"}));
  EXPECT_EQ(effect.log[2].ptr, static_cast<const void*>(channels));
}

TEST(EffectEntries, ARecordWithoutAnObjectAnswersNothing) {
  AEffect record{};
  record.object = nullptr;
  float* none[2] = {};
  EXPECT_EQ(AudioEffect::dispatchEffectClass(&record, effGetProgram, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(AudioEffect::getParameterClass(&record, 0), 0.0f);
  AudioEffect::setParameterClass(&record, 0, 1.0f);
  AudioEffect::processClassReplacing(&record, none, none, 4);
  AudioEffect::showAboutScreenClass(&record);
  AudioEffect::openManualClass(&record);
  EXPECT_FALSE(AudioEffect::editorWantsKeyboardClass(&record));
  EXPECT_FALSE(AudioEffect::editorWantsKeyboardClass(nullptr));
}

}  // namespace
