#pragma once
// The plug-in's control descriptors as data: one entry per descriptor, in
// the order in which the plug-in declares and builds them. The state lists
// follow this order, so states written by one build are read by another only
// while it stays as it is.

#include <array>
#include <cstdint>

/** Number of control descriptors of the plug-in. */
inline constexpr int kControlDescriptorCount = 287;

/** One descriptor as built: parameter index, name and state id. */
struct ControlDescriptorEntry {
  int32_t tag;          ///< the parameter index 0..585; no two entries share one
  const char* name;     ///< the control's name (also its registry value's name when kept there)
  int32_t stateId;      ///< key of its record in the state chunk; -1 = not stored by id
};

/** The 287 descriptors in declaration order. */
extern const std::array<ControlDescriptorEntry, kControlDescriptorCount> kControlDescriptorTable;
