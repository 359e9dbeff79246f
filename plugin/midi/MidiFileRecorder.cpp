#include "plugin/midi/MidiFileRecorder.h"

#include <algorithm>
#include <utility>

#include "platform/win/FileAccess.h"

namespace {

constexpr uint32_t kMicrosecondsPerMinute = 60000000;

template <std::size_t... channel>
std::array<MidiRecorderTrack, sizeof...(channel)> makeTracks(uint32_t ticksPerQuarter, double lengthLimit,
                                                              std::index_sequence<channel...>) {
  return {((void)channel, MidiRecorderTrack(ticksPerQuarter, lengthLimit))...};
}

bool isChannelMessage(const VstMidiEvent& event) {
  const uint8_t status = event.midiData[0];
  if (status < 0x80 || status >= 0xF0) return false;
  const bool oneDataByte = status >= 0xC0 && status <= 0xDF;
  return event.midiData[1] < 0x80 && (oneDataByte || event.midiData[2] < 0x80);
}

}  // namespace

MidiFileRecorder::MidiFileRecorder(int tempoBpm, double lengthLimit, int ticksPerQuarter)
    : tracks_(makeTracks(static_cast<uint32_t>(std::max(ticksPerQuarter, 0)), lengthLimit,
                         std::make_index_sequence<kTracks>())),
      ticksPerQuarter_(static_cast<uint32_t>(std::max(ticksPerQuarter, 0))),
      tempoBpm_(static_cast<uint32_t>(std::max(tempoBpm, 0))),
      canRecord_(tempoBpm >= kLowestTempo && ticksPerQuarter >= kLowestDivision &&
                 ticksPerQuarter <= kHighestDivision) {}

bool MidiFileRecorder::recordMidiEvent(const VstMidiEvent& event, double position) {
  if (!canRecord_ || !isChannelMessage(event)) return false;
  tracks_[event.midiData[0] & 0x0F].record(event, position);
  return true;
}

int MidiFileRecorder::recordBlockEvents(const VstEvents& events, double ppqPos) {
  int taken = 0;
  for (VstInt32 i = 0; i < events.numEvents; ++i) {
    const VstEvent* event = events.events[i];
    if (event == nullptr || event->type != kVstMidiType) continue;
    if (recordMidiEvent(*reinterpret_cast<const VstMidiEvent*>(event), ppqPos)) ++taken;
  }
  return taken;
}

int MidiFileRecorder::countUsedTracks() const {
  return static_cast<int>(std::count_if(tracks_.begin(), tracks_.end(),
                                        [](const MidiRecorderTrack& track) { return !track.events().empty(); }));
}

const MidiRecorderTrack& MidiFileRecorder::track(int channel) const {
  return tracks_[static_cast<std::size_t>(std::clamp(channel, 0, kTracks - 1))];
}

bool MidiFileRecorder::writeMidiFile(const char* path) {
  if (!canRecord_ || path == nullptr) return false;
  win::ReplacingFile file(path);
  if (file.stream() == nullptr) return false;
  filePath_ = path;
  stream_ = file.stream();
  const bool ok = writeTracks();
  stream_ = nullptr;
  // The file takes the target's place only when it is complete; otherwise
  // the temporary file goes and the old file stays.
  return ok && file.commit();
}

bool MidiFileRecorder::writeMidiStream(std::FILE* stream) {
  if (!canRecord_ || stream == nullptr) return false;
  stream_ = stream;
  const bool ok = writeTracks() && std::fflush(stream) == 0;
  stream_ = nullptr;
  return ok;
}

void MidiFileRecorder::setTempoMicroseconds(uint32_t microsecondsPerQuarter) {
  microsecondsPerQuarter_ = std::min<uint32_t>(microsecondsPerQuarter, 0xFFFFFF);
}

void MidiFileRecorder::setFileEnd(double position) { endTick_ = MidiRecorderTrack::tickOf(ticksPerQuarter_, position); }

int MidiFileRecorder::tracksToWrite() const {
  const int used = countUsedTracks();
  return used == 0 && endTick_ >= 0 ? 1 : used;
}

bool MidiFileRecorder::writeTracks() {
  if (!writeMidiHeader()) return false;
  // An empty recording with an end set is one track without events.
  if (countUsedTracks() == 0) return tracksToWrite() == 0 || writeTrack(tracks_[0]);
  for (const MidiRecorderTrack& track : tracks_) {
    if (!track.events().empty() && !writeTrack(track)) return false;
  }
  return true;
}

bool MidiFileRecorder::writeTrack(const MidiRecorderTrack& track) {
  long lengthField = 0;
  if (!writeTrackStart(lengthField) || !writeTempoEvent() || !writeTimeSignatureEvent()) return false;
  previousTick_ = 0;
  for (const auto& event : track.events()) {
    const int32_t tick = event->deltaFrames;
    writeVarLen(std::max(tick - previousTick_, 0));
    previousTick_ = tick;
    const uint8_t status = event->midiData[0];
    const bool oneDataByte = status >= 0xC0 && status <= 0xDF;
    if (!writeBytes(event->midiData, oneDataByte ? 2 : 3)) return false;
  }
  if (!writeEndOfTrack()) return false;
  const long end = std::ftell(stream_);
  if (end < 0 || std::fseek(stream_, lengthField, SEEK_SET) != 0) return false;
  if (!writeBigEndian(static_cast<uint32_t>(end - (lengthField + 4)), 4)) return false;
  return std::fseek(stream_, 0, SEEK_END) == 0;
}

bool MidiFileRecorder::writeMidiHeader() {
  if (stream_ == nullptr) return false;
  const int used = tracksToWrite();
  static const uint8_t kTag[] = {'M', 'T', 'h', 'd'};
  return writeBytes(kTag, sizeof kTag) && writeBigEndian(6, 4) && writeBigEndian(used == 1 ? 0 : 1, 2) &&
         writeBigEndian(static_cast<uint32_t>(used), 2) && writeBigEndian(ticksPerQuarter_ & 0xFFFF, 2);
}

bool MidiFileRecorder::writeTrackStart(long& lengthFieldPosition) {
  if (stream_ == nullptr) return false;
  static const uint8_t kTag[] = {'M', 'T', 'r', 'k'};
  if (!writeBytes(kTag, sizeof kTag)) return false;
  lengthFieldPosition = std::ftell(stream_);
  return lengthFieldPosition >= 0 && writeBigEndian(0, 4);
}

bool MidiFileRecorder::writeTempoEvent() {
  static const uint8_t kTempoMeta[] = {0x00, 0xFF, 0x51, 0x03};
  return writeBytes(kTempoMeta, sizeof kTempoMeta) &&
         writeBigEndian(microsecondsPerQuarter_ != 0 ? microsecondsPerQuarter_
                        : tempoBpm_ == 0              ? 0
                                                      : kMicrosecondsPerMinute / tempoBpm_,
                        3);
}

bool MidiFileRecorder::writeTimeSignatureEvent() {
  // 4/4, 24 MIDI clocks per metronome click, eight 32nd notes per quarter.
  static const uint8_t kTimeSignature[] = {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08};
  return writeBytes(kTimeSignature, sizeof kTimeSignature);
}

bool MidiFileRecorder::writeEndOfTrack() {
  // At the file's end when one is set and lies after the track's last event.
  static const uint8_t kEndOfTrack[] = {0xFF, 0x2F, 0x00};
  return writeVarLen(std::max(endTick_ - previousTick_, 0)) != 0 && writeBytes(kEndOfTrack, sizeof kEndOfTrack);
}

uint16_t MidiFileRecorder::writeVarLen(int value) {
  // Seven bits per byte, most significant group first; every byte but the
  // last carries bit 7.
  uint8_t bytes[5];
  int count = 0;
  auto rest = static_cast<uint32_t>(std::max(value, 0));
  do {
    bytes[count++] = static_cast<uint8_t>(rest & 0x7F);
    rest >>= 7;
  } while (rest != 0);
  std::reverse(bytes, bytes + count);
  for (int i = 0; i + 1 < count; ++i) bytes[i] |= 0x80;
  return writeBytes(bytes, static_cast<std::size_t>(count)) ? static_cast<uint16_t>(count) : 0;
}

bool MidiFileRecorder::writeBytes(const uint8_t* bytes, std::size_t count) {
  return stream_ != nullptr && std::fwrite(bytes, 1, count, stream_) == count;
}

bool MidiFileRecorder::writeBigEndian(uint32_t value, int byteCount) {
  uint8_t bytes[4];
  for (int i = 0; i < byteCount; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * (byteCount - 1 - i)));
  return writeBytes(bytes, static_cast<std::size_t>(byteCount));
}
