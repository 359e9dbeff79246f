// The eight modulation tracks' lanes, command buttons, on/off buttons and meters.

#include <string>

#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/views/HvTableView.h"

using namespace window_sections;

namespace {

constexpr int kTracks = 8;
constexpr long kTrackTagSpan = 22;

constexpr CRect kShiftBackward(104, 513, 113, 523);
constexpr CRect kShiftForward(122, 513, 131, 523);
constexpr CRect kShiftUp(113, 504, 122, 514);
constexpr CRect kShiftDown(113, 522, 122, 532);
constexpr CRect kCopy(57, 506, 80, 529);
constexpr CRect kPaste(81, 506, 104, 529);
constexpr CRect kClear(763, 487, 782, 506);
constexpr CRect kLane(172, 499, 748, 564);
constexpr CRect kRandom(763, 507, 782, 526);
constexpr CRect kMutate(763, 527, 782, 546);
constexpr CRect kOnOff(135, 489, 150, 504);

constexpr long kLaneStrip = 1064;
constexpr int kLaneFrames = 65;
constexpr long kMeterStrip = 1111;

/** The info texts of one track, with its number. */
struct TrackTexts {
  explicit TrackTexts(int k) : number(std::to_string(k)) {}
  std::string mod(const char* what) const { return "Mod track " + number + " " + what; }
  std::string lane() const { return "mod track " + number; }
  std::string onOff() const { return lane() + " on/off"; }
  std::string number;
};

// The lane colours: background, current step, reference lines, step fill, level lines.
constexpr LaneColours kLaneColours{CColor{36, 36, 36, 255}, CColor{48, 156, 197, 255}, CColor{68, 68, 68, 255},
                                   CColor{199, 211, 44, 255}, CColor{64, 127, 86, 255}};

HvDisplay* makeMeter(WindowBuilder& b, long tag, int k) {
  const long top = 552 - 10 * (k - 1);
  auto* meter = new HvDisplay(20, top, 51, top + 17, &b.editor(), tag, b.frame(), nullptr, false);
  meter->setFrameBitmap(b.bitmap(kMeterStrip));
  meter->setFrames(16, 17);
  meter->bindValue(HvBoundValue(&b.plugin()->modulationTracks.monitorValues[static_cast<std::size_t>(k - 1)]), 1.0f,
                   0.0f, false);
  meter->setMouseEnabled(false);
  meter->setTextFont(b.defaultFont(), 12, CColor{73, 212, 0, 255});
  return meter;
}

void buildTrack(WindowBuilder& b, int k) {
  const long base = 82 + kTrackTagSpan * (k - 1);
  const int group = 19 + k;
  const bool first = k == 1;
  const TrackTexts texts(k);
  const auto push = [&](const CRect& rect, long tag, long bitmap, bool learnable) {
    return b.place(stateButton(b, rect, tag, bitmap, kPushButton), group, learnable);
  };

  HvButton* backward = push(kShiftBackward, base, 1050, first);
  HvButton* forward = push(kShiftForward, base + 1, 1052, first);
  HvButton* up = push(kShiftUp, base + 2, 1054, first);
  HvButton* down = push(kShiftDown, base + 3, 1049, first);
  HvButton* copy = push(kCopy, base + 4, 1037, false);
  HvButton* paste = push(kPaste, base + 5, 1045, false);
  // Track 1 has its clear button before its lane; the others after it.
  const long clearTag = first ? 88 : base + 14;
  const long laneTag = first ? 89 : base + 6;
  HvButton* clear = first ? push(kClear, clearTag, 1039, true) : nullptr;
  HvTableXY& table = b.plugin()->trackAndDisplayLanes.tracks[static_cast<std::size_t>(k - 1)].stepTable;
  HvTableView* lane = b.place(laneView(b, kLane, laneTag, &table, kLaneStrip, kLaneFrames, kLaneColours), group, true);
  b.controls().setLaneView(laneTag, lane);

  long info = first ? base + 8 : base + 7;
  b.infoText(copy, info++, texts.mod("Copy").c_str());
  b.infoText(paste, info++, texts.mod("paste").c_str());
  b.infoText(forward, info++, texts.mod("shift forward").c_str());
  b.infoText(backward, info++, texts.mod("shift backward").c_str());
  if (first) b.infoText(clear, info++, "clear");
  b.infoText(down, info++, texts.mod("shift down").c_str());
  b.infoText(up, info++, texts.mod("shift up").c_str());
  b.infoText(lane, info++, texts.lane().c_str());
  if (!first) {
    clear = push(kClear, clearTag, 1039, true);
    b.infoText(clear, base + 15, "clear");
  }

  HvButton* random = push(kRandom, base + 16, 1048, true);
  HvButton* mutate = push(kMutate, base + 17, 1042, true);
  b.infoText(random, base + 18, "random");
  b.infoText(mutate, base + 19, "mutate");
  b.place(makeMeter(b, base + 20, k), 0);
  HvButton* onOff = b.place(stateButton(b, kOnOff, 37 + k, 1108, kToggleButton, first ? 0 : 1), group, true);
  b.infoText(onOff, base + 21, texts.onOff().c_str());
}

}  // namespace

void buildTrackLanes(WindowBuilder& b) {
  for (int k = 1; k <= kTracks; ++k) buildTrack(b, k);
}
