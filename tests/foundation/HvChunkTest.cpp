#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/HvChunk.h"
#include "foundation/LibraryGlobals.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

class HvChunkTest : public testing::Test {
 protected:
  void SetUp() override {
    const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
    initGuiLibrary(&info, 1, 1);
  }

  // An exactly sized heap copy, so that any read beyond it is caught by ASan.
  static void attachCopy(HvChunk& chunk, const std::vector<uint32_t>& words) {
    auto buffer = std::make_unique<uint32_t[]>(words.size());
    std::copy(words.begin(), words.end(), buffer.get());
    chunk.attachBuffer(std::move(buffer), static_cast<int32_t>(words.size()));
  }

  static std::vector<uint32_t> image(const HvChunk& chunk) {
    return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
  }

  static std::vector<uint32_t> header(uint32_t total, uint32_t magic = HvChunk::kMagic) {
    return {total, 4, floatToWord(120.0f), floatToWord(44100.0f), magic};
  }

  testing_support::ScriptedInteraction ui;
};

TEST_F(HvChunkTest, TwoPassesRecordTheCountedTotalInWordZero) {
  HvChunk chunk;
  chunk.tempo = 98.5f;
  chunk.sampleRate = 48000.0f;
  auto payload = [](HvChunk& c) {
    c.writeHeader();
    c.writeInt(-7);
    c.writeFloat(0.25f);
    c.writeString("lead");
  };
  payload(chunk);
  const int32_t counted = chunk.cursor();
  EXPECT_EQ(counted, 5 + 1 + 1 + 2);
  EXPECT_EQ(chunk.version, 4);
  EXPECT_EQ(chunk.words(), nullptr);

  chunk.allocate(counted);
  chunk.setCountOnly(false);
  payload(chunk);
  EXPECT_TRUE(chunk.isStoredAsCounted());
  EXPECT_EQ(chunk.cursor(), counted);
  EXPECT_EQ(image(chunk), (std::vector<uint32_t>{9, 4, floatToWord(98.5f), floatToWord(48000.0f), 26101977,
                                                 static_cast<uint32_t>(-7), floatToWord(0.25f), 4, 0x6461656C}));
}

TEST_F(HvChunkTest, EmptyPayloadIsTheHeaderWithDefaultTempoAndRate) {
  HvChunk chunk;
  ASSERT_TRUE(chunk.writeInTwoPasses([](HvChunk& c) { c.writeHeader(); }));
  EXPECT_EQ(chunk.cursor(), 5);
  EXPECT_EQ(image(chunk), header(5));
  EXPECT_EQ(wordToFloat(chunk.words()[2]), 120.0f);
  EXPECT_EQ(wordToFloat(chunk.words()[3]), 44100.0f);
}

TEST_F(HvChunkTest, AStoringPassThatMissesTheCountFails) {
  struct Case {
    int countedInts;
    int storedInts;
  };
  for (const Case c : {Case{3, 2}, Case{2, 3}}) {
    HvChunk chunk;
    int pass = 0;
    const bool ok = chunk.writeInTwoPasses([&](HvChunk& ch) {
      ch.writeHeader();
      const int ints = pass++ == 0 ? c.countedInts : c.storedInts;
      for (int i = 0; i < ints; ++i) ch.writeInt(i);
    });
    EXPECT_FALSE(ok) << c.countedInts << " counted, " << c.storedInts << " stored";
    EXPECT_EQ(chunk.words(), nullptr);
    EXPECT_EQ(chunk.cursor(), 0);
  }
}

TEST_F(HvChunkTest, TwoPassesCanBeRepeatedOnALongLivedChunk) {
  HvChunk chunk;
  ASSERT_TRUE(chunk.writeInTwoPasses([](HvChunk& c) {
    c.writeHeader();
    c.writeString("a longer first text");
  }));
  ASSERT_TRUE(chunk.writeInTwoPasses([](HvChunk& c) {
    c.writeHeader();
    c.writeInt(1);
  }));
  EXPECT_EQ(image(chunk), (std::vector<uint32_t>{6, 4, floatToWord(120.0f), floatToWord(44100.0f), 26101977, 1}));
}

TEST_F(HvChunkTest, StringsTakeALengthWordAndZeroPaddedWords) {
  struct Case {
    const char* text;
    int32_t words;
  };
  for (const Case c : {Case{"", 1}, Case{"a", 2}, Case{"abcd", 2}, Case{"abcde", 3}}) {
    HvChunk chunk;
    chunk.writeString(c.text);
    EXPECT_EQ(chunk.cursor(), c.words) << '"' << c.text << '"';
    chunk.allocate(c.words);
    chunk.setCountOnly(false);
    chunk.setCursor(0);
    chunk.writeString(c.text);
    ASSERT_TRUE(chunk.isStoredAsCounted());
    const size_t length = std::strlen(c.text);
    EXPECT_EQ(chunk.words()[0], length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.words() + 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), c.text);
    for (size_t i = length; i < static_cast<size_t>(c.words - 1) * 4; ++i) EXPECT_EQ(bytes[i], 0) << i;

    chunk.setCursor(0);
    const std::optional<std::string> back = chunk.readString();
    EXPECT_EQ(chunk.cursor(), c.words);
    if (length == 0) {
      EXPECT_FALSE(back.has_value());
    } else {
      EXPECT_EQ(back, c.text);
    }
  }
}

TEST_F(HvChunkTest, StringPaddingIsWrittenOverOldBytes) {
  HvChunk chunk;
  chunk.allocate(3);
  chunk.setCountOnly(false);
  chunk.writeString("abcdefg");
  chunk.setCursor(0);
  chunk.writeString("x");
  EXPECT_EQ(chunk.words()[1], static_cast<uint32_t>('x'));
}

TEST_F(HvChunkTest, NullStringIsTheSingleWordZero) {
  HvChunk chunk;
  chunk.allocate(2);
  chunk.setCountOnly(false);
  chunk.writeInt(99);
  chunk.setCursor(0);
  chunk.writeString(nullptr);
  EXPECT_EQ(chunk.cursor(), 1);
  EXPECT_EQ(chunk.words()[0], 0u);
  chunk.setCursor(0);
  EXPECT_FALSE(chunk.readString().has_value());
  EXPECT_FALSE(chunk.hasOverrun());
}

TEST_F(HvChunkTest, SixByteBlockMovesOneWordAndTouchesNothingBeyond) {
  const unsigned char block[6] = {1, 2, 3, 4, 5, 6};
  HvChunk chunk;
  EXPECT_EQ(chunk.writeBytes(block, 6), 1);
  EXPECT_EQ(chunk.cursor(), 1);

  // Exactly one word: copying six bytes would write past the buffer.
  chunk.allocate(1);
  chunk.setCountOnly(false);
  chunk.setCursor(0);
  EXPECT_EQ(chunk.writeBytes(block, 6), 1);
  EXPECT_TRUE(chunk.isStoredAsCounted());
  EXPECT_EQ(chunk.words()[0], 0x04030201u);

  unsigned char back[6] = {9, 9, 9, 9, 9, 9};
  chunk.setCursor(0);
  EXPECT_EQ(chunk.readBytes(back, 6), 1);
  EXPECT_EQ(chunk.cursor(), 1);
  EXPECT_FALSE(chunk.hasOverrun());
  EXPECT_EQ(std::vector<unsigned char>(back, back + 6), (std::vector<unsigned char>{1, 2, 3, 4, 9, 9}));
}

TEST_F(HvChunkTest, IsNewerVersionComparesWithTheRunningVersion) {
  for (const auto& [written, newer] : {std::pair{3, false}, std::pair{4, false}, std::pair{5, true}}) {
    HvChunk chunk;
    std::vector<uint32_t> words = header(5);
    words[1] = static_cast<uint32_t>(written);
    attachCopy(chunk, words);
    ASSERT_TRUE(chunk.readHeader(true));
    EXPECT_EQ(chunk.isNewerVersion(), newer) << written;
  }
}

TEST_F(HvChunkTest, ReadHeaderFillsTheFieldsAndLeavesTheCursorAtFive) {
  HvChunk chunk;
  std::vector<uint32_t> words = header(6);
  words[2] = floatToWord(133.0f);
  words[3] = floatToWord(96000.0f);
  words.push_back(42);
  attachCopy(chunk, words);
  EXPECT_TRUE(chunk.isLoaded());
  ASSERT_TRUE(chunk.readHeader(false));
  EXPECT_EQ(chunk.cursor(), 5);
  EXPECT_EQ(chunk.size, 6);
  EXPECT_EQ(chunk.version, 4);
  EXPECT_EQ(chunk.tempo, 133.0f);
  EXPECT_EQ(chunk.sampleRate, 96000.0f);
  EXPECT_EQ(chunk.magic, HvChunk::kMagic);
  EXPECT_EQ(chunk.readInt(), 42);
  EXPECT_FALSE(chunk.hasOverrun());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(HvChunkTest, AnotherMagicIsRefusedWithAMessageUnlessSilent) {
  for (const bool silent : {false, true}) {
    testing_support::ScriptedInteraction boxes;
    HvChunk chunk;
    attachCopy(chunk, header(5, 26101978));
    EXPECT_FALSE(chunk.readHeader(silent));
    EXPECT_EQ(chunk.magic, 26101978);
    EXPECT_EQ(chunk.cursor(), 5);
    if (silent) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, "\t This is no valid Pelkor format!");
      EXPECT_EQ(boxes.boxes[0].title, "Pelkor");
    }
  }
}

TEST_F(HvChunkTest, HeaderLengthIsTakenOnlyWithinTheWordsAttached) {
  struct Case {
    int32_t word0;
    bool inRange;
  };
  for (const Case c : {Case{5, true}, Case{7, true}, Case{4, false}, Case{0, false}, Case{-1, false},
                       Case{8, false}, Case{INT_MAX, false}}) {
    HvChunk chunk;
    std::vector<uint32_t> words = header(static_cast<uint32_t>(c.word0));
    words.push_back(1);
    words.push_back(2);
    attachCopy(chunk, words);
    EXPECT_TRUE(chunk.readHeader(true)) << c.word0;
    EXPECT_EQ(chunk.size, c.inRange ? c.word0 : 7) << c.word0;
    EXPECT_EQ(chunk.hasOverrun(), !c.inRange) << c.word0;
  }
}

TEST_F(HvChunkTest, TruncatedHeaderReadsWithinTheBuffer) {
  for (size_t available = 0; available < 5; ++available) {
    HvChunk chunk;
    std::vector<uint32_t> words = header(5);
    words.resize(available);
    if (available == 0) {
      chunk.attachExternal(nullptr, 0);
    } else {
      attachCopy(chunk, words);
    }
    EXPECT_FALSE(chunk.readHeader(true)) << available;
    EXPECT_TRUE(chunk.hasOverrun());
    EXPECT_EQ(chunk.cursor(), static_cast<int32_t>(available));
    EXPECT_EQ(chunk.size, static_cast<int32_t>(available));
  }
}

TEST_F(HvChunkTest, ReadsPastTheEndYieldZeroAndStayAtTheEnd) {
  HvChunk chunk;
  attachCopy(chunk, {7, floatToWord(2.5f)});
  EXPECT_EQ(chunk.readInt(), 7);
  EXPECT_EQ(chunk.readFloat(), 2.5f);
  EXPECT_FALSE(chunk.hasOverrun());
  EXPECT_EQ(chunk.readInt(), 0);
  EXPECT_EQ(chunk.readFloat(), 0.0f);
  int32_t four[4] = {5, 5, 5, 5};
  chunk.readWords4(four);
  EXPECT_EQ(std::vector<int32_t>(four, four + 4), (std::vector<int32_t>{0, 0, 0, 0}));
  unsigned char bytes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(chunk.readBytes(bytes, 8), 2);
  EXPECT_EQ(bytes[0] + bytes[7], 0);
  EXPECT_EQ(chunk.cursor(), 2);
  EXPECT_TRUE(chunk.hasOverrun());

  chunk.setCursor(0);
  EXPECT_EQ(chunk.readInt(), 7);
  EXPECT_TRUE(chunk.hasOverrun()) << "the flag stays until a new buffer";
  chunk.skipWords(5);
  EXPECT_EQ(chunk.cursor(), 2);
  attachCopy(chunk, {1});
  EXPECT_FALSE(chunk.hasOverrun());
}

// The bulk forms give the words, cursor and overrun flag the word-by-word
// forms give, also when a read runs past the end.
TEST_F(HvChunkTest, FloatRowsReadAndWriteAsTheirWordsOneByOne) {
  const std::vector<float> row = {1.5f, -0.0f, INFINITY, 3.25e-39f};
  HvChunk bulk;
  HvChunk single;
  ASSERT_TRUE(bulk.writeInTwoPasses([&](HvChunk& c) {
    c.writeHeader();
    c.writeFloats(row.data(), 4);
    c.writeFloats(nullptr, 2);
    c.writeFloats(row.data(), 0);
  }));
  ASSERT_TRUE(single.writeInTwoPasses([&](HvChunk& c) {
    c.writeHeader();
    for (float v : row) c.writeFloat(v);
    c.writeFloat(0.0f);
    c.writeFloat(0.0f);
  }));
  EXPECT_EQ(image(bulk), image(single));

  for (const int32_t asked : {0, 3, 6, 9}) {
    HvChunk a;
    HvChunk b;
    const std::vector<uint32_t> words = image(single);
    attachCopy(a, words);
    attachCopy(b, words);
    a.setCursor(5);
    b.setCursor(5);
    std::vector<float> many(static_cast<size_t>(asked), 7.0f);
    a.readFloats(many.data(), asked);
    std::vector<float> oneByOne;
    for (int32_t i = 0; i < asked; ++i) oneByOne.push_back(b.readFloat());
    for (int32_t i = 0; i < asked; ++i) {
      EXPECT_EQ(std::memcmp(&many[static_cast<size_t>(i)], &oneByOne[static_cast<size_t>(i)], 4), 0) << asked << " " << i;
    }
    EXPECT_EQ(a.cursor(), b.cursor()) << asked;
    EXPECT_EQ(a.hasOverrun(), b.hasOverrun()) << asked;
  }
}

TEST_F(HvChunkTest, PatchIntFillsInAWordAlreadyWrittenAndNothingElse) {
  HvChunk chunk;
  ASSERT_TRUE(chunk.writeInTwoPasses([](HvChunk& c) {
    c.writeHeader();
    const int32_t at = c.cursor();
    c.writeInt(0);
    c.writeInt(5);
    c.writeInt(6);
    c.patchInt(at, c.cursor() - at - 1);
    c.patchInt(c.cursor(), 99);  // not written yet
    c.patchInt(-1, 99);
  }));
  const std::vector<uint32_t> words = image(chunk);
  EXPECT_EQ(std::vector<uint32_t>(words.begin() + 5, words.end()), (std::vector<uint32_t>{2, 5, 6}));
}

TEST_F(HvChunkTest, StringLengthBeyondTheBytesLeftIsRefused) {
  struct Case {
    int32_t length;
    bool accepted;
  };
  // Two words follow the length word: eight bytes.
  for (const Case c : {Case{8, true}, Case{7, true}, Case{9, false}, Case{-1, false}, Case{INT_MAX, false},
                       Case{INT_MIN, false}}) {
    HvChunk chunk;
    attachCopy(chunk, {static_cast<uint32_t>(c.length), 0x64636261, 0x68676665});
    const std::optional<std::string> text = chunk.readString();
    EXPECT_EQ(text.has_value(), c.accepted) << c.length;
    EXPECT_EQ(chunk.hasOverrun(), !c.accepted) << c.length;
    EXPECT_EQ(chunk.cursor(), 3) << c.length;
    if (c.accepted) {
      EXPECT_EQ(*text, std::string("abcdefgh").substr(0, static_cast<size_t>(c.length)));
    }
  }
}

TEST_F(HvChunkTest, WritesPastTheAllocationStoreNothing) {
  HvChunk chunk;
  chunk.allocate(3);
  chunk.setCountOnly(false);
  chunk.writeInt(1);
  chunk.writeString("abcdefgh");  // needs three words, two are left
  EXPECT_TRUE(chunk.hasOverrun());
  EXPECT_EQ(chunk.cursor(), 3);
  EXPECT_EQ(chunk.words()[1], 0u);
  EXPECT_EQ(chunk.words()[2], 0u);
  chunk.writeInt(2);
  chunk.writeFloat(1.0f);
  EXPECT_EQ(chunk.writeBytes("abcd", 4), 1);
  EXPECT_EQ(chunk.cursor(), 3);
  EXPECT_FALSE(chunk.isStoredAsCounted());

  HvChunk unallocated;
  unallocated.setCountOnly(false);
  unallocated.writeInt(1);
  EXPECT_TRUE(unallocated.hasOverrun());
  EXPECT_EQ(unallocated.cursor(), 0);
}

TEST_F(HvChunkTest, OutsideBytesAreReadInPlaceAndNeverWritten) {
  // Unaligned on purpose: a host's chunk need not start on a word boundary.
  alignas(4) unsigned char host[13] = {};
  const uint32_t words[3] = {11, 22, floatToWord(-3.0f)};
  std::memcpy(host + 1, words, sizeof words);
  {
    HvChunk chunk;
    chunk.attachExternal(host + 1, 3);
    EXPECT_TRUE(chunk.isLoaded());
    EXPECT_EQ(chunk.wordCount(), 3);
    EXPECT_EQ(chunk.readInt(), 11);
    EXPECT_EQ(chunk.readInt(), 22);
    EXPECT_EQ(chunk.readFloat(), -3.0f);
    chunk.setCountOnly(false);
    chunk.setCursor(0);
    chunk.writeInt(5);
    EXPECT_TRUE(chunk.hasOverrun());
  }  // the chunk must not free the host's bytes
  uint32_t first = 0;
  std::memcpy(&first, host + 1, 4);
  EXPECT_EQ(first, 11u);
}

TEST_F(HvChunkTest, IntegerReadersShareOneCursor) {
  HvChunk chunk;
  attachCopy(chunk, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  int32_t value = 0;
  EXPECT_EQ(chunk.readIntRef(&value), &value);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(chunk.readIntOut(&value), 2);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(chunk.readIntOut(nullptr), 3);
  chunk.stepBack();
  EXPECT_EQ(chunk.readInt(), 3);
  int32_t four[4] = {};
  chunk.readWords4(four);
  EXPECT_EQ(std::vector<int32_t>(four, four + 4), (std::vector<int32_t>{4, 5, 6, 7}));
  chunk.readWords4Cleared(four);
  EXPECT_EQ(std::vector<int32_t>(four, four + 4), (std::vector<int32_t>{8, 9, 10, 0}));
  EXPECT_TRUE(chunk.hasOverrun());

  unsigned char raw[4] = {7, 7, 7, 7};
  chunk.setCursor(1);
  chunk.readRaw(raw, 4);
  EXPECT_EQ(chunk.cursor(), 1);
  EXPECT_EQ(raw[0], 7);

  chunk.setCursor(0);
  chunk.stepBack();
  EXPECT_EQ(chunk.cursor(), 0);
  chunk.setCursor(-3);
  EXPECT_EQ(chunk.cursor(), 0);
}

TEST_F(HvChunkTest, FloatsCrossAsTheirBits) {
  HvChunk chunk;
  chunk.allocate(3);
  chunk.setCountOnly(false);
  chunk.writeFloat(1.5f);
  chunk.writeFloat(-0.0f);
  chunk.writeFloat(wordToFloat(0x7FC00001));  // a NaN with payload
  EXPECT_EQ(image(chunk), (std::vector<uint32_t>{0x3FC00000, 0x80000000, 0x7FC00001}));
  chunk.setCursor(1);
  EXPECT_TRUE(std::signbit(chunk.readFloat()));
  EXPECT_EQ(floatToWord(chunk.readFloat()), 0x7FC00001u);
}

TEST_F(HvChunkTest, ResetForCountingForgetsTheLoadedImage) {
  HvChunk chunk;
  attachCopy(chunk, header(5));
  chunk.readHeader(true);
  chunk.readInt();
  chunk.resetForCounting();
  EXPECT_FALSE(chunk.isLoaded());
  EXPECT_TRUE(chunk.isCountOnly());
  EXPECT_EQ(chunk.cursor(), 0);
  EXPECT_FALSE(chunk.hasOverrun());
}

TEST_F(HvChunkTest, SwapContentExchangesImageAndHeader) {
  HvChunk loaded;
  attachCopy(loaded, header(5));
  ASSERT_TRUE(loaded.readHeader(true));
  HvChunk target;
  target.tempo = 90.0f;
  target.swapContent(loaded);
  EXPECT_TRUE(target.isLoaded());
  EXPECT_EQ(target.size, 5);
  EXPECT_EQ(target.cursor(), 5);
  EXPECT_EQ(target.tempo, 120.0f);
  EXPECT_EQ(target.words()[4], static_cast<uint32_t>(HvChunk::kMagic));
  EXPECT_EQ(loaded.words(), nullptr);
  EXPECT_EQ(loaded.tempo, 90.0f);
}

}  // namespace
