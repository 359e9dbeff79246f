#include "foundation/NoteValueTables.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace {

// Lengths in whole notes. The triplet values keep the decimals they always
// had (not exact thirds): stored files and the list split depend on them.
constexpr double kMasterWholeNotes[kMasterNoteValueCount] = {
    0.25,                                                                       // OFF
    1.0, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0.0078125,                // straight
    0.666666, 0.33333333, 0.16666666, 0.08333333333, 0.04166666666, 0.020833333, 0.01041666,
    0.00520833333,                                                              // triplets
    1.5, 0.75, 0.375, 0.1875, 0.09375, 0.046875, 0.0234375, 0.01171875,         // dotted
};

const char* const kMasterNames[kMasterNoteValueCount] = {
    "OFF",
    "1\\1", "1\\2", "1\\4", "1\\8", "1\\16", "1\\32", "1\\64", "1\\128",
    "1\\1T", "1\\2T", "1\\4T", "1\\8T", "1\\16T", "1\\32T", "1\\64T", "1\\128T",
    "1\\1P", "1\\2P", "1\\4P", "1\\8P", "1\\16P", "1\\32P", "1\\64P", "1\\128P",
};

constexpr int kFirstTriplet = 9;
constexpr int kFirstDotted = 17;

// Master indices of the straight notes 1/2 .. 1/128 and of their triplets and dotted forms.
constexpr int kHalf = 2, kSmallest = 8, kTripletOffset = kFirstTriplet - 1, kDottedOffset = kFirstDotted - 1;

struct NamedLength {
  double wholeNotes;
  const char* name;
};

NamedLength master(int i) { return {kMasterWholeNotes[i], kMasterNames[i]}; }
NamedLength triplet(int straightIndex) { return master(straightIndex + kTripletOffset); }
NamedLength dotted(int straightIndex) { return master(straightIndex + kDottedOffset); }

const NamedLength kOff{0.0, "Off"};

using Entries = std::vector<NamedLength>;

Entries joined(std::initializer_list<Entries> parts) {
  Entries all;
  for (const Entries& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Entries straightAndTriplets(int from, int to) {
  Entries entries;
  for (int i = from; i <= to; ++i) {
    entries.push_back(master(i));
    entries.push_back(triplet(i));
  }
  return entries;
}

std::unique_ptr<NoteValueList> makeList(const Entries& entries) {
  auto list = std::make_unique<NoteValueList>(static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    list->setEntry(static_cast<int>(i), entries[i].wholeNotes, entries[i].name);
  }
  return list;
}

// The twelve lists, in the order of their numbers. Bar names use doubled
// slashes and note names backslashes, exactly as the menus have always shown them.
std::vector<Entries> globalListEntries() {
  const Entries list1{kOff,
                      {4.0, "4 bars"},
                      {3.0, "3 bars"},
                      {2.0, "2 bars"},
                      {1.5, "1.5 bars"},
                      {1.0, "bar"},
                      {0.75, "3//4 bar"},
                      {0.5, "1//2 bar"},
                      {0.375, "3//8"},
                      {0.25, "1\\4"},
                      {0.1875, "3//16"},
                      {0.125, "1//8"},
                      {0.09375, "3//32"},
                      {0.0625, "1//16"},
                      {0.046875, "3//64"},
                      {0.03125, "1//32"}};
  const Entries list2 = joined({{{1.0, "bar"}, triplet(1)}, straightAndTriplets(kHalf, kSmallest)});
  const Entries list3 = straightAndTriplets(kHalf, 6);
  Entries list4;
  for (int i = kHalf; i <= kSmallest; ++i) list4.push_back(master(i));
  const Entries list5 = joined({list3, straightAndTriplets(7, kSmallest)});
  const Entries list6 = joined({{kOff}, list4});
  const Entries list7 = joined({{kOff}, list5});
  const Entries list8 = joined({{kOff, {2.0, "2 bars"}, {1.0, "bar"}}, list4});
  const Entries list9 = joined({{kOff, {2.0, "2 bars"}, {1.5, "1.5 bars"}, {1.0, "bar"}, {0.75, "0.75 bar"}}, list5});
  Entries list11;
  for (int i = kHalf; i <= kSmallest; ++i) {
    list11.push_back(dotted(i));
    list11.push_back(master(i));
    list11.push_back(triplet(i));
  }
  const Entries list10 = joined({{kOff}, list11});
  const Entries list12{{1 / 16.0, "1//16"},  {2 / 16.0, "2//16"},   {3 / 16.0, "3//16"},
                       {4 / 16.0, "4//16"},  {6 / 16.0, "6//16"},   {8 / 16.0, "8//16"},
                       {10 / 16.0, "10//16"}, {12 / 16.0, "12//16"}, {16 / 16.0, "16//16"}};
  return {list1, list2, list3, list4, list5, list6, list7, list8, list9, list10, list11, list12};
}

struct GlobalLists {
  GlobalLists() {
    const std::vector<Entries> entries = globalListEntries();
    for (int n = 0; n < kNoteValueListCount; ++n) lists[n] = makeList(entries[static_cast<std::size_t>(n)]);
    for (int n = 0; n < 3; ++n) splits[n] = std::make_unique<NoteValueSplit>(lists[n].get());
  }
  std::unique_ptr<NoteValueList> lists[kNoteValueListCount];
  std::unique_ptr<NoteValueSplit> splits[3];
};

const GlobalLists& globalLists() {
  static const GlobalLists built;
  return built;
}

// Builds the lists while the library loads, so that the first reader (maybe
// the audio thread) finds them ready instead of allocating.
[[maybe_unused]] const bool builtAtLoad = (globalLists(), true);

int clampedMaster(int i) { return std::clamp(i, 0, kMasterNoteValueCount - 1); }

// The free time of mode 2 as a fraction of a second.
float freeTimeSeconds(float v) {
  if (!(v > 0.0f)) v = 0.0f;  // NaN too
  return 1.0f - std::min(v, 1.0f);
}

thread_local char syncedTextBuffer[32];

}  // namespace

const double* masterTable() { return kMasterWholeNotes; }

double masterWholeNotes(int i) { return kMasterWholeNotes[clampedMaster(i)]; }

const char* masterName(int i) { return kMasterNames[clampedMaster(i)]; }

double masterSamples(float samplesPerQuarter, int i) { return samplesPerQuarter * 4.0 * masterWholeNotes(i); }

int findMasterIndex(double wholeNotes) {
  for (int i = 0; i < kMasterNoteValueCount; ++i) {
    if (kMasterWholeNotes[i] == wholeNotes) return i;
  }
  return -1;
}

NoteValueKind masterKindOf(int i) {
  if (i < 0 || i >= kMasterNoteValueCount) return NoteValueKind::none;
  if (i < kFirstTriplet) return NoteValueKind::straight;
  return i < kFirstDotted ? NoteValueKind::triplet : NoteValueKind::dotted;
}

int choiceIndexForValue(float v, int steps) {
  if (steps < 1) return 0;
  const float scaled = v * 0.99f * static_cast<float>(steps);
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= static_cast<float>(steps)) return steps - 1;
  return std::min(static_cast<int>(scaled), steps - 1);
}

float valueForChoiceIndex(int i, int steps) {
  return steps > 0 ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
}

const NoteValueList* noteValueList(int n) {
  if (n < 1 || n > kNoteValueListCount) return nullptr;
  return globalLists().lists[n - 1].get();
}

const NoteValueSplit* noteValueSplit(int n) {
  if (n < 1 || n > 3) return nullptr;
  return globalLists().splits[n - 1].get();
}

const NoteValueSplit& barNoteTable() { return *noteValueSplit(1); }

const NoteValueSplit& wholeNoteTable() { return *noteValueSplit(2); }

const NoteValueSplit& halfNoteTable() { return *noteValueSplit(3); }

int syncedSamples(int mode, float samplesPerQuarter, float sampleRate, float v) {
  switch (mode) {
    case 0:
      return static_cast<int>(std::min<unsigned int>(noteValueList(4)->samplesForValue(samplesPerQuarter, v), INT_MAX));
    case 1:
      return static_cast<int>(std::min<unsigned int>(noteValueList(11)->samplesForValue(samplesPerQuarter, v), INT_MAX));
    case 2: {
      const double samples = static_cast<double>(freeTimeSeconds(v)) * sampleRate;
      if (!(samples > 0.0)) return 0;
      return samples >= INT_MAX ? INT_MAX : static_cast<int>(samples);
    }
    default:
      return 0;
  }
}

const char* syncedText(int mode, float v) {
  switch (mode) {
    case 0:
      return noteValueList(4)->nameForValue(v);
    case 1:
      return noteValueList(11)->nameForValue(v);
    case 2: {
      const float milliseconds = freeTimeSeconds(v) * 1000.0f;
      if (milliseconds >= 1000.0f) {
        std::snprintf(syncedTextBuffer, sizeof syncedTextBuffer, "%2.2f s", milliseconds / 1000.0f);
      } else {
        std::snprintf(syncedTextBuffer, sizeof syncedTextBuffer, "%2.0f ms", milliseconds);
      }
      return syncedTextBuffer;
    }
    default:
      return ".";
  }
}
