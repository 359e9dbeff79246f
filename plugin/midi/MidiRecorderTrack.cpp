#include "plugin/midi/MidiRecorderTrack.h"

#include <algorithm>
#include <cstring>

namespace {

// Positions are rounded to this fraction of a quarter note before they
// become ticks, so every division sees the same grid.
constexpr double kPositionGrid = 240.0;

// The position as a count of 1/240 quarter notes, rounded halves up. Before
// the start (or not a number) counts as the start; beyond the count's 32
// bits it stays at the last count.
uint32_t gridCount(double position) {
  if (!(position > 0.0)) return 0;
  const double count = position * kPositionGrid + 0.5;
  if (count >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(count);
}

// ticksPerQuarter x (count / 240), truncated; exact in integers.
int32_t tickOfCount(uint32_t ticksPerQuarter, uint32_t count) {
  const uint64_t tick = uint64_t{ticksPerQuarter} * count / 240u;
  return static_cast<int32_t>(std::min<uint64_t>(tick, MidiRecorderTrack::kLastTick));
}

}  // namespace

MidiRecorderTrack::MidiRecorderTrack(uint32_t ticksPerQuarter, double lengthLimit)
    : ticksPerQuarter_(ticksPerQuarter), lengthLimit_(lengthLimit) {}

bool MidiRecorderTrack::isNoteOff(const VstMidiEvent& event) {
  const uint8_t kind = event.midiData[0] & 0xF0;
  return kind == 0x80 || (kind == 0x90 && event.midiData[2] == 0);
}

void MidiRecorderTrack::record(const VstMidiEvent& event, double position) {
  const uint32_t count = gridCount(position);
  if (count / kPositionGrid >= lengthLimit_ && !isNoteOff(event)) return;

  auto recorded = std::make_unique<VstMidiEvent>();
  std::memset(recorded.get(), 0, sizeof(VstMidiEvent));
  std::memcpy(recorded->midiData, event.midiData, sizeof recorded->midiData);
  recorded->deltaFrames = tickOfCount(ticksPerQuarter_, count);
  events_.push_back(std::move(recorded));
}

int32_t MidiRecorderTrack::tickOf(uint32_t ticksPerQuarter, double position) {
  return tickOfCount(ticksPerQuarter, gridCount(position));
}
