#include "tests/fuzz/support/SeedFiles.h"

#include <sndfile.h>

#include <cstdint>
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/HvChunk.h"
#include "host/AdapterIdentity.h"
#include "platform/rtas/SessionChunkRecord.h"
#include "tests/fuzz/support/HostedSession.h"
#include "tests/fuzz/support/SampleStateModel.h"

namespace fuzz_support {

namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

/** An audio file of `frames` frames of a ramp, written by libsndfile in `format`. */
Bytes audioFile(int format, int channels, int sampleRate, int frames) {
  const std::string path = scratchFile("seed-audio");
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  require(file != nullptr, "an audio seed is opened");
  std::vector<float> samples;
  for (int i = 0; i < frames * channels; ++i) samples.push_back(-0.9f + 1.8f * static_cast<float>(i) / (frames * channels));
  require(sf_writef_float(file, samples.data(), frames) == frames && sf_close(file) == 0, "an audio seed is written");
  return readBytes(path);
}

void putBigEndian(Bytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes midiFile(int format, uint16_t division, const std::vector<Bytes>& tracks) {
  Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
  putBigEndian(file, static_cast<uint32_t>(format), 2);
  putBigEndian(file, static_cast<uint32_t>(tracks.size()), 2);
  putBigEndian(file, division, 2);
  for (const Bytes& track : tracks) {
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
  }
  return file;
}

}  // namespace

void putSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(folder);
  require(writeBytes((folder / name).string(), bytes), "a seed is written");
}

void putSettingsSeeds(const std::filesystem::path& folder) {
  putSeed(folder, "values.settings",
          bytesOf("sz \"presetpath0\" \"/home/u/Pelkor/Global Presets/\"\n"
                  "dword \"ignorePrgChange\" 1\n"
                  "sz \"Escapes\" \"a\\\\b\\\"c\\nd\\re\\tf\\x01\\x7f\"\n"
                  "dword \"IGNOREPRGCHANGE\" 4294967295\n"));
  putSeed(folder, "notes-and-later-kinds.settings",
          bytesOf("# a note\n\nbinary \"later\" 0102\nsz \"a\" \"b\"\r\ndword \"n\" 07\nsz \"unterminated\" \"x"));
  putSeed(folder, "empty.settings", {});
}

void putAudioFileSeeds(const std::filesystem::path& folder) {
  putSeed(folder, "pcm16-mono.wav", audioFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 12));
  putSeed(folder, "pcm24-stereo.wav", audioFile(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, 6));
  putSeed(folder, "float-mono.wav", audioFile(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 8));
  putSeed(folder, "pcm8-mono.wav", audioFile(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, 10));
  putSeed(folder, "pcm16-stereo.aiff", audioFile(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 44100, 6));
  putSeed(folder, "float-mono.aifc", audioFile(SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 1, 96000, 5));
}

void putMidiFileSeeds(const std::filesystem::path& folder) {
  // Tempo 120, a note with running status for its release, a controller, a bend, end of track.
  const Bytes notes = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C, 0x64, 0x60, 0x3C, 0x00,
                       0x00, 0xB0, 0x07, 0x50, 0x10, 0xE0, 0x00, 0x40, 0x00, 0xC2, 0x05, 0x83, 0x60, 0xFF, 0x2F, 0x00};
  putSeed(folder, "format0.mid", midiFile(0, 480, {notes}));
  // A tempo track and a track with a system-exclusive event, a text and channel pressure.
  const Bytes tempo = {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x81, 0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,
                       0x00, 0xFF, 0x2F, 0x00};
  const Bytes events = {0x00, 0xF0, 0x03, 0x43, 0x12, 0xF7, 0x00, 0xFF, 0x01, 0x02, 'h', 'i', 0x40, 0x91, 0x40, 0x7F,
                        0x40, 0xD1, 0x30, 0x20, 0x81, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  putSeed(folder, "format1.mid", midiFile(1, 96, {tempo, events}));
  // 25 frames per second, 40 ticks per frame.
  putSeed(folder, "smpte.mid", midiFile(0, static_cast<uint16_t>(0xE728), {notes}));
}

void putMidiInputSeeds(const std::filesystem::path& folder) {
  // Seven bytes a packet: kind and offset, byte count + 1, four bytes, flags.
  const auto packet = [](uint8_t offset, uint8_t count, uint8_t s, uint8_t d1, uint8_t d2) {
    return Bytes{offset, static_cast<uint8_t>(count + 1), s, d1, d2, 0, 1};
  };
  const auto join = [](std::initializer_list<Bytes> packets) {
    Bytes all;
    for (const Bytes& p : packets) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // Key 40 starts the default pattern; 72 transposes; then the releases.
  putSeed(folder, "keys", join({packet(8, 4, 0x90, 40, 100), packet(12, 4, 0x90, 72, 90), packet(30, 4, 0x80, 40, 0),
                                packet(31, 4, 0x90, 72, 0)}));
  putSeed(folder, "controllers", join({packet(8, 4, 0xB0, 7, 100), packet(9, 4, 0xB0, 64, 127),
                                       packet(10, 4, 0xE0, 0, 64), packet(11, 4, 0xD0, 30, 0),
                                       packet(12, 4, 0xC0, 3, 0), packet(13, 4, 0xB3, 1, 20)}));
  // Running status (data bytes alone), a realtime byte, a system-exclusive start, odd counts, a reset delivery.
  putSeed(folder, "odd-bytes", join({packet(8, 4, 0x90, 41, 80), packet(9, 3, 45, 80, 0), packet(10, 1, 0xF8, 0, 0),
                                     packet(11, 4, 0xF0, 0x7E, 0x09), packet(12, 4, 0x90, 0x80, 0xFF),
                                     packet(13, 0, 0x90, 50, 50), packet(14, 7, 0xA0, 50, 50),
                                     Bytes{0xC1, 3, 0x90, 60, 60, 0, 5}}));
}

/** Makes `sample` name `path`, a file that is not there, with `frames` frames (as a record read of it does). */
void holdMissing(HvSampleData& sample, const std::string& path, int32_t frames) {
  HvChunk record;
  require(record.writeInTwoPasses([&](HvChunk& c) {
            c.writeHeader();
            c.writeString(path.c_str());
            c.writeInt(frames);
          }),
          "a sample record is written");
  HvChunk view;
  view.attachExternal(record.words() + HvChunk::headerWords(), record.cursor() - HvChunk::headerWords());
  require(sample.readChunk(&view, false) == 0, "a record of a missing file is held");
}

void putSampleStateSeeds(const std::filesystem::path& folder) {
  SampleStateModel::prepareFiles();
  SampleStateModel model;
  model.value(0).store(0.75f);
  model.appendBinding(3, 1, 0);
  model.appendBinding(StateChunkModel::kAftertouch, 0, 2);
  model.setPresetName(0, "Loops");
  require(model.sample(0).loadFromFile(SampleStateModel::kOwnFile, 0, 0), "a sample seed file loads");
  putSeed(folder, "own-file", model.image());
  // Files that are not where the records say: found by name in the factory folder, or nowhere.
  SampleStateModel moved;
  holdMissing(moved.sample(0), std::string("/gone/") + SampleStateModel::kFactoryName, 24);
  holdMissing(moved.sample(1), std::string("gone/") + SampleStateModel::kFactoryAiff, 3);
  putSeed(folder, "factory-names", moved.image());
  SampleStateModel missing;
  holdMissing(missing.sample(1), "/gone/missing.wav", 1000);
  putSeed(folder, "missing", missing.image());
  SampleStateModel empty;
  putSeed(folder, "no-samples", empty.image());
}

void putSessionSeeds(const std::filesystem::path& folder, const std::filesystem::path& states) {
  HostedSession session;
  putSeed(folder, "default.session", HostedSession::save(session.target()));
  for (const auto& entry : std::filesystem::directory_iterator(states)) {
    const Bytes state = readBytes(entry.path().string());
    Bytes record(SessionChunkRecord::kHeaderBytes + state.size());
    SessionChunkRecord frame(record.data(), record.size());
    frame.writeHeader(kSessionChunkId, static_cast<uint32_t>(record.size()));
    std::copy(state.begin(), state.end(), record.begin() + SessionChunkRecord::kHeaderBytes);
    putSeed(folder, entry.path().filename().string() + ".session", record);
  }
}

}  // namespace fuzz_support
