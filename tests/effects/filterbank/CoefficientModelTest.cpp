// Every stage's two coefficients against a bilinear evaluation of the
// breakpoint grids written apart from the effect: rows from "res", columns
// from the frequency each stage follows, over a grid of "res" × "cut".

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/filterbank/BreakpointTables.h"
#include "tests/effects/filterbank/FilterBankRig.h"

namespace {

using namespace filterbank_tests;

constexpr double kRate = 44100.0;

// ---- The model ----

enum class Row { fullA, halfA, fullB, halfB };

double rowPosition(Row row, double resonance) {
  const double s = std::pow(resonance, 0.84);
  const double drive = row == Row::fullA || row == Row::halfA ? 0.94 * s : 0.98 * s;
  return (row == Row::halfA || row == Row::halfB ? 0.48 * drive : drive) * 10.0;
}

struct Frequencies {
  double f, f1, f2;
};

Frequencies frequenciesAt(double x) {
  const double f = 16011.0 * std::pow(0.87 * (x + 0.13), 3.0);
  const double a[] = {320, 500, 700, 1000, 1500, 1650, 1800, 2300, 3200};
  const double b[] = {800, 1000, 1150, 1400, 500, 320, 700, 500, 320};
  const double v = 8.0 * x;
  const int lo = std::min(static_cast<int>(v), 8);
  const int hi = std::min(lo + 1, 8);
  const double t = v - lo;
  return {f, a[lo] + (a[hi] - a[lo]) * t, b[lo] + (b[hi] - b[lo]) * t};
}

// The grid's step: index (position − 0.5) floored at 0, fraction past it.
struct Step {
  int index;
  double fraction;
};
Step stepOf(double position, bool column) {
  int index = position < 1.5 ? 0 : static_cast<int>(std::floor(position - 0.5));
  if (column && index >= 10) return {10, 0.0};
  return {index, position - index};
}
// Whether rounding may put `position` on either side of a step.
bool nearStep(double position) {
  if (position < 1.4) return false;
  const double d = position - 0.5;
  return std::fabs(d - std::round(d)) < 1e-3;
}

struct Pair {
  double g, k;
};

Pair bilinear(double rowPos, double columnPos) {
  const Step r = stepOf(rowPos, false);
  const Step c = stepOf(columnPos, true);
  const auto value = [](const float* table, int point) { return static_cast<double>(table[2 * std::min(point, 120)]); };
  const int p = 11 * r.index + c.index;
  const double w00 = (1 - r.fraction) * (1 - c.fraction), w01 = (1 - r.fraction) * c.fraction;
  const double w10 = r.fraction * (1 - c.fraction), w11 = r.fraction * c.fraction;
  Pair out{};
  const float* a = getFrequencyCoefficientTable();
  const float* b = getDampingCoefficientTable();
  out.g = w00 * value(a, p) + w01 * value(a, p + 1) + w10 * value(a, p + 11) + w11 * value(a, p + 12);
  out.k = w00 * value(b, p) + w01 * value(b, p + 1) + w10 * value(b, p + 11) + w11 * value(b, p + 12);
  return out;
}

// ---- The stages ----

struct StageCase {
  std::string name;
  Network network;
  Row row;
  std::function<double(const Frequencies&)> frequency;
  std::function<Pair(FilterProbe&)> read;
};

Pair ofSection(const SectionStage& s) { return {s.section.frequencyCoefficient, s.dampingCoefficient}; }
template <class Stage>
Pair ofGrid(const Stage& s) {
  return {s.grid.frequencyCoefficient, s.grid.dampingCoefficient};
}

std::vector<StageCase> stageCases() {
  const auto f = [](const Frequencies& q) { return q.f; };
  const auto f1 = [](const Frequencies& q) { return q.f1; };
  const auto f2 = [](const Frequencies& q) { return q.f2; };
  std::vector<StageCase> cases;
  const Row singleRows[9] = {Row::fullA, Row::halfA, Row::fullA, Row::halfA, Row::fullA,
                             Row::halfA, Row::fullA, Row::fullA, Row::fullA};
  const int singleTypes[9] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
  for (int n = 1; n <= 9; ++n) {
    std::function<double(const Frequencies&)> freq = f;
    if (n == 7) freq = [](const Frequencies& q) { return std::min(2.0 * q.f, 16000.0); };
    cases.push_back({"section " + std::to_string(n), {0, singleTypes[n - 1]}, singleRows[n - 1], freq,
                     [n](FilterProbe& p) { return ofSection(p.sectionStage(n)); }});
  }
  const Row dualRows[9] = {Row::fullB, Row::halfB, Row::fullB, Row::halfB, Row::fullB,
                           Row::halfB, Row::fullB, Row::fullB, Row::fullB};
  const int dualTypes[9] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
  for (int n = 10; n <= 18; ++n) {
    std::function<double(const Frequencies&)> freq = n <= 15 ? f1 : f2;
    if (n == 16) freq = [](const Frequencies& q) { return 1.2 * q.f1; };
    cases.push_back({"section " + std::to_string(n), {1, dualTypes[n - 10]}, dualRows[n - 10], freq,
                     [n](FilterProbe& p) { return ofSection(p.sectionStage(n)); }});
  }
  for (int n = 1; n <= 6; ++n) {
    const int type = 2 * ((n - 1) % 3) + 1;
    cases.push_back({"second stage " + std::to_string(n), {n <= 3 ? 0 : 1, type}, n <= 3 ? Row::fullA : Row::fullB,
                     n <= 3 ? std::function<double(const Frequencies&)>(f) : f1,
                     [n](FilterProbe& p) { return ofGrid(p.secondStage(n)); }});
  }
  cases.push_back({"single 7 B", {0, 7}, Row::fullA, [](const Frequencies& q) { return 0.5 * q.f; },
                   [](FilterProbe& p) { return ofGrid(p.singleType7.b); }});
  cases.push_back({"dual 0 B", {1, 0}, Row::fullB, f2, [](FilterProbe& p) { return ofGrid(p.dualType0.b); }});
  cases.push_back({"dual 2 B", {1, 2}, Row::fullB, f2, [](FilterProbe& p) { return ofGrid(p.dualType2.b); }});
  cases.push_back({"dual 4 B", {1, 4}, Row::fullB, f2, [](FilterProbe& p) { return ofGrid(p.dualType4.b); }});
  cases.push_back({"dual 1 A'", {1, 1}, Row::halfB, f2, [](FilterProbe& p) { return ofGrid(p.dualType1.aPrime); }});
  cases.push_back({"dual 1 B'", {1, 1}, Row::fullB, f2, [](FilterProbe& p) { return ofGrid(p.dualType1.bPrime); }});
  cases.push_back({"dual 3 A'", {1, 3}, Row::halfB, f2, [](FilterProbe& p) { return ofGrid(p.dualType3.aPrime); }});
  cases.push_back({"dual 3 B'", {1, 3}, Row::fullB, f2, [](FilterProbe& p) { return ofGrid(p.dualType3.bPrime); }});
  cases.push_back({"dual 5 A'", {1, 5}, Row::halfB, f2, [](FilterProbe& p) { return ofGrid(p.dualType5.aPrime); }});
  cases.push_back({"dual 5 B'", {1, 5}, Row::fullB, f2, [](FilterProbe& p) { return ofGrid(p.dualType5.bPrime); }});
  cases.push_back({"dual 7 B", {1, 7}, Row::fullB, [](const Frequencies& q) { return 0.8 * q.f1; },
                   [](FilterProbe& p) { return ofGrid(p.dualType7.columns[0]); }});
  cases.push_back({"dual 7 A'", {1, 7}, Row::fullB, [](const Frequencies& q) { return 2.0 * q.f2; },
                   [](FilterProbe& p) { return ofGrid(p.dualType7.columns[1]); }});
  cases.push_back({"dual 7 B'", {1, 7}, Row::fullB, [](const Frequencies& q) { return 0.5 * q.f2; },
                   [](FilterProbe& p) { return ofGrid(p.dualType7.columns[2]); }});
  for (int type : {8, 9}) {
    const auto pairs = [type](FilterProbe& p) -> SampledPairs& { return type == 8 ? p.dualType8 : p.dualType9; };
    const std::string name = "dual " + std::to_string(type);
    cases.push_back({name + " B", {1, type}, Row::fullB, f1, [pairs](FilterProbe& p) { return ofGrid(pairs(p).b); }});
    cases.push_back({name + " A'", {1, type}, Row::fullB, f2, [pairs](FilterProbe& p) {
                       return Pair{pairs(p).a.section.frequencyCoefficient, pairs(p).aPrime.twinDampingCoefficient};
                     }});
    cases.push_back(
        {name + " B'", {1, type}, Row::fullB, f1, [pairs](FilterProbe& p) { return ofGrid(pairs(p).bPrime); }});
  }
  return cases;
}

TEST(FilterBankCoefficients, EveryStageMatchesTheBilinearGridsOverResonanceAndCutoff) {
  const std::vector<StageCase> cases = stageCases();
  ASSERT_EQ(cases.size(), 18u + 6u + 17u + 2u);  // every section, second stage, column stage and twin
  int compared = 0;
  for (float resonance : {0.0f, 0.1f, 0.35f, 0.55f, 0.8f, 1.0f}) {
    for (float cut : {0.0f, 0.2f, 0.45f, 0.7f, 0.9f, 1.0f}) {
      TestContext rig;
      FilterProbe filter(&rig.context);
      filter.setParameter(1, resonance);
      // A new filter's cutoff stands at 0 without a pass: move it first.
      settleCutoff(filter, 0.37f);
      settleCutoff(filter, cut);
      const Frequencies q = frequenciesAt(cut);
      for (const StageCase& c : cases) {
        const double rowPos = rowPosition(c.row, resonance);
        const double columnPos = c.frequency(q) * 20.0 / kRate;
        if (nearStep(rowPos) || nearStep(columnPos)) continue;
        select(filter, c.network);
        filter.smoothParameters();
        const Pair model = bilinear(rowPos, columnPos);
        const Pair got = c.read(filter);
        EXPECT_NEAR(got.g, model.g, 5e-5) << c.name << " res " << resonance << " cut " << cut;
        EXPECT_NEAR(got.k, model.k, 5e-5) << c.name << " res " << resonance << " cut " << cut;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 1400);
}

}  // namespace
