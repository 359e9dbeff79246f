#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/platform/rtas/ModuleFixture.h"

namespace fake {
namespace {

using Chunks = ModuleFixture;

TEST(SessionChunkRecord, HeaderIsTheSizeWordTheChunkIdThenZeros) {
  std::vector<std::uint8_t> bytes(60, 0xCC);
  SessionChunkRecord record(bytes.data(), bytes.size());
  record.writeHeader(fourCharCode("HVPK"), 0x01020304);
  EXPECT_EQ(bytes[0], 0x04) << "the size word is little-endian";
  EXPECT_EQ(bytes[3], 0x01);
  EXPECT_EQ(record.sizeWord(), 0x01020304u);
  EXPECT_EQ(bytes[4], 'H');
  EXPECT_EQ(bytes[5], 'V');
  EXPECT_EQ(bytes[6], 'P');
  EXPECT_EQ(bytes[7], 'K');
  EXPECT_EQ(record.chunkId(), fourCharCode("HVPK"));
  for (std::size_t i = 8; i < 56; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[56], 0xCC) << "the data is not touched";
  EXPECT_EQ(record.capacity(), 60u);
  EXPECT_EQ(record.dataCapacity(), 4u);
  EXPECT_EQ(record.data(), bytes.data() + 56);

  SessionChunkRecord small(bytes.data(), 20);
  EXPECT_EQ(small.dataCapacity(), 0u) << "a record smaller than its header holds no data";
}

TEST_F(Chunks, TheDefaultsAnswerDeclaredChunksWithAnEmptyRecordAndRefuseOthers) {
  FakeProcess* process = makeProcess();
  ASSERT_EQ(process->declaredChunks().size(), 1u);
  EXPECT_EQ(process->declaredChunks()[0].id, kChunk);
  EXPECT_EQ(process->declaredChunks()[0].description, "Fake Data");
  EXPECT_EQ(process->declaredChunks()[0].options, -152);
  EXPECT_EQ(process->declareChunk(kChunk, "again", 0), kRtasErrorBadArgument);

  long size = 0;
  EXPECT_EQ(process->getChunkSize(kChunk, &size), kRtasNoError);
  EXPECT_EQ(size, 56) << "empty state: the fake leaves it to the default";
  std::vector<std::uint8_t> bytes(56, 0);
  SessionChunkRecord record(bytes.data(), bytes.size());
  record.writeHeader(kChunk, 0);
  EXPECT_EQ(process->getChunk(kChunk, &record), kRtasNoError);
  EXPECT_EQ(record.sizeWord(), 56u);
  EXPECT_EQ(process->setChunk(kChunk, &record), kRtasNoError);

  const FourCharCode other = fourCharCode("Othr");
  EXPECT_EQ(process->getChunkSize(other, &size), kRtasErrorUnknownChunk);
  EXPECT_EQ(process->getChunk(other, &record), kRtasErrorUnknownChunk);
  EXPECT_EQ(process->setChunk(other, &record), kRtasErrorUnknownChunk);
  SessionChunkRecord tiny(bytes.data(), 10);
  EXPECT_EQ(process->CProcess::getChunk(kChunk, &tiny), kRtasErrorChunkTooSmall);
}

TEST_F(Chunks, ARecordCarriesItsCapacitySoAProcessCanKeepWithinIt) {
  FakeProcess* saver = makeProcess();
  saver->state = {1, 2, 3, 4, 5};
  long size = 0;
  ASSERT_EQ(saver->getChunkSize(kChunk, &size), kRtasNoError);
  ASSERT_EQ(size, 61);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
  SessionChunkRecord record(bytes.data(), bytes.size());
  record.writeHeader(kChunk, 0);

  saver->state.push_back(6);  // grown between the size query and the save
  EXPECT_EQ(saver->getChunk(kChunk, &record), kRtasErrorChunkTooSmall);
  saver->state.pop_back();
  ASSERT_EQ(saver->getChunk(kChunk, &record), kRtasNoError);
  EXPECT_EQ(record.sizeWord(), 61u);

  FakeProcess* restorer = makeProcess(1);
  ASSERT_EQ(restorer->setChunk(kChunk, &record), kRtasNoError);
  EXPECT_EQ(restorer->state, saver->state);
}

}  // namespace
}  // namespace fake
