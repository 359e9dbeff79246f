#include "tests/support/SmfReader.h"

#include <utility>

namespace testing_support {
namespace {

class Cursor {
 public:
  Cursor(const std::string& bytes, std::size_t begin, std::size_t end) : bytes_(bytes), at_(begin), end_(end) {}

  bool atEnd() const { return at_ >= end_; }
  void skip(std::size_t count) { at_ += count; }
  std::size_t position() const { return at_; }
  bool byte(std::uint8_t& out) {
    if (at_ >= end_) return false;
    out = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool peek(std::uint8_t& out) const {
    if (at_ >= end_) return false;
    out = static_cast<std::uint8_t>(bytes_[at_]);
    return true;
  }
  bool number(int size, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < size; ++i) {
      std::uint8_t b = 0;
      if (!byte(b)) return false;
      out = (out << 8) | b;
    }
    return true;
  }
  bool tag(std::string& out) {
    if (end_ - at_ < 4) return false;
    out = bytes_.substr(at_, 4);
    at_ += 4;
    return true;
  }
  bool varLen(std::uint32_t& out, std::vector<std::uint8_t>* raw) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!byte(b)) return false;
      if (raw != nullptr) raw->push_back(b);
      out = (out << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;  // a fifth byte would be needed
  }

 private:
  const std::string& bytes_;
  std::size_t at_;
  std::size_t end_;
};

int dataBytesOf(std::uint8_t status) {
  const std::uint8_t kind = status & 0xF0;
  return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

bool fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

bool parseTrack(Cursor& in, SmfTrack& track, std::string* error) {
  std::uint32_t tick = 0;
  std::uint8_t running = 0;
  bool ended = false;
  while (!in.atEnd()) {
    if (ended) return fail(error, "events after the end of track");
    SmfEvent event;
    if (!in.varLen(event.delta, &event.deltaBytes)) return fail(error, "bad delta time");
    tick += event.delta;
    event.tick = tick;
    std::uint8_t first = 0;
    if (!in.peek(first)) return fail(error, "event cut off");
    if (first & 0x80) {
      in.byte(first);
      event.status = first;
    } else {
      if (running == 0) return fail(error, "data without a status");
      event.status = running;
      event.statusStored = false;
    }
    if (event.status == 0xFF) {
      std::uint32_t length = 0;
      if (!in.byte(event.metaType) || !in.varLen(length, nullptr)) return fail(error, "meta event cut off");
      for (std::uint32_t i = 0; i < length; ++i) {
        std::uint8_t b = 0;
        if (!in.byte(b)) return fail(error, "meta data cut off");
        event.data.push_back(b);
      }
      running = 0;
      if (event.metaType == 0x2F) {
        if (length != 0) return fail(error, "end of track with data");
        ended = true;
      }
    } else if (event.status == 0xF0 || event.status == 0xF7) {
      std::uint32_t length = 0;
      if (!in.varLen(length, nullptr)) return fail(error, "exclusive event cut off");
      for (std::uint32_t i = 0; i < length; ++i) {
        std::uint8_t b = 0;
        if (!in.byte(b)) return fail(error, "exclusive data cut off");
        event.data.push_back(b);
      }
      running = 0;
    } else if (event.status >= 0xF0) {
      return fail(error, "system message in a track");
    } else {
      running = event.status;
      for (int i = 0; i < dataBytesOf(event.status); ++i) {
        std::uint8_t b = 0;
        if (!in.byte(b)) return fail(error, "channel message cut off");
        if (b & 0x80) return fail(error, "data byte with bit 7 set");
        event.data.push_back(b);
      }
    }
    track.events.push_back(std::move(event));
  }
  if (!ended) return fail(error, "track without end-of-track event");
  return true;
}

}  // namespace

std::optional<SmfFile> parseSmf(const std::string& bytes, std::string* error) {
  Cursor in(bytes, 0, bytes.size());
  SmfFile file;
  std::string tag;
  std::uint32_t length = 0, format = 0, count = 0, division = 0;
  if (!in.tag(tag) || tag != "MThd" || !in.number(4, length) || length != 6 || !in.number(2, format) ||
      !in.number(2, count) || !in.number(2, division)) {
    fail(error, "bad header chunk");
    return std::nullopt;
  }
  file.format = static_cast<std::uint16_t>(format);
  file.trackCount = static_cast<std::uint16_t>(count);
  file.division = static_cast<std::uint16_t>(division);
  while (!in.atEnd()) {
    SmfTrack track;
    if (!in.tag(tag) || tag != "MTrk" || !in.number(4, track.length)) {
      fail(error, "bad track chunk header");
      return std::nullopt;
    }
    const std::size_t begin = in.position();
    if (bytes.size() - begin < track.length) {
      fail(error, "track chunk longer than the file");
      return std::nullopt;
    }
    Cursor body(bytes, begin, begin + track.length);
    if (!parseTrack(body, track, error)) return std::nullopt;
    in.skip(track.length);
    file.tracks.push_back(std::move(track));
  }
  if (file.tracks.size() != file.trackCount) {
    fail(error, "track count disagrees with the chunks");
    return std::nullopt;
  }
  if (file.format == 0 && file.trackCount != 1) {
    fail(error, "format 0 with other than one track");
    return std::nullopt;
  }
  return file;
}

std::vector<std::vector<std::uint32_t>> channelMessages(const SmfTrack& track) {
  std::vector<std::vector<std::uint32_t>> messages;
  for (const SmfEvent& event : track.events) {
    if (event.status < 0x80 || event.status >= 0xF0) continue;
    std::vector<std::uint32_t> message{event.tick, event.status};
    for (std::uint8_t b : event.data) message.push_back(b);
    messages.push_back(std::move(message));
  }
  return messages;
}

}  // namespace testing_support
