// The parameter entry's frame: which indices it handles, the shared forms,
// the editor notices, the pattern snapshot, setParameterAutomated and
// getParameter.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "plugin/engine/AudioThread.h"
#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "platform/vst/VstOpcodes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScriptedVstHost.h"

namespace {

using testing_support::PluginModelTest;
using testing_support::RecordingEditor;

using IndexRanges = std::vector<std::pair<int, int>>;

std::set<int> expand(const IndexRanges& ranges) {
  std::set<int> indices;
  for (auto [first, last] : ranges) {
    for (int i = first; i <= last; ++i) indices.insert(i);
  }
  return indices;
}

// The three notices, as the dispatch's own lists give them.
const std::set<int> kSilent = expand({{0, 4}, {6, 6}, {8, 8}, {10, 10}, {12, 12}, {15, 15}, {17, 45}, {48, 55},
    {80, 80}, {262, 262}, {267, 267}, {272, 272}, {277, 277}, {282, 282}, {287, 287}, {292, 292}, {297, 297},
    {302, 309}, {319, 319}, {325, 325}, {330, 330}, {353, 353}, {357, 358}, {363, 363}, {369, 369}, {373, 373},
    {378, 379}, {387, 387}, {396, 396}, {486, 487}, {493, 493}, {499, 499}, {504, 504}, {509, 509}, {517, 517},
    {548, 548}, {551, 551}, {555, 555}, {563, 563}, {571, 572}, {575, 575}, {581, 581}, {585, 585}});
const std::set<int> kRedraw = expand({{5, 5}, {7, 7}, {9, 9}, {11, 11}, {13, 14}, {16, 16}, {46, 46}, {56, 71},
    {82, 88}, {98, 99}, {104, 109}, {118, 118}, {120, 121}, {126, 131}, {140, 140}, {142, 143}, {148, 153},
    {162, 162}, {164, 165}, {170, 175}, {184, 184}, {186, 187}, {192, 197}, {206, 206}, {208, 209}, {214, 219},
    {228, 228}, {230, 231}, {236, 241}, {250, 250}, {252, 253}, {332, 333}, {344, 344}, {355, 356}, {367, 367},
    {374, 375}, {385, 386}, {389, 395}, {409, 410}, {414, 427}, {451, 452}, {455, 456}, {495, 496}, {513, 513},
    {518, 518}, {522, 526}, {532, 533}, {536, 539}, {544, 544}, {547, 547}, {557, 560}, {565, 565}, {578, 579}});
const std::set<int> kLaneViews{89, 110, 132, 154, 176, 198, 220, 242, 337, 339, 341, 388, 397, 413, 430, 431, 463, 464};

TEST(ParameterCases, HandleExactlyTheIndicesOfTheThreeNoticeLists) {
  ASSERT_EQ(kSilent.size(), 93u);
  ASSERT_EQ(kRedraw.size(), 157u);
  ASSERT_EQ(kLaneViews.size(), 18u);
  const ParameterCaseTable& cases = HvUniClient::parameterCases();
  int handled = 0;
  for (int index = 0; index < kParameterIndexCount; ++index) {
    SCOPED_TRACE(index);
    const ParameterCase& c = cases[index];
    handled += c.handled();
    if (kSilent.count(index)) {
      EXPECT_TRUE(c.handled());
      EXPECT_EQ(c.notice, EditorNotice::silent);
    } else if (kRedraw.count(index)) {
      EXPECT_TRUE(c.handled());
      EXPECT_EQ(c.notice, EditorNotice::redrawRequest);
    } else if (kLaneViews.count(index)) {
      EXPECT_EQ(c.form, ParameterForm::perStep);
      EXPECT_EQ(c.notice, EditorNotice::laneView);
    } else {
      EXPECT_FALSE(c.handled());
    }
  }
  EXPECT_EQ(handled, 268);
}

// Everything a dispatch could change, to compare before and after.
struct ModelImage {
  std::vector<float> normalised;
  std::vector<float> values;
  std::vector<int> integers;
  std::vector<float> snapshot;
  std::vector<uint32_t> visibleWords;
  bool redraw = false;
  uint32_t dirtyLanes = 0;
  int redrawCalls = 0;

  bool operator==(const ModelImage& other) const {
    return std::memcmp(normalised.data(), other.normalised.data(), normalised.size() * sizeof(float)) == 0 &&
           std::memcmp(values.data(), other.values.data(), values.size() * sizeof(float)) == 0 &&
           integers == other.integers &&
           std::memcmp(snapshot.data(), other.snapshot.data(), snapshot.size() * sizeof(float)) == 0 &&
           visibleWords == other.visibleWords && redraw == other.redraw && dirtyLanes == other.dirtyLanes &&
           redrawCalls == other.redrawCalls;
  }
};

ModelImage imageOf(HvUniClient& plugin, RecordingEditor& editor) {
  ModelImage image;
  for (int i = 0; i < kParameterIndexCount; ++i) {
    image.normalised.push_back(plugin.record(i).normalisedValue());
    image.values.push_back(plugin.record(i).derivedValue());
    image.integers.push_back(plugin.record(i).integerValue());
  }
  for (auto& row : plugin.patternParameters.patternValues) {
    for (auto& slot : row) image.snapshot.push_back(slot.load());
  }
  for (int w = 0; w < 4; ++w) image.visibleWords.push_back(editor.visibleGroups().word(w));
  image.redraw = editor.redrawRequested();
  image.dirtyLanes = editor.dirtyLaneViews();
  image.redrawCalls = editor.redrawCalls.load();
  return image;
}

using ParameterDispatch = PluginModelTest;

TEST_F(ParameterDispatch, OutOfRangeAndInertIndicesChangeNothing) {
  auto plugin = makePlugin();
  RecordingEditor& editor = editorOf(*plugin);
  editor.openWindow();
  const ModelImage before = imageOf(*plugin, editor);
  std::vector<int> indices{-1, 586, 47, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int index = 0; index < kParameterIndexCount; ++index) {
    if (!HvUniClient::parameterCases()[index].handled()) indices.push_back(index);
  }
  EXPECT_EQ(indices.size(), 5u + 318u);
  for (int index : indices) {
    for (float v : {0.0f, 0.5f, 1.0f}) plugin->setParameter(index, v);
  }
  EXPECT_TRUE(imageOf(*plugin, editor) == before);
}

TEST_F(ParameterDispatch, EachCaseGivesItsOwnNotice) {
  auto plugin = makePlugin();
  RecordingEditor& editor = editorOf(*plugin);
  for (bool open : {false, true}) {
    if (open) editor.openWindow();
    for (int index = 0; index < kParameterIndexCount; ++index) {
      SCOPED_TRACE(testing::Message() << "index " << index << (open ? " open" : " closed"));
      // The first call may forward to another index; the second, with the
      // same value, shows the index's own notice alone.
      plugin->setParameter(index, 0.0f);
      editor.redrawCalls = 0;
      editor.takeRedrawRequest();
      editor.takeDirtyLaneViews();
      plugin->setParameter(index, 0.0f);
      const int expectedCalls = kRedraw.count(index) ? 1 : 0;
      EXPECT_EQ(editor.redrawCalls.load(), expectedCalls);
      EXPECT_EQ(editor.redrawRequested(), open && expectedCalls == 1);
      const int bit = laneViewBit(index);
      EXPECT_EQ(editor.dirtyLaneViews(), (open && kLaneViews.count(index)) ? (uint32_t{1} << bit) : 0u);
    }
  }
}

TEST_F(ParameterDispatch, SwitchesTurnOnAtOneHalfAndKeepTheValueAsGiven) {
  auto plugin = makePlugin();
  for (int index : {9, 37, 319, 486, 563}) {
    SCOPED_TRACE(index);
    plugin->setParameter(index, 0.49f);
    EXPECT_EQ(plugin->record(index).integerValue(), 0);
    EXPECT_EQ(plugin->record(index).derivedValue(), 0.0f);
    EXPECT_EQ(plugin->record(index).normalisedValue(), 0.49f);
    plugin->setParameter(index, 0.5f);
    EXPECT_EQ(plugin->record(index).integerValue(), 1);
    EXPECT_EQ(plugin->record(index).derivedValue(), 1.0f);
    plugin->setParameter(index, 1.0f);
    EXPECT_EQ(plugin->record(index).integerValue(), 1);
  }
  plugin->setParameter(9, 0.49f);
  EXPECT_EQ(plugin->getParameter(9), 0.49f);
  plugin->setParameter(9, 0.5f);
  EXPECT_EQ(plugin->getParameter(9), 0.5f);
}

TEST_F(ParameterDispatch, AChoiceAtOneGivesItsLastEntry) {
  struct Choice {
    int index;
    int last;
  };
  auto plugin = makePlugin();
  // Root key, output octave and transpose and the looper length keep their
  // mapped value's integer: note 84, +12, +12 and 8 steps, an input shift of +24.
  for (Choice c : {Choice{0, 84}, {1, 33}, {2, 12}, {3, 12}, {10, 8}, {36, 14}, {48, 129}, {55, 129}, {80, 7},
                   {262, 5}, {297, 5}, {325, 2}, {330, 9}, {353, 5}, {363, 5}, {487, 24}, {493, 5}, {499, 5},
                   {581, 13}}) {
    SCOPED_TRACE(c.index);
    plugin->setParameter(c.index, 1.0f);
    EXPECT_EQ(plugin->record(c.index).integerValue(), c.last);
    plugin->setParameter(c.index, 7.5f);  // above the contract: still the last entry
    EXPECT_EQ(plugin->record(c.index).integerValue(), c.last);
  }
  // The editor's menu factors give the entry back.
  plugin->setParameter(1, 33 * 0.029421765f);
  EXPECT_EQ(plugin->record(1).integerValue(), 33);
  plugin->setParameter(48, 129 * 0.0077023078f);
  EXPECT_EQ(plugin->record(48).integerValue(), 129);
  plugin->setParameter(267, 3 * 0.16667667f);
  EXPECT_EQ(plugin->record(267).integerValue(), 3);
}

TEST_F(ParameterDispatch, PagesTurnJustBelowTheirStep) {
  auto plugin = makePlugin();
  plugin->setParameter(46, 0.999f);
  EXPECT_EQ(plugin->record(46).integerValue(), 15);
  plugin->setParameter(46, 0.0625f);
  EXPECT_EQ(plugin->record(46).integerValue(), 1);
  plugin->setParameter(46, 1.0f);
  EXPECT_EQ(plugin->record(46).integerValue(), 15);
  for (int index : {344, 367, 513, 518, 578}) {
    SCOPED_TRACE(index);
    plugin->setParameter(index, 0.4995f);
    EXPECT_EQ(plugin->record(index).integerValue(), 1);
    plugin->setParameter(index, 0.4985f);
    EXPECT_EQ(plugin->record(index).integerValue(), 0);
  }
}

TEST_F(ParameterDispatch, QuantisedFormsStepTheirValue) {
  auto plugin = makePlugin();
  plugin->setParameter(4, 0.555f);
  EXPECT_FLOAT_EQ(plugin->record(4).derivedValue(), 0.55f);
  plugin->setParameter(4, 1.0f);
  EXPECT_EQ(plugin->record(4).integerValue(), 1);
  plugin->setParameter(6, 0.5f);
  EXPECT_FLOAT_EQ(plugin->record(6).derivedValue(), 0.49975f);
  plugin->setParameter(18, 0.5f);
  EXPECT_FLOAT_EQ(plugin->record(18).derivedValue(), 0.499f);
  plugin->setParameter(18, 1.0f);
  EXPECT_FLOAT_EQ(plugin->record(18).derivedValue(), 0.999f);
}

TEST_F(ParameterDispatch, NaNAndNegativeValuesSelectEntryZeroAndAreStoredAsReceived) {
  auto plugin = makePlugin();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {nan, -0.5f, -7.0f}) {
    for (int index = 0; index < kParameterIndexCount; ++index) {
      const ParameterCase& c = HvUniClient::parameterCases()[index];
      if (!c.handled() || c.form == ParameterForm::perStep) continue;
      SCOPED_TRACE(testing::Message() << "index " << index << " value " << v);
      plugin->setParameter(index, 1.0f);
      plugin->setParameter(index, v);
      const float stored = plugin->record(index).normalisedValue();
      EXPECT_EQ(std::memcmp(&stored, &v, sizeof v), 0);
      if (c.form == ParameterForm::plain) {
        if (v > -1.0f || std::isnan(v)) {
          EXPECT_EQ(plugin->record(index).integerValue(), 0);
        }
      } else {
        // Entry 0 of the mapped choices: note 36, −36, −12 and −24 semitones, 2 steps.
        const std::map<int, float> mapped{{0, 36.0f}, {2, -36.0f}, {3, -12.0f}, {10, 2.0f}, {487, -24.0f}};
        const auto entry = mapped.find(index);
        const float expected = entry != mapped.end() ? entry->second : 0.0f;
        EXPECT_EQ(plugin->record(index).integerValue(), static_cast<int32_t>(expected));
        EXPECT_EQ(plugin->record(index).derivedValue(), expected);
      }
    }
  }
  plugin->setParameter(0, nan);
  EXPECT_TRUE(std::isnan(plugin->getParameter(0)));
  EXPECT_EQ(plugin->record(0).integerValue(), 36);
}

TEST_F(ParameterDispatch, PerPatternIndicesWriteOnlyTheirSlotOfTheCurrentRow) {
  auto plugin = makePlugin();
  std::vector<std::vector<float>> before;
  for (auto& row : plugin->patternParameters.patternValues) {
    before.emplace_back();
    for (auto& slot : row) before.back().push_back(slot.load());
  }
  plugin->patternParameters.setCurrentPattern(3);
  plugin->setParameter(48, 0.25f);
  for (int p = 0; p < kPatternCount; ++p) {
    for (int s = 0; s < kPatternParameterCount; ++s) {
      const float expected = (p == 3 && s == 10) ? 0.25f : before[p][s];
      EXPECT_EQ(plugin->patternParameters.patternValues[p][s].load(), expected) << "pattern " << p << " slot " << s;
    }
  }
  // The MIDI-learn menu keeps no per-pattern value.
  plugin->setParameter(563, 0.5f);
  EXPECT_EQ(plugin->patternParameters.patternValues[3][10].load(), 0.25f);
  for (int p = 0; p < kPatternCount; ++p) {
    for (int s = 0; s < kPatternParameterCount; ++s) {
      if (p != 3 || s != 10) {
        EXPECT_EQ(plugin->patternParameters.patternValues[p][s].load(), before[p][s]);
      }
    }
  }
}

TEST(PatternSlots, BindThirtyThreeIndicesAndLeaveSlot24Empty) {
  const std::array<int, 34> expected{0,   363, 1,   55,  499, 504, 509, 262, 330, 4,  48, 49,
                                     50,  51,  52,  53,  54,  267, 272, 277, 282, 287, 292, 297,
                                     -1,  36,  38,  39,  40,  41,  42,  43,  44,  45};
  EXPECT_EQ(kPatternParameterTags, expected);
}

TEST_F(ParameterDispatch, EveryPatternRowStartsFromTheDefaults) {
  auto plugin = makePlugin();
  // The current row holds what the records hold: track 1 off, the others on at 0.5.
  EXPECT_EQ(plugin->patternParameters.patternValues[0][26].load(), 0.0f);
  for (int slot = 27; slot <= 33; ++slot) EXPECT_EQ(plugin->patternParameters.patternValues[0][slot].load(), 0.5f);
  for (int p = 1; p < kPatternCount; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(plugin->patternParameters.patternValues[p][0].load(), 0.5f);   // root key
    EXPECT_EQ(plugin->patternParameters.patternValues[p][25].load(), 0.5f);  // gate-time multiplier
    for (int slot = 26; slot <= 33; ++slot) EXPECT_EQ(plugin->patternParameters.patternValues[p][slot].load(), 1.0f);  // tracks on
    for (int slot : {7, 17, 18, 19, 20, 21, 22, 23}) EXPECT_EQ(plugin->patternParameters.patternValues[p][slot].load(), 0.0f);
  }
  EXPECT_EQ(plugin->patternParameters.currentPattern.load(), 0);
}

TEST_F(ParameterDispatch, ApplyingAPatternDispatchesItsSlots) {
  auto plugin = makePlugin();
  PatternParameters& snapshot = plugin->patternParameters;
  snapshot.setCurrentPattern(5);
  for (int position = 0; position < kPatternParameterCount; ++position) {
    snapshot.setValue(5, position, 0.01f * static_cast<float>(position + 1));
  }
  snapshot.applyPatternParameters(kPatternParameterCount);
  for (int position = 0; position < kPatternParameterCount; ++position) {
    const int index = kPatternParameterTags[position];
    if (index < 0) continue;
    EXPECT_EQ(plugin->record(index).normalisedValue(), 0.01f * static_cast<float>(position + 1)) << index;
    // Each dispatch wrote its own slot again, and no other.
    EXPECT_EQ(snapshot.value(5, position), 0.01f * static_cast<float>(position + 1));
  }
  EXPECT_EQ(snapshot.value(5, 24), 0.25f);  // slot 24 dispatches -1, which is ignored
  EXPECT_EQ(plugin->storedValue(-1), 0.0f);
}

TEST_F(ParameterDispatch, FollowUpsForwardOnlyAChangedSwitch) {
  auto plugin = makePlugin();
  RecordingEditor& editor = editorOf(*plugin);
  // 571 forwards on its first application, whatever its value.
  plugin->record(513).storeDerived(0.0f, 7);
  plugin->setParameter(571, 0.0f);
  EXPECT_EQ(plugin->record(513).normalisedValue(), 0.0f);
  EXPECT_EQ(plugin->record(513).integerValue(), 0);
  plugin->setParameter(571, 0.5f);
  EXPECT_EQ(plugin->record(513).normalisedValue(), 1.0f);

  // 517 forwards 0.0 or 1.0 to the page switch, once per change (its first
  // application forwarded its 1.0 already).
  editor.redrawCalls = 0;
  plugin->setParameter(517, 0.7f);
  EXPECT_EQ(editor.redrawCalls.load(), 0);
  plugin->setParameter(517, 0.0f);
  EXPECT_EQ(plugin->record(518).normalisedValue(), 0.0f);
  const int redraws = editor.redrawCalls.load();
  EXPECT_GE(redraws, 1);  // 518's own notice (and 513's, applied again with its page)
  plugin->setParameter(517, 0.2f);
  EXPECT_EQ(editor.redrawCalls.load(), redraws);
  plugin->setParameter(517, 0.5f);
  EXPECT_EQ(plugin->record(518).normalisedValue(), 1.0f);

  plugin->setParameter(585, 0.5f);
  EXPECT_EQ(plugin->record(578).normalisedValue(), 1.0f);
  EXPECT_EQ(plugin->record(578).integerValue(), 1);

  plugin->setParameter(369, 0.5f);
  EXPECT_EQ(plugin->record(367).normalisedValue(), 1.0f);
  plugin->setParameter(369, 0.0f);
  EXPECT_EQ(plugin->record(367).normalisedValue(), 0.0f);
  EXPECT_EQ(plugin->record(367).integerValue(), 0);
}

TEST_F(ParameterDispatch, AutomatedSetsReachTheHostOnlyForHostParameters) {
  testing_support::ScriptedVstHost host;
  auto plugin = makePlugin(testing_support::ScriptedVstHost::callback());
  host.clearRecords();
  const float before46 = plugin->record(46).normalisedValue();
  plugin->setParameterAutomated(46, 0.75f);
  plugin->setParameterAutomated(-1, 0.75f);
  plugin->setParameterAutomated(std::numeric_limits<int>::min(), 0.75f);
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(plugin->record(46).normalisedValue(), before46);

  plugin->setParameterAutomated(5, 0.5f);
  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].request(), (testing_support::HostRequest{audioMasterAutomate, 5, 0, nullptr, 0.5f}));
  EXPECT_EQ(plugin->record(5).integerValue(), 1);
  EXPECT_EQ(plugin->getParameter(5), 0.5f);
}

TEST_F(ParameterDispatch, GetParameterAnswersOnlyForHostParameters) {
  auto plugin = makePlugin();
  plugin->setParameter(45, 0.3f);
  EXPECT_EQ(plugin->getParameter(45), 0.3f);
  plugin->setParameter(46, 0.3f);
  EXPECT_EQ(plugin->getParameter(46), 0.0f);
  EXPECT_EQ(plugin->getParameter(-1), 0.0f);
  EXPECT_EQ(plugin->getParameter(1000), 0.0f);
}

TEST_F(ParameterDispatch, AllocatesNothingForAnyIndex) {
  auto plugin = makePlugin();
  editorOf(*plugin).openWindow();
  // As a learned controller sends them: the lane commands, which copy into
  // the copy stores off the audio thread, wait there for the idle pass.
  AudioThreadScope audio;
  testing_support::AllocationCounter counter;
  for (float v : {0.5f, 0.0f, 1.0f, 0.25f}) {
    for (int index = -1; index <= kParameterIndexCount; ++index) plugin->setParameter(index, v);
  }
  EXPECT_EQ(counter.count(), 0u);
}

TEST_F(ParameterDispatch, ThePlugInIsAllocatedOnA32ByteBoundary) {
  static_assert(alignof(HvUniClient) == 32);
  for (int i = 0; i < 3; ++i) {
    auto plugin = makePlugin();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plugin.get()) % 32, 0u);
  }
}

}  // namespace
