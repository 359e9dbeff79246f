#pragma once
// The 130 targets of a modulation track (controllers 0 to 127, aftertouch,
// program change) as the target menus list them, in thirteen sub-menus.

#include <array>
#include <span>

/** One sub-menu of the target list: its title and its entries in order. */
struct TargetGroup {
  const char* title;
  std::span<const char* const> entries;
};

/** The thirteen sub-menus; their entries, counted in order, are the targets 0 to 129. */
const std::array<TargetGroup, 13>& modulationTargetGroups();
