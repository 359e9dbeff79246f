#include "plugin/scales/ScaleTables.h"

namespace {

template <int RowLength>
constexpr ScaleOffsetTable<RowLength> buildOffsetTable() {
  using Table = ScaleOffsetTable<RowLength>;
  Table table{};
  for (int scale = 0; scale < kScaleCount; ++scale) {
    for (int column = 0; column < RowLength; ++column) {
      table.entries[static_cast<size_t>(RowLength * scale + column)] =
          static_cast<float>(scaleEntry(scale, column - Table::kRootColumn));
    }
  }
  table.elementCount = Table::kElementCount;
  return table;
}

constexpr ScaleDegreeTable buildDegreeTable() {
  ScaleDegreeTable table{};
  for (int scale = 0; scale < kScaleCount; ++scale) {
    for (int k = 0; k < kScaleDegreeCount; ++k) {
      table[static_cast<size_t>(scale)][static_cast<size_t>(k)] = static_cast<int32_t>(scaleEntry(scale, k));
    }
  }
  return table;
}

constexpr int textLength(const char* text) {
  int length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

constexpr int lengthWithoutTrailingBlanks(const char* text) {
  int length = textLength(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

constexpr bool namesFitTheirEntries() {
  for (const ScaleDefinition& scale : scaleDefinitions) {
    if (lengthWithoutTrailingBlanks(scale.menuText) >= kScaleNameBytes) return false;
  }
  return true;
}
static_assert(namesFitTheirEntries(), "a scale name and its terminating zero must fit 18 bytes");

constexpr ScaleNameTable buildNameTable() {
  ScaleNameTable table{};  // zero padding
  for (int scale = 0; scale < kScaleCount; ++scale) {
    const char* text = scaleDefinitions[static_cast<size_t>(scale)].menuText;
    const int length = lengthWithoutTrailingBlanks(text);
    for (int i = 0; i < length; ++i) table[static_cast<size_t>(scale)][static_cast<size_t>(i)] = text[i];
  }
  return table;
}

}  // namespace

constexpr ScaleStepTable scaleStepTable = buildOffsetTable<49>();
constexpr ScaleRollTable scaleRollTable = buildOffsetTable<55>();
constexpr ScaleDegreeTable scaleDegreeTable = buildDegreeTable();
constexpr ScaleNameTable scaleNameTable = buildNameTable();

static_assert(ScaleStepTable::kElementCount == 1666 && ScaleRollTable::kElementCount == 1870);
