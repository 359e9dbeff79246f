// The performance commands over the five list lanes, the global commands
// over every lane, and the two knobs of the random range.

#include <array>

#include "editor/ValueTexts.h"
#include "editor/WindowBuilder.h"
#include "editor/window/CommandButtons.h"
#include "editor/window/SectionControls.h"
#include "editor/window/WindowSectionBuilders.h"
#include "widgets/controls/HvDisplay.h"

using namespace window_sections;

namespace {

constexpr std::array<CommandButton, 5> kPerformanceLeft{{
    {522, {104, 403, 113, 413}, 1050, true, 530, "performance shift backward"},
    {523, {122, 403, 131, 413}, 1052, true, 529, "performance shift forward"},
    {524, {57, 396, 80, 419}, 1037, false, 527, "performance Copy"},
    {525, {81, 396, 104, 419}, 1045, false, 528, "performance paste"},
    {526, {764, 377, 783, 396}, 1039, true, 531, "performance clear"},
}};
constexpr std::array<CommandButton, 2> kPerformanceRight{{
    {532, {763, 397, 782, 416}, 1048, true, 534, "random"},
    {533, {763, 417, 782, 436}, 1042, true, 535, "mutate"},
}};
constexpr std::array<CommandButton, 4> kGlobal{{
    {536, {105, 603, 114, 613}, 1051, true, 543, "global shift backward"},
    {537, {121, 603, 130, 613}, 1053, true, 542, "Global shift forward"},
    {538, {57, 596, 80, 619}, 1038, false, 540, "Global Copy"},
    {539, {81, 596, 104, 619}, 1046, false, 541, "Global paste"},
}};
constexpr std::array<CommandButton, 1> kGlobalRandom{{{544, {132, 596, 155, 619}, 1047, true, 545, "Global Random"}}};

HvKnob* rangeKnob(WindowBuilder& b, const CRect& r, long tag, float initial, float defaultValue) {
  return b.place(boundKnob(b, r, tag, 1065, 21, 127, 1.0f, initial, defaultValue), 0, true);
}

HvDisplay* rangeText(WindowBuilder& b, long knobTag, long tag, const char* label) {
  HvDisplay* text = b.infoValue(nullptr, tag, storedValueOf(b, knobTag), label, nullptr, &percentValueToText);
  text->setMouseEnabled(false);
  return text;
}

}  // namespace

void buildPerformanceAndGlobalCommands(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  for (std::span<const CommandButton> buttons :
       {std::span<const CommandButton>(kPerformanceLeft), std::span<const CommandButton>(kPerformanceRight),
        std::span<const CommandButton>(kGlobal), std::span<const CommandButton>(kGlobalRandom)}) {
    placeCommandsWithInfo(b, buttons);
  }
}

void buildRandomRange(WindowBuilder& b) {
  if (b.plugin() == nullptr) return;
  HvKnob* minimum = rangeKnob(b, CRect(171, 597, 192, 618), 572, 0.22f, 0.0f);
  b.attachInfo(minimum, rangeText(b, 572, 573, "random minimum amount  "));
  HvDisplay* maximumText = rangeText(b, 575, 574, "random maximum amount  ");
  b.attachInfo(rangeKnob(b, CRect(216, 597, 237, 618), 575, 0.68f, 1.0f), maximumText);
}
