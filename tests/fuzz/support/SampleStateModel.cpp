#include "tests/fuzz/support/SampleStateModel.h"

#include <unistd.h>

#include <filesystem>

#include "foundation/HvChunk.h"
#include "foundation/RegistryShortcuts.h"
#include "plugin/model/ControlDescriptor.h"
#include "plugin/state/SampleSearch.h"
#include "plugin/state/SettingNames.h"

namespace fuzz_support {

namespace {

/** A WAV file of `frames` frames of 16-bit PCM, `channels` channels, 44.1 kHz. */
Bytes wavFile(int frames, int channels) {
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  const auto le32 = [](Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto le16 = [](Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  Bytes out = {'R', 'I', 'F', 'F'};
  le32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le32(out, 16);
  le16(out, 1);
  le16(out, static_cast<uint16_t>(channels));
  le32(out, 44100);
  le32(out, 44100u * 2u * static_cast<uint32_t>(channels));
  le16(out, static_cast<uint16_t>(2 * channels));
  le16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  le32(out, dataBytes);
  for (int i = 0; i < frames * channels; ++i) le16(out, static_cast<uint16_t>(i * 977));
  return out;
}

/** An AIFF file of `frames` frames of 16-bit PCM mono at 44.1 kHz. */
Bytes aiffFile(int frames) {
  const auto be32 = [](Bytes& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(frames * 2);
  Bytes out = {'F', 'O', 'R', 'M'};
  be32(out, 4 + 26 + 16 + dataBytes);
  out.insert(out.end(), {'A', 'I', 'F', 'F', 'C', 'O', 'M', 'M'});
  be32(out, 18);
  out.insert(out.end(), {0, 1});
  be32(out, static_cast<uint32_t>(frames));
  out.insert(out.end(), {0, 16, 0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0});  // 44,100 as an 80-bit float
  out.insert(out.end(), {'S', 'S', 'N', 'D'});
  be32(out, 8 + dataBytes);
  be32(out, 0);
  be32(out, 0);
  for (int i = 0; i < frames; ++i) {
    out.push_back(static_cast<uint8_t>(i * 3));
    out.push_back(static_cast<uint8_t>(i * 7));
  }
  return out;
}

}  // namespace

void SampleStateModel::prepareFiles() {
  const std::filesystem::path root = std::filesystem::path(scratchFile("content"));
  const std::filesystem::path factory = root / "Samples" / "Factory";
  std::filesystem::create_directories(factory);
  std::filesystem::create_directories(std::filesystem::path(scratchFile("own")));
  require(writeBytes((factory / kFactoryName).string(), wavFile(24, 1)) &&
              writeBytes((factory / kFactoryAiff).string(), aiffFile(20)) &&
              writeBytes(scratchFile(kOwnFile), wavFile(10, 2)),
          "the sample files are written");
  require(writeRegistryString(kContentPathSetting, (root.string() + "/").c_str()), "the content folder is named");
  require(::chdir(scratchFile("").c_str()) == 0, "the scratch folder becomes the working folder");
}

SampleStateModel::SampleStateModel() {
  for (int i = 0; i < 2; ++i) {
    descriptors_.push_back(std::make_unique<ControlDescriptor>(10 + i, i, 1, &values_[static_cast<std::size_t>(i)],
                                                               nullptr, "value", 1, 0.0f));
    descriptors_.push_back(std::make_unique<ControlDescriptor>(20 + i, 100 + i, 1, &frames_[static_cast<std::size_t>(i)],
                                                               &samples_[static_cast<std::size_t>(i)], "Sample", 1, 0.0f));
  }
  for (const auto& d : descriptors_) bank0_.push_back(d.get());
  resets_.push_back(descriptors_[0].get());
  descriptors_[0]->defaultValue = 0.5f;
}

SampleStateModel::~SampleStateModel() = default;

Bytes SampleStateModel::image() {
  HvChunk chunk;
  require(writeStateChunk(chunk, 0, *this), "the sample state is written");
  const auto* first = reinterpret_cast<const uint8_t*>(chunk.words());
  return Bytes(first, first + static_cast<std::size_t>(chunk.cursor()) * 4);
}

bool SampleStateModel::read(const Bytes& state, bool silent) {
  HvChunk chunk;
  chunk.attachExternal(state.data(), static_cast<int32_t>(state.size() / 4));
  return readStateChunk(chunk, 0, {.fullRestore = true, .silent = silent, .noWait = false, .findPresetFiles = false},
                        *this);
}

const std::vector<ControlDescriptor*>& SampleStateModel::stateList(int bank) const { return bank == 0 ? bank0_ : bank1_; }

void SampleStateModel::setParameter(int tag, float value) {
  if (tag >= 0 && tag < 2) values_[static_cast<std::size_t>(tag)].store(value);
}

int SampleStateModel::bindingCount(int list) const {
  return static_cast<int>(bindings_[static_cast<std::size_t>(list)].size());
}

void SampleStateModel::binding(int list, int i, int& tag, int& sub) const {
  const auto& entry = bindings_[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)];
  tag = entry.first;
  sub = entry.second;
}

void SampleStateModel::clearBindings(bool aftertouch) {
  if (aftertouch) {
    bindings_[kAftertouch].clear();
    return;
  }
  for (int c = 0; c < kAftertouch; ++c) bindings_[static_cast<std::size_t>(c)].clear();
}

void SampleStateModel::appendBinding(int list, int tag, int sub) {
  auto& entries = bindings_[static_cast<std::size_t>(list)];
  if (entries.size() < 64) entries.emplace_back(tag, sub);
}

float SampleStateModel::patternValue(int pattern, int position) const {
  return pattern_[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(position)];
}

void SampleStateModel::setPatternValue(int pattern, int position, float value) {
  pattern_[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(position)] = value;
}

void SampleStateModel::searchSample(HvSampleDataInterface& sample, bool silent) { search_->search(sample, silent); }

void SampleStateModel::beginStateRead(bool) { search_ = std::make_unique<SampleSearch>(nullptr); }

}  // namespace fuzz_support
