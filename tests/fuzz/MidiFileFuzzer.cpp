// Standard MIDI Files through the reader hosts play a file into the plug-in
// with (pelkor-host --midi-in). A refused file answers one line of reason and
// no message; an accepted one, written again as a format-0 file of the
// messages it gave, reads back to the same messages at the same times
// (within one tick of the file written) and length.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/MidiFileReader.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::require;

// The file written again: 500,000 microseconds per quarter and the finest
// division a file holds, so one tick is 500,000 / 32,767 microseconds.
constexpr std::uint32_t kTicksPerQuarter = 32767;
constexpr double kSecondsPerTick = 0.5 / kTicksPerQuarter;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count-- > 0) out.push_back(static_cast<std::uint8_t>(groups[count] | (count > 0 ? 0x80 : 0)));
}

std::uint64_t tickOf(double seconds) { return static_cast<std::uint64_t>(std::llround(seconds / kSecondsPerTick)); }

std::vector<std::uint8_t> writeFormat0(const MidiFileContent& content) {
  std::vector<std::uint8_t> track;
  std::uint64_t at = 0;
  for (const MidiFileMessage& message : content.messages) {
    const std::uint64_t tick = tickOf(message.seconds);
    putVariableLength(track, static_cast<std::uint32_t>(tick - at));
    at = tick;
    track.insert(track.end(), message.bytes, message.bytes + message.length);
  }
  const std::uint64_t end = std::max(at, tickOf(content.seconds));
  putVariableLength(track, static_cast<std::uint32_t>(end - at));
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
  putBigEndian(file, kTicksPerQuarter, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const MidiFileContent content = readMidiFile(data, size);
  if (!content.failure.empty()) {
    require(content.messages.empty(), "a refused file gives no message");
    require(content.failure.find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  require(content.format == 0 || content.format == 1, "an accepted file is of format 0 or 1");
  for (std::size_t i = 0; i < content.messages.size(); ++i) {
    const MidiFileMessage& message = content.messages[i];
    require(message.bytes[0] >= 0x80 && message.bytes[0] < 0xF0, "every message is a channel message");
    require(message.length == 2 || message.length == 3, "a message has one or two data bytes");
    require(message.seconds >= 0.0 && std::isfinite(message.seconds), "times are finite and not negative");
    require(i == 0 || message.seconds >= content.messages[i - 1].seconds, "messages come in time order");
    require(message.seconds <= content.seconds, "the file lasts to its last message");
  }
  // A time too far out for 32-bit delta times of the finest division is not written again.
  if (content.seconds / kSecondsPerTick > 0x0FFFFFFF) return 0;
  const std::vector<std::uint8_t> again = writeFormat0(content);
  const MidiFileContent reread = readMidiFile(again.data(), again.size());
  require(reread.failure.empty(), "the messages written again are a file");
  require(reread.messages.size() == content.messages.size(), "it holds the same messages");
  for (std::size_t i = 0; i < content.messages.size(); ++i) {
    const MidiFileMessage& a = content.messages[i];
    const MidiFileMessage& b = reread.messages[i];
    require(a.length == b.length && a.bytes[0] == b.bytes[0] && a.bytes[1] == b.bytes[1] &&
                (a.length < 3 || a.bytes[2] == b.bytes[2]),
            "the same bytes");
    require(std::fabs(a.seconds - b.seconds) <= kSecondsPerTick, "at the same time");
  }
  require(std::fabs(reread.seconds - content.seconds) <= kSecondsPerTick, "of the same length");
  return 0;
}
