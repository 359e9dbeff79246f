#include "effects/filterbank/BreakpointTables.h"

#include <array>

namespace {

// The grids in units of 1e-5, so that each slope is the exact difference of
// two five-decimal numbers before it is rounded to a float.
using Grid = std::array<int32_t, kBreakpointCount>;

constexpr Grid kFrequencyGrid = {
    0, 28179, 50392, 67389, 79907, 88669,  94379,  97723,  99363,  99928,  100000,
    0, 26786, 48407, 65359, 78162, 87363,  93532,  97267,  99182,  99893,  100000,
    0, 26856, 48734, 65972, 78975, 88224,  94279,  97777,  99423,  99942,  100000,
    0, 27649, 50324, 68198, 81531, 90772,  96477,  99359,  100275, 100181, 100000,
    0, 28623, 52349, 71124, 85073, 94503,  99930,  102091, 101969, 100790, 100000,
    0, 29479, 54314, 74218, 89103, 99094,  104567, 106171, 104890, 102123, 100000,
    0, 30096, 56004, 77212, 93399, 104458, 110525, 112022, 109724, 104906, 100000,
    0, 30477, 57404, 80089, 97993, 110753, 118205, 120407, 117679, 110642, 100000,
    0, 30704, 58651, 83036, 103154, 118417, 128356, 132609, 130851, 122458, 100000,
    0, 30915, 60000, 86424, 109408, 128234, 142234, 150739, 152901, 146875, 100000,
    0, 31287, 61803, 90798, 117557, 141421, 161803, 178201, 190211, 197538, 100000,
};

constexpr Grid kDampingGrid = {
    200000, 171821, 149608, 132611, 120093, 111331, 105621, 102277, 100637, 100072, 100000,
    191489, 167581, 148093, 132643, 120819, 112193, 106314, 102696, 100814, 100107, 100000,
    170715, 153100, 138353, 126343, 116909, 109870, 105009, 102033, 100550, 100057, 100000,
    145825, 134133, 124241, 116103, 109683, 104942, 101810, 100140, 99642,  99816,  100000,
    121543, 114522, 108660, 103954, 100412, 98060,  96907,  96905,  97842,  99199,  100000,
    99227,  95591,  92780,  90798,  89680,  89479,  90257,  92044,  94731,  97850,  100000,
    78587,  77299,  76648,  76669,  77413,  78964,  81432,  84938,  89542,  95031,  100000,
    58928,  59101,  59814,  61116,  63087,  65844,  69558,  74466,  80887,  89204,  100000,
    39527,  40389,  41692,  43503,  45924,  49105,  53275,  58800,  66310,  77138,  100000,
    19920,  20720,  21803,  23231,  25094,  27533,  30773,  35206,  41611,  52063,  100000,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      100000,
};

constexpr float fromHundredThousandths(int32_t units) {
  return static_cast<float>(static_cast<double>(units) / 100000.0);
}

// Each point's slope is the step to the next point in storage order, across
// the end of a row too; the last point's slope is 1.0.
constexpr std::array<float, kBreakpointFloats> tableOf(const Grid& grid) {
  std::array<float, kBreakpointFloats> table{};
  for (int p = 0; p < kBreakpointCount; ++p) {
    table[2 * p] = fromHundredThousandths(grid[p]);
    table[2 * p + 1] = p + 1 < kBreakpointCount ? fromHundredThousandths(grid[p + 1] - grid[p]) : 1.0f;
  }
  return table;
}

constexpr std::array<float, kBreakpointFloats> frequencyCoefficientTable = tableOf(kFrequencyGrid);
constexpr std::array<float, kBreakpointFloats> dampingCoefficientTable = tableOf(kDampingGrid);

}  // namespace

const float* getFrequencyCoefficientTable() { return frequencyCoefficientTable.data(); }

const float* getDampingCoefficientTable() { return dampingCoefficientTable.data(); }
