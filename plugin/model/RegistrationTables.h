#pragma once
// Which control descriptor goes into which registration list of the plug-in,
// in which order: the two state lists, the host parameter slots and the
// descriptors that no state stores by id. The model build takes bank 1's
// members and the host switches from here; the tests hold the built lists
// against all four tables.

#include <array>
#include <cstdint>

/** What a state record holds: a descriptor's plain value or the chunk of its linked data object. */
enum class StateRecordKind : uint8_t {
  value,          ///< the normalised value of a ParameterRecord
  tableXY,        ///< an HvTableXY lane
  listLine,       ///< an HvListLine lane
  btnLine,        ///< an HvBtnLine lane
  zoneContainer,  ///< an HvZoneHandlerContainer loop bar
  mouseArea,      ///< an HvMouseAreaChunk
};

/** One entry of a state list. */
struct StateListEntry {
  int32_t stateId;
  int32_t tag;
  const char* name;
  StateRecordKind record;
};

/** One host parameter slot: the descriptor of index `tag`. */
struct HostParameterEntry {
  int32_t tag;
  const char* name;
  int32_t stateId;
  bool isSwitch;  ///< its descriptor's flags are 2, reported to the host as a switch
};

/** A descriptor without a state id (only in the control list, and for some in other lists). */
struct UnstoredDescriptorEntry {
  int32_t tag;
  const char* name;
  StateRecordKind record;
};

inline constexpr int kStateListBank0Count = 117;
inline constexpr int kStateListBank1Count = 23;
inline constexpr int kHostParameterCount = 46;
inline constexpr int kUnstoredDescriptorCount = 170;

/** Bank 0, the record order of every state chunk and global preset. */
extern const std::array<StateListEntry, kStateListBank0Count> kStateListBank0;
/** Bank 1, the synthesizer presets: a subsequence of bank 0 in the same order. */
extern const std::array<StateListEntry, kStateListBank1Count> kStateListBank1;
/** Host parameter slots 0..45. */
extern const std::array<HostParameterEntry, kHostParameterCount> kHostParameterTable;
/** The descriptors without a state id, in declaration order. */
extern const std::array<UnstoredDescriptorEntry, kUnstoredDescriptorCount> kUnstoredDescriptorTable;
