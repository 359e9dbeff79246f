#pragma once
// A parameter whose value selects one of N pages of the editor: the group
// bits it governs (its mask) and, per page, the groups shown while that page
// is chosen. Choosing a page copies the page's bits, within the mask, into
// the editor's set of visible groups; groups outside the mask are never
// touched, so switches with disjoint masks leave each other alone.

#include <array>

#include "widgets/lanes/GroupFlagSet.h"

/** One page switch; built once with the model, then only read. Any thread. */
class PageSwitch {
 public:
  static constexpr int kMaxPages = 16;

  /** A switch of `pageCount` pages (1..16), no groups in mask or pages. */
  explicit PageSwitch(int pageCount = 1);

  /** The page a normalised value chooses: trunc(min(N · v + 0.001, N − 1)), v held to 0..1 first (NaN as 0). */
  int pageFor(float v) const;

  /**
   * Shows `page` (held to 0..N−1) in `visible`. While group 0 of `visible`
   * is set: for every mask group in ascending order whose bit differs from
   * the page's, sets it to the page's bit and calls `onChange(group)`.
   * Otherwise clears every mask group that is set in `visible`.
   */
  template <typename OnChange>
  void show(int page, GroupFlagSet& visible, OnChange&& onChange) const;
  /** `show` without a change callback. */
  void show(int page, GroupFlagSet& visible) const {
    show(page, visible, [](int) {});
  }

  /** Adds `group` to the mask. */
  void addToMask(int group) { mask_.setFlag(group); }
  /** Makes `group` visible on `page` (0..N−1). */
  void showOnPage(int page, int group);

  int pageCount() const { return pageCount_; }
  const GroupFlagSet& mask() const { return mask_; }
  /** The groups page `page` (held to 0..N−1) shows. */
  const GroupFlagSet& pageSet(int page) const { return pages_[heldPage(page)]; }

 private:
  int heldPage(int page) const;

  int pageCount_;
  GroupFlagSet mask_;
  std::array<GroupFlagSet, kMaxPages> pages_;
};

template <typename OnChange>
void PageSwitch::show(int page, GroupFlagSet& visible, OnChange&& onChange) const {
  const GroupFlagSet& chosen = pages_[heldPage(page)];
  const bool editorShowsPages = visible.testFlag(0);
  for (int group = 0; group < GroupFlagSet::kFlagCount; ++group) {
    if (!mask_.testFlag(group)) continue;
    if (editorShowsPages) {
      const bool on = chosen.testFlag(group);
      if (on != visible.testFlag(group)) {
        visible.setFlagState(group, on);
        onChange(group);
      }
    } else if (visible.testFlag(group)) {
      visible.clearFlag(group);
    }
  }
}
