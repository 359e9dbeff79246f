// MIDI input through the adapter: any bytes as packets to the instance's
// input node (running status, system messages, data bytes of 0x80 and
// above, byte counts the record does not hold, deliveries of other kinds),
// then a block rendered and the output node drained. Whatever the input
// did to the instance (learning, program changes, values), its session,
// saved and restored into a second instance, saves the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "tests/fuzz/support/HostedSession.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::HostedSession;
using fuzz_support::require;

/** Bytes of the input per packet: kind and offset, byte count, four bytes, flags. */
constexpr std::size_t kBytesPerPacket = 7;
constexpr long kBlockFrames = 32;

MidiPacket packetOf(const uint8_t* in, long& kind) {
  MidiPacket packet{};
  kind = (in[0] & 0xC0) == 0xC0 ? (in[0] & 1) + kMidiDeliveryConnected : kMidiDeliveryPacket;
  packet.deltaFrames = static_cast<int32_t>(in[0] & 0x3F) - 8;  // a few offsets before the block, most within
  packet.byteCount = static_cast<int32_t>(in[1] % 8) - 1;
  std::memcpy(packet.bytes, in + 2, 4);
  packet.flags = in[6] & 3;
  return packet;
}

void runInput(HostedSession& session, const uint8_t* data, std::size_t size) {
  RtasHostedProcess& target = session.targetAtStart();
  for (std::size_t at = 0; at + kBytesPerPacket <= size; at += kBytesPerPacket) {
    long kind = kMidiDeliveryPacket;
    const MidiPacket packet = packetOf(data + at, kind);
    target.deliverMidi(kind, kind == kMidiDeliveryPacket || (data[at + 6] & 4) != 0 ? &packet : nullptr);
  }
  require(target.render(kBlockFrames) == kRtasNoError, "a block renders");
  target.drainMidiOutput();
  // What the input left is the check's start: the host's own save is not what is tested here.
  const Bytes saved = HostedSession::record(target);
  if (saved == session.start()) return;
  session.markChanged();
  // Inputs lead to few states (a pattern selected, a controller moved): one
  // that went round once goes round again, so each is sent round once.
  static std::unordered_set<std::size_t> roundTripped;  // by a hash of their bytes
  const std::size_t key =
      std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(saved.data()), saved.size()));
  if (roundTripped.count(key) != 0) return;
  require(HostedSession::readInto(session.second(), saved), "the session after MIDI input is taken again");
  require(HostedSession::saves(session.second(), saved), "it saves the same bytes in a second instance");
  roundTripped.insert(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return fuzz_support::runHostedInput(runInput, data, size);
}
