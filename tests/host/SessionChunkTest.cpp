#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/rtas/ChunkRecordFrame.h"
#include "platform/rtas/SessionChunkRecord.h"
#include "tests/host/AdapterFixture.h"

namespace adapter_tests {
namespace {

constexpr FourCharCode kOwn = fourCharCode("HVPK");

class SessionChunk : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    hosted = stereo();
    probe = probeOf(hosted);
    probe->scriptedState = true;
  }
  static std::vector<std::uint8_t> bytes(std::size_t n) {
    std::vector<std::uint8_t> data(n);
    std::iota(data.begin(), data.end(), std::uint8_t{7});
    return data;
  }

  RtasHostedProcess* hosted = nullptr;
  ProbeClient* probe = nullptr;
};

TEST_F(SessionChunk, ThePlugInsStateFollowsTheHeader) {
  probe->state = bytes(1000);
  long size = 0;
  EXPECT_EQ(hosted->process()->getChunkSize(kOwn, &size), kRtasNoError);
  EXPECT_EQ(size, 1056);
  const ChunkSave save = hosted->saveChunk(kOwn);
  ASSERT_TRUE(save) << save.failure;
  ASSERT_EQ(save.record.size(), 1056u);
  EXPECT_EQ(std::vector<std::uint8_t>(save.record.begin() + 56, save.record.end()), probe->state);
  EXPECT_EQ(save.record, makeChunkRecord(kOwn, probe->state));
}

TEST_F(SessionChunk, AnEmptyStateLeavesTheChunkToTheLibrary) {
  probe->state.clear();
  const ChunkSave save = hosted->saveChunk(kOwn);
  ASSERT_TRUE(save) << save.failure;
  EXPECT_EQ(save.record.size(), 56u);
}

TEST_F(SessionChunk, AStateThatGrewSinceTheSizeQueryIsNotCopiedAndTheSaveFails) {
  probe->state = bytes(100);
  long size = 0;
  hosted->process()->getChunkSize(kOwn, &size);
  probe->state = bytes(101);
  std::vector<std::uint8_t> storage(static_cast<std::size_t>(size) + 16, 0xEE);
  SessionChunkRecord record(storage.data(), static_cast<std::size_t>(size));
  EXPECT_EQ(hosted->process()->getChunk(kOwn, &record), kRtasErrorChunkTooSmall);
  EXPECT_TRUE(std::all_of(storage.begin() + 56, storage.end(), [](std::uint8_t b) { return b == 0xEE; }))
      << "nothing copied";
}

TEST_F(SessionChunk, RestoringPassesTheBytesBehindTheHeaderBoundedByWhatIsHeld) {
  struct Case {
    std::uint32_t sizeWord;
    std::size_t held;
    std::size_t passed;  // 0: no call
  };
  for (const Case& c : {Case{56, 56, 0}, Case{40, 56, 0}, Case{57, 57, 1}, Case{1056, 1056, 1000},
                        Case{5000, 300, 244}, Case{100, 300, 44}, Case{0, 300, 0}}) {
    probe->restored.clear();
    std::vector<std::uint8_t> record = makeChunkRecord(kOwn, bytes(c.held - 56));
    SessionChunkRecord frame(record.data(), record.size());
    frame.setSizeWord(c.sizeWord);
    EXPECT_EQ(hosted->setChunkRecord(kOwn, record), kRtasNoError) << c.sizeWord;
    if (c.passed == 0) {
      EXPECT_TRUE(probe->restored.empty()) << c.sizeWord;
    } else {
      ASSERT_EQ(probe->restored.size(), 1u) << c.sizeWord;
      std::vector<std::uint8_t> expected = bytes(c.held - 56);
      expected.resize(c.passed);
      EXPECT_EQ(probe->restored[0], expected) << c.sizeWord;
    }
  }
}

TEST_F(SessionChunk, OtherChunksNeverReachThePlugIn) {
  probe->state = bytes(10);
  const FourCharCode other = fourCharCode("Othr");
  long size = 0;
  EXPECT_EQ(hosted->process()->getChunkSize(other, &size), kRtasErrorUnknownChunk);
  EXPECT_EQ(hosted->setChunkRecord(other, makeChunkRecord(other, bytes(10))), kRtasErrorUnknownChunk);
  EXPECT_TRUE(probe->restored.empty());
  EXPECT_FALSE(hosted->saveChunk(other));
}

TEST_F(SessionChunk, ARefusedStateIsReportedAndARestoredOneMovesTheControls) {
  probe->setChunkAnswer = 0;
  EXPECT_EQ(hosted->setChunkRecord(kOwn, makeChunkRecord(kOwn, bytes(20))), kRtasErrorPlugInFault);
  EXPECT_FALSE(hosted->restoreChunk(kOwn, makeChunkRecord(kOwn, bytes(20))).empty());

  probe->setChunkAnswer = 1;
  // The probe's restore changes nothing itself; the parameter moved meanwhile
  // shows that the controls are brought back to the plug-in's values.
  probe->HvUniClient::setParameter(10, 0.75f);
  host->clearControlLog();
  EXPECT_EQ(hosted->restoreChunk(kOwn, makeChunkRecord(kOwn, bytes(20))), "");
  EXPECT_EQ(hosted->controlValue(12), pluginToControlValue(wrapperOf(hosted)->parameterValue(10)));
  EXPECT_EQ(hosted->controlLog().size(), 46u) << "each parameter control, through the library's own handling";
  EXPECT_TRUE(probe->parameterCalls.empty());
}

}  // namespace
}  // namespace adapter_tests
