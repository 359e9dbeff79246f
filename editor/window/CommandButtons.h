#pragma once
// The window's command and action buttons as tables: each a button over a
// strip of two frames (or more), lit by the plug-in's state of its tag, with
// a fixed info text. User-interface thread, inside the editor's open.

#include <algorithm>
#include <array>
#include <span>

#include "editor/WindowBuilder.h"
#include "editor/window/SectionControls.h"

namespace window_sections {

/** One button of a table. */
struct CommandButton {
  long tag;
  CRect rect;
  long bitmap;
  bool learnable;
  long infoTag;
  const char* info;
  long mode = kPushButton;
};

/** Places `button` on the main layer. */
inline HvButton* placeCommandButton(WindowBuilder& b, const CommandButton& c) {
  return b.place(stateButton(b, c.rect, c.tag, c.bitmap, c.mode), 0, c.learnable);
}

/** Places `buttons` in their order. */
inline void placeCommandButtons(WindowBuilder& b, std::span<const CommandButton> buttons) {
  for (const CommandButton& c : buttons) placeCommandButton(b, c);
}

/** The info displays of `buttons` (placed before), by rising info tag. */
inline void placeCommandInfo(WindowBuilder& b, std::span<const CommandButton> buttons) {
  std::array<const CommandButton*, 32> byInfo{};
  const std::size_t n = std::min(buttons.size(), byInfo.size());
  for (std::size_t i = 0; i < n; ++i) byInfo[i] = &buttons[i];
  std::sort(byInfo.begin(), byInfo.begin() + static_cast<std::ptrdiff_t>(n),
            [](const CommandButton* x, const CommandButton* y) { return x->infoTag < y->infoTag; });
  for (std::size_t i = 0; i < n; ++i) b.infoText(placedControl(b, byInfo[i]->tag), byInfo[i]->infoTag, byInfo[i]->info);
}

/** The buttons, then their info displays. */
inline void placeCommandsWithInfo(WindowBuilder& b, std::span<const CommandButton> buttons) {
  placeCommandButtons(b, buttons);
  placeCommandInfo(b, buttons);
}

}  // namespace window_sections
