#pragma once
// What the preset tests share: a bank's state image, a plug-in whose state
// differs from a new one in both banks, and preset files it writes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"

namespace testing_support {

/** The state chunk `plugin` writes for `bank`, as words (empty when it failed). */
inline std::vector<uint32_t> bankImage(HvUniClient& plugin, int bank) {
  HvChunk chunk;
  if (!plugin.writeStateChunk(&chunk, bank)) return {};
  return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
}

/** Where two images first differ ("same" when they do not), for failure messages that fit on a line. */
inline std::string firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return "word " + std::to_string(i) + ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
  }
  if (a.size() != b.size()) return "lengths " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  return "same";
}

/**
 * Gives `plugin`'s bank `bank` values of its own, offset by `shade` so that
 * two edited plug-ins differ too: bank 0 the root key, a pattern row, a
 * binding and its preset name; bank 1 the synthesizer's level and cutoff and
 * its preset name. No per-user value (a preset keeps those). Then settles
 * the plug-in, so that what it writes reads back the same.
 */
inline void editBank(HvUniClient& plugin, int bank, float shade = 0.0f) {
  if (bank == 0) {
    plugin.setParameter(0, 0.75f - shade);  // root key, per pattern
    plugin.patternParameters.setValue(5, 8, 0.3f + shade);
    ASSERT_TRUE(plugin.assignMidiController(7, {12, 0}));
    plugin.presetNames[0] = "Lead";
  } else {
    plugin.setParameter(17, 0.25f + shade);  // synthesizer level
    plugin.setParameter(25, 0.6f - shade);   // filter cutoff
    plugin.presetNames[1] = "Bass";
  }
  settle(plugin);
}

/** Both banks' edits. */
inline void editBothBanks(HvUniClient& plugin, float shade = 0.0f) {
  editBank(plugin, 0, shade);
  editBank(plugin, 1, shade);
}

/** Saves `plugin`'s bank `bank` as the preset file `path`, creating its folder. */
inline void writePresetFile(HvUniClient& plugin, const std::filesystem::path& path, int bank = 0) {
  std::filesystem::create_directories(path.parent_path());
  const std::array<PresetNameCell, 2> names = plugin.presetNames;
  ASSERT_TRUE(plugin.savePreset(path.c_str(), bank, nullptr));
  // Saving renames the bank's preset; the writer keeps its names.
  plugin.presetNames = names;
}

}  // namespace testing_support
