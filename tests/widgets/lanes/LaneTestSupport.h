#pragma once
// Small helpers shared by the lane-table tests: word images of records and
// value fills.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "widgets/lanes/HvTable.h"
#include "widgets/lanes/HvTableXY.h"

namespace lane_test {

inline uint32_t word(float v) { return std::bit_cast<uint32_t>(v); }
inline uint32_t word(int32_t v) { return static_cast<uint32_t>(v); }

/** Appends the words of a plain-table record. */
inline void appendTableRecord(std::vector<uint32_t>& out, float def, float max, float min, bool marker,
                              int32_t version, int32_t count, const std::vector<float>& values) {
  out.push_back(word(def));
  out.push_back(word(max));
  out.push_back(word(min));
  if (marker) {
    out.push_back(word(HvTable::kRecordMarker));
    out.push_back(word(version));
  }
  out.push_back(word(count));
  for (float v : values) out.push_back(word(v));
}

/** Sets steps 0.. of `table` to `values` through setStep. */
inline void fill(HvTable& table, std::initializer_list<float> values) {
  int i = 0;
  for (float v : values) table.setStep(i++, v);
}

/** The stored values 0..count-1. */
inline std::vector<float> valuesOf(const HvTable& table) {
  std::vector<float> out;
  for (int i = 0; i < table.getCount(); ++i) out.push_back(table.rawValue(i));
  return out;
}

/** A chunk reading `words` in place (they must outlive it). */
inline void attach(HvChunk& chunk, const std::vector<uint32_t>& words) {
  chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
}

/** The image of a two-pass write of `object`'s record behind the five-word header. */
template <typename Object>
std::vector<uint32_t> recordImage(Object& object) {
  HvChunk chunk;
  if (!chunk.writeInTwoPasses([&](HvChunk& c) {
        c.writeHeader();
        object.writeChunk(&c);
      }))
    return {};
  return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
}

/** Everything a row record carries, for comparing two lanes. */
struct LaneImage {
  float defaultValue, max, min;
  int count;
  std::vector<std::vector<float>> rows;
  std::string name;
  bool operator==(const LaneImage&) const = default;
};

inline LaneImage imageOf(const HvTableXY& lane) {
  LaneImage image{lane.defaultValue, lane.max, lane.min, lane.getCount(), {}, *lane.getName()};
  for (int r = 0; r < lane.getRowCount(); ++r) image.rows.push_back(valuesOf(*lane.getRow(r)));
  return image;
}

/** Sets every row r, step c of `lane` to base + r + c / 100 (raw). */
inline void fillRows(HvTableXY& lane, float base = 0.0f) {
  for (int r = 0; r < lane.getRowCount(); ++r)
    for (int c = 0; c < lane.getRow(r)->getCount(); ++c)
      lane.getRow(r)->setRawValue(c, base + static_cast<float>(r) + static_cast<float>(c) / 100.0f);
}

}  // namespace lane_test
