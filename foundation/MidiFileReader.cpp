#include "foundation/MidiFileReader.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000;

std::uint32_t bigEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

struct TickedMessage {
  std::uint64_t tick = 0;
  MidiFileMessage message;
};

struct TempoChange {
  std::uint64_t tick = 0;
  std::uint32_t microsecondsPerQuarter = kDefaultMicrosecondsPerQuarter;
};

// Reads one track chunk's events; every offset it reports counts from the
// start of the file.
class TrackReader {
 public:
  TrackReader(const std::uint8_t* file, std::size_t start, std::size_t end, int track)
      : file_(file), at_(start), end_(end), track_(track) {}

  std::string read(std::vector<TickedMessage>& messages, std::vector<TempoChange>& tempos, std::uint64_t& lastTick) {
    std::uint8_t runningStatus = 0;
    while (at_ < end_) {
      std::uint32_t delta = 0;
      if (!readVariableLength(delta)) return fault("a delta time runs past the track's end or over four bytes");
      tick_ += delta;
      lastTick = std::max(lastTick, tick_);
      if (at_ >= end_) return fault("an event is missing after its delta time");
      const std::size_t eventStart = at_;
      std::uint8_t status = file_[at_];
      if (status < 0x80) {
        if (runningStatus == 0) return fault("a data byte without a status byte", eventStart);
        status = runningStatus;
      } else {
        ++at_;
      }
      if (status == 0xFF) {
        runningStatus = 0;
        const std::string failure = readMeta(tempos, eventStart);
        if (!failure.empty() || ended_) return failure;
      } else if (status == 0xF0 || status == 0xF7) {
        runningStatus = 0;
        std::uint32_t length = 0;
        if (!readVariableLength(length) || length > end_ - at_) {
          return fault("a system-exclusive event runs past the track's end", eventStart);
        }
        at_ += length;
      } else if (status >= 0xF0) {
        return fault("system message " + hex(status) + " is no event of a file", eventStart);
      } else {
        runningStatus = status;
        const std::string failure = readChannelMessage(status, messages, eventStart);
        if (!failure.empty()) return failure;
      }
    }
    return {};  // a track ended by its chunk's length alone is taken as it is
  }

 private:
  bool readVariableLength(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_ >= end_) return false;
      const std::uint8_t byte = file_[at_++];
      value = value << 7 | (byte & 0x7F);
      if (byte < 0x80) return true;
    }
    return false;
  }

  std::string readChannelMessage(std::uint8_t status, std::vector<TickedMessage>& messages, std::size_t eventStart) {
    const int dataBytes = status >= 0xC0 && status <= 0xDF ? 1 : 2;
    if (end_ - at_ < static_cast<std::size_t>(dataBytes)) return fault("a message is cut off", eventStart);
    TickedMessage timed;
    timed.tick = tick_;
    timed.message.bytes[0] = status;
    timed.message.length = static_cast<std::uint8_t>(dataBytes + 1);
    for (int i = 0; i < dataBytes; ++i) {
      const std::uint8_t data = file_[at_++];
      if (data >= 0x80) return fault("data byte " + hex(data) + " has its top bit set", at_ - 1);
      timed.message.bytes[1 + i] = data;
    }
    messages.push_back(timed);
    return {};
  }

  std::string readMeta(std::vector<TempoChange>& tempos, std::size_t eventStart) {
    if (at_ >= end_) return fault("a meta event is cut off", eventStart);
    const std::uint8_t type = file_[at_++];
    std::uint32_t length = 0;
    if (!readVariableLength(length) || length > end_ - at_) return fault("a meta event runs past the track's end", eventStart);
    if (type == 0x51) {
      if (length != 3) return fault("a tempo event of " + std::to_string(length) + " bytes, 3 expected", eventStart);
      const std::uint32_t microseconds = bigEndian(file_ + at_, 3);
      if (microseconds == 0) return fault("a tempo of 0 microseconds per quarter note", eventStart);
      tempos.push_back({tick_, microseconds});
    } else if (type == 0x2F) {
      ended_ = true;  // whatever follows the end of track inside its chunk is not played
    }
    at_ += length;
    return {};
  }

  static std::string hex(std::uint8_t byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
  }

  std::string fault(const std::string& what) const { return fault(what, at_); }
  std::string fault(const std::string& what, std::size_t offset) const {
    return "track " + std::to_string(track_) + ": " + what + " (byte " + std::to_string(offset) + ")";
  }

  const std::uint8_t* file_;
  std::size_t at_;
  std::size_t end_;
  int track_;
  std::uint64_t tick_ = 0;
  bool ended_ = false;
};

// Seconds of each tick through the tempo map (ticks per quarter) or the
// fixed frame rate (SMPTE division).
class TickClock {
 public:
  TickClock(std::uint16_t division, std::vector<TempoChange> tempos) : tempos_(std::move(tempos)) {
    if ((division & 0x8000) != 0) {
      const int framesPerSecond = 256 - (division >> 8);
      const double rate = framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond;
      smpteSecondsPerTick_ = 1.0 / (rate * (division & 0xFF));
    } else {
      ticksPerQuarter_ = division;
    }
    std::stable_sort(tempos_.begin(), tempos_.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  }

  /** Ticks must come in rising order. */
  double seconds(std::uint64_t tick) {
    if (smpteSecondsPerTick_ > 0.0) return static_cast<double>(tick) * smpteSecondsPerTick_;
    while (next_ < tempos_.size() && tempos_[next_].tick <= tick) {
      segmentSeconds_ += ticksToSeconds(tempos_[next_].tick - segmentTick_);
      segmentTick_ = tempos_[next_].tick;
      microsecondsPerQuarter_ = tempos_[next_].microsecondsPerQuarter;
      ++next_;
    }
    return segmentSeconds_ + ticksToSeconds(tick - segmentTick_);
  }

 private:
  double ticksToSeconds(std::uint64_t ticks) const {
    return static_cast<double>(ticks) * microsecondsPerQuarter_ / (1e6 * ticksPerQuarter_);
  }

  std::vector<TempoChange> tempos_;
  double smpteSecondsPerTick_ = 0.0;
  double ticksPerQuarter_ = 1.0;
  std::size_t next_ = 0;
  std::uint64_t segmentTick_ = 0;
  double segmentSeconds_ = 0.0;
  std::uint32_t microsecondsPerQuarter_ = kDefaultMicrosecondsPerQuarter;
};

MidiFileContent refused(std::string reason) {
  MidiFileContent content;
  content.failure = std::move(reason);
  return content;
}

}  // namespace

MidiFileContent readMidiFile(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr && size > 0) return refused("no bytes");
  if (size > kLargestMidiFile) return refused("larger than 16 MiB, no MIDI file this player takes");
  if (size < 8 || !std::equal(bytes, bytes + 4, "MThd")) return refused("no Standard MIDI File (it does not start with MThd)");
  const std::uint32_t headerLength = bigEndian(bytes + 4, 4);
  if (headerLength < 6) return refused("header of " + std::to_string(headerLength) + " bytes, 6 expected");
  if (headerLength > size - 8) return refused("cut off inside its header");
  const std::uint32_t format = bigEndian(bytes + 8, 2);
  const std::uint32_t counted = bigEndian(bytes + 10, 2);
  const auto division = static_cast<std::uint16_t>(bigEndian(bytes + 12, 2));
  if (format == 2) return refused("format 2 (independent patterns) is not played");
  if (format > 2) return refused("format " + std::to_string(format) + " is unknown");
  if (format == 0 && counted != 1) return refused("format 0 with " + std::to_string(counted) + " tracks, 1 expected");
  if ((division & 0x8000) == 0 ? division == 0 : (division & 0xFF) == 0) return refused("a time division of 0");
  if ((division & 0x8000) != 0) {
    const int framesPerSecond = 256 - (division >> 8);
    if (framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 && framesPerSecond != 30) {
      return refused("SMPTE division of " + std::to_string(framesPerSecond) + " frames per second");
    }
  }

  std::vector<TickedMessage> messages;
  std::vector<TempoChange> tempos;
  std::uint64_t lastTick = 0;
  std::size_t at = 8 + headerLength;
  std::uint32_t tracks = 0;
  while (tracks < counted) {
    if (size - at < 8) {
      return refused("cut off: the header counts " + std::to_string(counted) + " tracks, the file holds " +
                     std::to_string(tracks));
    }
    const std::uint32_t length = bigEndian(bytes + at + 4, 4);
    const bool isTrack = std::equal(bytes + at, bytes + at + 4, "MTrk");
    at += 8;
    if (length > size - at) {
      return refused(std::string(isTrack ? "track " + std::to_string(tracks + 1) : "a chunk") + " claims " +
                     std::to_string(length) + " bytes, " + std::to_string(size - at) + " are left");
    }
    if (isTrack) {
      ++tracks;
      TrackReader reader(bytes, at, at + length, static_cast<int>(tracks));
      const std::string failure = reader.read(messages, tempos, lastTick);
      if (!failure.empty()) return refused(failure);
    }
    at += length;
  }

  // A stable sort keeps equal ticks in track order, then in file order.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const TickedMessage& a, const TickedMessage& b) { return a.tick < b.tick; });
  TickClock clock(division, std::move(tempos));
  MidiFileContent content;
  content.format = static_cast<int>(format);
  content.tracks = static_cast<int>(tracks);
  content.messages.reserve(messages.size());
  for (TickedMessage& timed : messages) {
    timed.message.seconds = clock.seconds(timed.tick);
    content.messages.push_back(timed.message);
  }
  content.seconds = clock.seconds(lastTick);
  return content;
}
