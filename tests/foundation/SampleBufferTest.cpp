#include "foundation/SampleBuffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <vector>

#include "foundation/RegisteredBufferList.h"

namespace {

std::vector<float> contents(const SampleBuffer& buffer) {
  return std::vector<float>(buffer.data, buffer.data + buffer.size);
}

void fill(SampleBuffer& buffer, std::initializer_list<float> values) {
  int i = 0;
  for (float v : values) buffer.data[i++] = v;
}

// Every buffer kind behaves alike; the flags only change where memory comes from.
struct BufferKind {
  bool tracked;
  bool aligned;
};

void PrintTo(const BufferKind& kind, std::ostream* out) {
  *out << (kind.tracked ? "tracked" : "untracked") << (kind.aligned ? " aligned" : " unaligned");
}

class SampleBufferKinds : public ::testing::TestWithParam<BufferKind> {
 protected:
  RegisteredBufferList owner;
};

TEST_P(SampleBufferKinds, ConstructionGivesZeroedSamples) {
  SampleBuffer buffer(5, &owner, GetParam().tracked, GetParam().aligned);
  EXPECT_EQ(buffer.capacity, 5);
  EXPECT_EQ(buffer.size, 5);
  EXPECT_EQ(contents(buffer), std::vector<float>(5, 0.0f));
  if (GetParam().aligned) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data) % 16, 0u);
  }
}

TEST_P(SampleBufferKinds, ResizeKeepsSamplesWhenShrinkingAndZeroesWhenGrowing) {
  SampleBuffer buffer(4, &owner, GetParam().tracked, GetParam().aligned);
  fill(buffer, {1, 2, 3, 4});
  buffer.resize(2);
  EXPECT_EQ(buffer.capacity, 4);
  EXPECT_EQ(contents(buffer), (std::vector<float>{1, 2}));
  buffer.resize(4);  // within the capacity: the old samples are still there
  EXPECT_EQ(contents(buffer), (std::vector<float>{1, 2, 3, 4}));
  buffer.resize(6);
  EXPECT_EQ(buffer.capacity, 6);
  EXPECT_EQ(contents(buffer), std::vector<float>(6, 0.0f));
}

TEST_P(SampleBufferKinds, ResizeFloatBufferKeepsTheContents) {
  SampleBuffer buffer(4, &owner, GetParam().tracked, GetParam().aligned);
  fill(buffer, {1, 2, 3, 4});
  buffer.resizeFloatBuffer(6);
  EXPECT_EQ(buffer.capacity, 6);
  EXPECT_EQ(buffer.size, 6);
  EXPECT_EQ(contents(buffer), (std::vector<float>{1, 2, 3, 4, 0, 0}));
  buffer.resizeFloatBuffer(2);
  EXPECT_EQ(buffer.capacity, 6);
  EXPECT_EQ(buffer.size, 2);
  EXPECT_EQ(contents(buffer), (std::vector<float>{1, 2}));
}

TEST_P(SampleBufferKinds, ClearZeroesTheWholeCapacity) {
  SampleBuffer buffer(4, &owner, GetParam().tracked, GetParam().aligned);
  fill(buffer, {1, 2, 3, 4});
  buffer.resize(1);
  buffer.clear();
  buffer.resize(4);
  EXPECT_EQ(contents(buffer), std::vector<float>(4, 0.0f));
}

TEST_P(SampleBufferKinds, ReleaseEmptiesTheBuffer) {
  SampleBuffer buffer(4, &owner, GetParam().tracked, GetParam().aligned);
  buffer.release();
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.capacity, 0);
  EXPECT_EQ(buffer.size, 0);
  EXPECT_EQ(owner.size(), 0u);
  buffer.release();  // twice is harmless
  buffer.allocate(3);
  EXPECT_EQ(contents(buffer), std::vector<float>(3, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SampleBufferKinds,
                         ::testing::Values(BufferKind{false, false}, BufferKind{false, true},
                                           BufferKind{true, false}, BufferKind{true, true}));

TEST(SampleBuffer, TrackedBlocksEnterAndLeaveTheRegisteredList) {
  RegisteredBufferList owner;
  {
    SampleBuffer buffer(4, &owner, true, true);
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(owner.entries()[0].start, buffer.data);
    EXPECT_EQ(owner.entries()[0].bytes, 16u);

    buffer.allocate(10);  // the old block leaves, the new one enters
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(owner.entries()[0].start, buffer.data);
    EXPECT_EQ(owner.entries()[0].bytes, 40u);

    buffer.resizeFloatBuffer(12);
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(owner.entries()[0].start, buffer.data);
    EXPECT_EQ(owner.entries()[0].bytes, 48u);

    buffer.resize(5);  // within the capacity: the registration stays as it is
    EXPECT_EQ(owner.entries()[0].bytes, 48u);

    SampleBuffer second(2, &owner, true, false);
    EXPECT_EQ(owner.size(), 2u);
    buffer.release();
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(owner.entries()[0].start, second.data);
  }
  EXPECT_EQ(owner.size(), 0u);  // destruction unregisters
}

TEST(SampleBuffer, UntrackedOrOwnerlessBlocksStayOutOfTheList) {
  RegisteredBufferList owner;
  SampleBuffer untracked(4, &owner, false, true);
  SampleBuffer ownerless(4, nullptr, true, true);
  EXPECT_EQ(owner.size(), 0u);
}

TEST(SampleBuffer, ZeroingTheRegisteredListSilencesTrackedBuffers) {
  RegisteredBufferList owner;
  SampleBuffer buffer(3, &owner, true, true);
  fill(buffer, {7, 8, 9});
  EXPECT_EQ(owner.zeroAll(), 12u);
  EXPECT_EQ(contents(buffer), std::vector<float>(3, 0.0f));
}

TEST(SampleBuffer, InitMovesTheBlockToTheNewOwner) {
  RegisteredBufferList first;
  RegisteredBufferList second;
  SampleBuffer buffer(4, &first, true, false);
  buffer.init(6, true, true, &second);
  EXPECT_EQ(first.size(), 0u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(buffer.aligned());
  EXPECT_EQ(buffer.capacity, 6);
}

TEST(SampleBuffer, NegativeAndZeroSizesLeaveNoBlock) {
  RegisteredBufferList owner;
  SampleBuffer buffer(-3, &owner, true, true);
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.capacity, 0);
  EXPECT_EQ(owner.size(), 0u);
  buffer.resize(-1);
  EXPECT_EQ(buffer.size, 0);
  buffer.resizeFloatBuffer(2);  // grows from nothing
  EXPECT_EQ(contents(buffer), std::vector<float>(2, 0.0f));
  EXPECT_EQ(owner.size(), 1u);
}

TEST(SampleBuffer, SetListValuesWritesEightRawWords) {
  SampleBuffer buffer(10, nullptr, false, true);
  const std::array<int32_t, 8> words{1, -2, 3, 0x7FC00001, 5, 6, 7, 8};
  buffer.setListValues(2, words);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(std::bit_cast<int32_t>(buffer.data[2 + i]), words[i]) << i;
  EXPECT_EQ(buffer.data[0], 0.0f);
  EXPECT_EQ(buffer.data[1], 0.0f);
}

TEST(SampleBuffer, SetListValuesBeyondTheCapacityWritesNothing) {
  SampleBuffer buffer(10, nullptr, false, false);
  const std::array<int32_t, 8> words{1, 1, 1, 1, 1, 1, 1, 1};
  for (int index : {3, -1, 100, 2147483647}) buffer.setListValues(index, words);
  EXPECT_EQ(contents(buffer), std::vector<float>(10, 0.0f));
  SampleBuffer empty;
  empty.setListValues(0, words);  // no block at all
  EXPECT_EQ(empty.data, nullptr);
}

}  // namespace
