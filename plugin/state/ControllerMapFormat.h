#pragma once
// The controller-map format ("hvm", "Pelkor CC Map"): after the chunk
// header, the map version 101, the plug-in data id 20709, then for each
// controller 0..127 its count and that many entries {int tag; int sub}.
// Maps of a version below 101 hold the tag alone (sub 0); a newer map
// version is not read.
//
// The map is handled as a plain image (one vector of bindings per
// controller): taken from the live lists at once, written from the image in
// both passes, and parsed into an image aside, so a partial map never reaches
// the lists.

#include <array>
#include <cstdint>
#include <vector>

#include "plugin/midi/MidiAssignment.h"

class HvChunk;

/** The map version this plug-in writes and the newest it reads. */
inline constexpr int32_t kCcMapVersion = 101;
/** The first map version whose entries carry a sub-element. */
inline constexpr int32_t kCcMapFirstVersionWithSub = 101;

/** The bindings of the 128 controllers, controller 0 first. */
using ControllerMapImage = std::array<std::vector<MidiAssignment>, kControllerCount>;

/** Copies the published entries of every list. Take it while no other user-interface writer edits the lists. */
ControllerMapImage snapshotControllerMap(const ControllerAssignmentLists& lists);

/** Writes version, data id and the 128 lists of `image` at the chunk's cursor (either pass). */
void writeControllerMap(HvChunk& chunk, const ControllerMapImage& image);

/** What parsing a map found. */
enum class ControllerMapParse {
  kWhole,            ///< `image` holds the whole map
  kNewerMapVersion,  ///< a map version above 101: not read
  kWrongDataId,      ///< the data id is not 20709
  kBroken,           ///< a count below 0 or beyond the words left, or the chunk ended early
};

/** Reads a map from the chunk's cursor into `image` (cleared first); `image` is whole only with kWhole. Any thread but the audio thread (it allocates). */
ControllerMapParse parseControllerMap(HvChunk& chunk, ControllerMapImage& image);
