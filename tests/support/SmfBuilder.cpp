#include "tests/support/SmfBuilder.h"

#include <algorithm>

namespace testing_support {

namespace {

void appendBigEndian(SmfBytes& to, std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void appendVariableLength(SmfBytes& to, std::uint32_t value) {
  SmfBytes groups{static_cast<std::uint8_t>(value & 0x7F)};
  while ((value >>= 7) != 0) groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
  to.insert(to.end(), groups.begin(), groups.end());
}

}  // namespace

SmfBytes smfHeader(int format, int tracks, int division) {
  SmfBytes file{'M', 'T', 'h', 'd'};
  appendBigEndian(file, 6, 4);
  appendBigEndian(file, static_cast<std::uint32_t>(format), 2);
  appendBigEndian(file, static_cast<std::uint32_t>(tracks), 2);
  appendBigEndian(file, static_cast<std::uint32_t>(division), 2);
  return file;
}

void appendSmfChunk(SmfBytes& file, const char* tag, const SmfBytes& body) {
  file.insert(file.end(), tag, tag + 4);
  appendBigEndian(file, static_cast<std::uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
}

SmfBytes smfTrackBody(std::vector<SmfTimedEvent> events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const SmfTimedEvent& a, const SmfTimedEvent& b) { return a.tick < b.tick; });
  SmfBytes body;
  std::uint32_t previous = 0;
  for (const SmfTimedEvent& event : events) {
    appendVariableLength(body, event.tick - previous);
    previous = event.tick;
    body.insert(body.end(), event.bytes.begin(), event.bytes.end());
  }
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  return body;
}

std::string smfFormatZero(int ticksPerQuarter, std::vector<SmfTimedEvent> events) {
  SmfBytes file = smfHeader(0, 1, ticksPerQuarter);
  appendSmfChunk(file, "MTrk", smfTrackBody(std::move(events)));
  return std::string(file.begin(), file.end());
}

}  // namespace testing_support
