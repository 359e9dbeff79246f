// The window's construction: the frame and its defaults, the about screen,
// the step cursors and the synthesizer panel, the sections in their order,
// then the tail wiring: stepper buttons, the pages the plug-in last chose,
// hover delays, glyph strips, info displays, the late views and the MIDI-learn
// menu for the learnable controls.

#include <array>

#include "editor/BitmapCache.h"
#include "editor/HvUniClientEditor.h"
#include "editor/WindowBuilder.h"
#include "plugin/HvUniClient.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvImage.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvViewContainer.h"

namespace {

constexpr long kBackgroundBitmap = 1000;
constexpr long kGlyphStrips[2] = {1120, 1121};
constexpr long kHoverShowDelay = 2;
constexpr long kHoverHideDelay = 2;

constexpr CRect kAboutScreen(365, 223, 665, 523);
constexpr long kAboutScreenBitmap = 1124;
constexpr long kStepCursorBitmap = 1085;
constexpr long kSynthPanelTag = 516;
constexpr CRect kSynthPanel(789, 49, 995, 370);
constexpr long kSynthPanelBitmap = 1101;

/** Where a step cursor's x offset comes from. */
enum class CursorSource { track, slot, sequencer, velocity, gate, performance };

struct StepCursor {
  long tag;
  CRect home;  ///< at offset 0
  int group;
  CursorSource source;
  int track;  ///< 0..7 for a track's cursor
};

constexpr CRect kTrackCursor(172, 493, 189, 494);

constexpr std::array<StepCursor, 13> kStepCursors{{
    {261, kTrackCursor, 20, CursorSource::track, 0},
    {266, kTrackCursor, 21, CursorSource::track, 1},
    {271, kTrackCursor, 22, CursorSource::track, 2},
    {276, kTrackCursor, 23, CursorSource::track, 3},
    {281, kTrackCursor, 24, CursorSource::track, 4},
    {286, kTrackCursor, 25, CursorSource::track, 5},
    {291, kTrackCursor, 26, CursorSource::track, 6},
    {296, kTrackCursor, 27, CursorSource::track, 7},
    {350, CRect(823, 654, 840, 655), 0, CursorSource::slot, 0},
    {362, CRect(172, 54, 189, 55), 0, CursorSource::sequencer, 0},
    {498, CRect(172, 163, 189, 164), 0, CursorSource::velocity, 0},
    {503, CRect(172, 273, 189, 274), 0, CursorSource::gate, 0},
    {508, CRect(172, 383, 189, 384), 0, CursorSource::performance, 0},
}};

// The plug-in's display value a cursor is shifted right by (the refresh
// writes it on the editor's idle pass, on this thread).
const float* cursorOffset(const HvUniClient& plugin, const StepCursor& cursor) {
  const EditorDisplayArrays& d = plugin.displayArrays;
  switch (cursor.source) {
    case CursorSource::track: return &plugin.modulationTracks.positionPixels[static_cast<std::size_t>(cursor.track)];
    case CursorSource::slot: return &d.slotCursor.x;
    case CursorSource::sequencer: return &d.pitchCursor.x;
    case CursorSource::velocity: return &d.velocityCursor.x;
    case CursorSource::gate: return &d.gateCursor.x;
    case CursorSource::performance: return &d.performanceCursor.x;
  }
  return nullptr;
}

}  // namespace

bool HvUniClientEditor::open(void* window) {
  if (isOpen()) return true;
  BitmapCache::instance().acquire();
  setOpenFlag(true);
  systemWindow = window;

  frame_ = new HvFrame(CRect(0, 0, kWidth, kHeight), static_cast<SystemWindow*>(window), this, this);
  frame_->setEffect(effect);
  if (plugin_ != nullptr) frame_->setIndicatorGate(&plugin_->indicatorGate);
  frame_->setBackground(getBitmap(kBackgroundBitmap));
  frame_->setDefaultFontSize(10);
  frame_->setDefaultFont(&defaultFont_);

  refreshDisplayCopies();
  WindowBuilder builder(*this);
  buildAboutScreen(builder);
  buildStepCursors(builder);
  for (WindowSection section : sections_) section(builder);
  // The window has its manual link now: from here on the manual opens as
  // the folder, as the link does.
  setManualFolderFlag(true);
  wireTail(builder);

  frame_->setDirty(true);
  return true;
}

void HvUniClientEditor::buildAboutScreen(WindowBuilder&) {
  const CRect& r = kAboutScreen;
  auto* about = new HvViewContainer(r.left, r.top, r.right, r.bottom, this, kAboutScreenTag, frame_);
  about->setBackground(getBitmap(kAboutScreenBitmap));
  about->setStyle(kHvContainerBitmap);
  about->setBackColor(CColor{0, 0, 0, 255});
  about->setVisible(false);
  frame_->addView(about);
  controls_.aboutScreen = about;
}

void HvUniClientEditor::buildStepCursors(WindowBuilder& builder) {
  CBitmap* line = getBitmap(kStepCursorBitmap);
  for (const StepCursor& cursor : kStepCursors) {
    const CRect& r = cursor.home;
    auto* image = new HvImage(r.left, r.top, r.right, r.bottom, this, cursor.tag, frame_, line, line);
    if (plugin_ != nullptr) image->bindOffset(HvBoundValue(cursorOffset(*plugin_, cursor)), HvBoundValue());
    builder.addLateView(image);
    image->setGroup(&visibleGroups(), cursor.group);
  }
  const CRect& p = kSynthPanel;
  auto* panel =
      new HvImage(p.left, p.top, p.right, p.bottom, this, kSynthPanelTag, frame_, getBitmap(kSynthPanelBitmap), nullptr);
  builder.place(panel, 2);
}

void HvUniClientEditor::rewireSteppers() {
  // A stepper reports to its menu under the menu's child tags, on its
  // release, and never reaches the dispatch.
  for (StepperPair& pair : controls_.steppers) {
    if (pair.menu == nullptr) continue;
    if (pair.previous != nullptr && pair.next != nullptr) ++lastTail_.steppedMenus;
    for (HvButton* button : {pair.previous, pair.next}) {
      if (button == nullptr) continue;
      button->setListener(pair.menu);
      button->setTag(button == pair.previous ? kMenuPreviousTag : kMenuNextTag);
      button->setBoundValue(HvBoundValue());
    }
  }
}

void HvUniClientEditor::wireTail(WindowBuilder& builder) {
  lastTail_ = TailCounts{};
  rewireSteppers();
  if (plugin_ != nullptr) {
    for (int index : HvUniClient::kPageSwitchIndices) plugin_->setParameter(index, plugin_->storedValue(index));
  }
  frame_->setHoverDelays(kHoverShowDelay, kHoverHideDelay);
  for (int i = 0; i < 2; ++i) pictureFonts_[static_cast<std::size_t>(i)].setGlyphBitmap(getBitmap(kGlyphStrips[i]));
  for (const WindowBuilder::InfoAttachment& attachment : builder.infoAttachments()) {
    if (attachment.control == nullptr) continue;
    attachment.control->addToolTipView(attachment.display);
    ++lastTail_.infoDisplays;
    if (attachment.linked) attachment.display->setInfoSource(attachment.control);
  }
  for (HvControl* view : builder.lateViews()) frame_->addView(view);
  lastTail_.lateViews = static_cast<int>(builder.lateViews().size());
  if (controls_.midiLearnMenu != nullptr) {
    for (HvControl* control : builder.learnable()) control->setContextMenu(controls_.midiLearnMenu);
    lastTail_.learnable = static_cast<int>(builder.learnable().size());
    controls_.midiLearnMenu->setVisible(false);
  }
}
