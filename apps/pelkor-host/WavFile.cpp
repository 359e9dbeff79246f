#include "apps/pelkor-host/WavFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace pelkor_host {

namespace {

int formatWord(const WavFormat& format, bool rf64) {
  return (rf64 ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | (format.pcm24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
}

// The first bytes of a file, where its header goes.
constexpr sf_count_t kHeaderRegion = 1 << 16;

// libsndfile writes a PEAK chunk into RF64 files whatever it is told, and
// its time stamp would make equal renders differ: it becomes a padding
// chunk of zeros, which every reader passes by. libsndfile writes the whole
// header at once from the start of the file, and nothing else there.
void padPeakChunk(std::vector<std::uint8_t>& bytes) {
  for (std::size_t at = 0; at + 8 <= bytes.size(); ++at) {
    if (std::memcmp(bytes.data() + at, "PEAK", 4) != 0) continue;
    const std::uint32_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | static_cast<std::uint32_t>(bytes[at + 7]) << 24;
    std::memcpy(bytes.data() + at, "PAD ", 4);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
              bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), at + 8 + size)), 0);
  }
}

// What libsndfile writes through: the file as libsndfile sees it, with a
// position and a length.
struct VirtualFile {
  virtual ~VirtualFile() = default;
  sf_count_t write(const void* bytes, sf_count_t count) {
    if (position != 0) return put(static_cast<const std::uint8_t*>(bytes), count);
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    std::vector<std::uint8_t> header(from, from + count);
    padPeakChunk(header);
    return put(header.data(), count);
  }
  virtual sf_count_t put(const std::uint8_t* bytes, sf_count_t count) = 0;
  sf_count_t seek(sf_count_t offset, int whence) {
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position : length;
    if (base + offset < 0) return -1;
    position = base + offset;
    return position;
  }
  sf_count_t position = 0;
  sf_count_t length = 0;
};

SF_VIRTUAL_IO virtualIo() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* file) { return static_cast<VirtualFile*>(file)->length; };
  io.seek = [](sf_count_t offset, int whence, void* file) { return static_cast<VirtualFile*>(file)->seek(offset, whence); };
  io.read = [](void*, sf_count_t, void*) -> sf_count_t { return 0; };  // a writer reads nothing back
  io.write = [](const void* bytes, sf_count_t count, void* file) { return static_cast<VirtualFile*>(file)->write(bytes, count); };
  io.tell = [](void* file) { return static_cast<VirtualFile*>(file)->position; };
  return io;
}

// Keeps the first bytes libsndfile writes and counts the rest: the header a
// file of a given length ends with.
struct HeaderProbe final : VirtualFile {
  sf_count_t put(const std::uint8_t* from, sf_count_t count) override {
    for (sf_count_t i = 0; i < count && position + i < kKept; ++i) {
      const auto at = static_cast<std::size_t>(position + i);
      if (kept.size() <= at) kept.resize(at + 1);
      kept[at] = from[i];
    }
    position += count;
    length = std::max(length, position);
    return count;
  }
  static constexpr sf_count_t kKept = kHeaderRegion;
  std::vector<std::uint8_t> kept;
};

}  // namespace

// A seekable file takes every write where libsndfile puts it; a stream
// gets the header made beforehand, then the data in order.
struct WavWriter::Sink final : VirtualFile {
  Sink(OutputFile& file, std::vector<std::uint8_t> header) : file_(file), header_(std::move(header)) {}

  sf_count_t put(const std::uint8_t* from, sf_count_t count) override {
    if (file_.seekable()) {
      if (::lseek(file_.descriptor(), position, SEEK_SET) < 0) return fail(errno);
      if (!file_.write(from, static_cast<std::size_t>(count))) return 0;
    } else {
      // The header was written first; what libsndfile writes there now is
      // the same header, made again at the close.
      const auto headerBytes = static_cast<sf_count_t>(header_.size());
      sf_count_t skip = std::clamp<sf_count_t>(headerBytes - position, 0, count);
      if (skip < count) {
        if (!sent_ && !file_.write(header_.data(), header_.size())) return 0;
        sent_ = true;
        if (position + skip != headerBytes + streamed_) {
          file_.fail(ESPIPE);
          return 0;
        }
        if (!file_.write(from + skip, static_cast<std::size_t>(count - skip))) return 0;
        streamed_ += count - skip;
      }
    }
    position += count;
    length = std::max(length, position);
    return count;
  }

  sf_count_t fail(int error) {
    file_.fail(error);
    return 0;
  }

  OutputFile& file_;
  std::vector<std::uint8_t> header_;
  bool sent_ = false;
  sf_count_t streamed_ = 0;
};

std::uint64_t wavDataBytes(const WavFormat& format) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(format.frames, 0)) *
         static_cast<std::uint64_t>(format.channels) * (format.pcm24 ? 3u : 4u);
}

namespace {

SNDFILE* openSound(VirtualFile& file, const WavFormat& format, bool rf64) {
  SF_INFO info{};
  info.samplerate = static_cast<int>(format.rate);
  info.channels = format.channels;
  info.format = formatWord(format, rf64);
  SF_VIRTUAL_IO io = virtualIo();
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (sound == nullptr) return nullptr;
  // The PEAK chunk would carry the time of the run (RF64 keeps it: see padPeakChunk).
  sf_command(sound, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  if (format.pcm24) sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return sound;
}

// The header libsndfile ends a file of `format.frames` frames with, from a
// run of silence through the probe.
std::vector<std::uint8_t> finalHeader(const WavFormat& format, bool rf64) {
  HeaderProbe probe;
  SNDFILE* sound = openSound(probe, format, rf64);
  if (sound == nullptr) return {};
  const sf_count_t headerBytes = probe.length;
  static const std::vector<float> kSilence(4096 * 8, 0.0f);
  const sf_count_t chunk = static_cast<sf_count_t>(kSilence.size()) / format.channels;
  for (std::int64_t left = format.frames; left > 0; left -= chunk) {
    sf_writef_float(sound, kSilence.data(), std::min<sf_count_t>(chunk, left));
  }
  sf_close(sound);
  std::vector<std::uint8_t> header = probe.kept;
  header.resize(static_cast<std::size_t>(headerBytes));
  return header;
}

}  // namespace

WavWriter::WavWriter(OutputFile& file, const WavFormat& format, std::uint64_t rf64From)
    : file_(file), format_(format), rf64_(wavDataBytes(format) >= rf64From) {
  std::vector<std::uint8_t> header;
  if (!file.seekable()) {
    header = finalHeader(format, rf64_);
    if (header.empty()) {
      failure_ = sf_strerror(nullptr);
      return;
    }
  }
  sink_ = std::make_unique<Sink>(file, std::move(header));
  sound_ = openSound(*sink_, format, rf64_);
  if (sound_ == nullptr) failure_ = file.failure().empty() ? sf_strerror(nullptr) : file.failure();
}

WavWriter::~WavWriter() {
  if (sound_ != nullptr) sf_close(sound_);
}

bool WavWriter::write(const float* interleaved, std::int64_t frames) {
  if (sound_ == nullptr) return false;
  if (format_.pcm24) {
    for (std::int64_t i = 0; i < frames * format_.channels; ++i) {
      if (std::fabs(interleaved[i]) > 1.0f) ++clipped_;
    }
  }
  if (sf_writef_float(sound_, interleaved, frames) != frames) {
    failure_ = file_.failure().empty() ? sf_strerror(sound_) : file_.failure();
    return false;
  }
  written_ += frames;
  return true;
}

bool WavWriter::close() {
  if (sound_ == nullptr) return false;
  SNDFILE* sound = sound_;
  sound_ = nullptr;
  if (sf_close(sound) != 0 || !file_.failure().empty()) {
    if (failure_.empty()) failure_ = file_.failure().empty() ? "the WAV header cannot be written" : file_.failure();
    return false;
  }
  return failure_.empty();
}

WavWrite writeWavFile(const std::string& path, const std::vector<float>& samples, int channels, long rate, bool pcm24) {
  WavWrite result;
  std::unique_ptr<OutputFile> file = OutputFile::open(path, result.failure);
  if (file == nullptr) return result;
  const auto frames = static_cast<std::int64_t>(samples.size()) / std::max(channels, 1);
  WavWriter wav(*file, {channels, rate, pcm24, frames});
  const bool written = wav.failure().empty() && wav.write(samples.data(), frames) && wav.close();
  result.clipped = wav.clipped();
  if (!written) {
    result.failure = wav.failure();
  } else if (!file->finish() || !file->commit()) {
    result.failure = file->failure();
  }
  return result;
}

}  // namespace pelkor_host
