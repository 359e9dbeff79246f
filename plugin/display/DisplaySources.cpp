#include "plugin/display/DisplaySources.h"

#include <bit>
#include <type_traits>

#include "plugin/sequencer/KeyMaps.h"

namespace {

constexpr float kFirstActionKey = 52.0f;
constexpr float kLastActionKey = 59.0f;

using FloatWords = std::array<float, sizeof(DisplaySourceValues) / sizeof(float)>;
static_assert(std::is_trivially_copyable_v<DisplaySourceValues> && sizeof(FloatWords) == sizeof(DisplaySourceValues),
              "the published values are floats only");

float actionIndex(float note) {
  return note >= kFirstActionKey && note <= kLastActionKey ? static_cast<float>(clampIndex(note - kFirstActionKey, 8))
                                                           : -1.0f;
}

}  // namespace

std::array<float, DisplaySourceValues::kSlots> slotActionIndices(const KeyMaps& maps) {
  const KeyMap& map = maps.maps[0];
  std::array<float, DisplaySourceValues::kSlots> actions{};
  for (int slot = 0; slot < DisplaySourceValues::kSlots; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    actions[s] = map.slotVelocities[s] > 0.0f ? actionIndex(map.slotNotes[s]) : -1.0f;
  }
  const float onScreen = actionIndex(maps.onScreenKey.load(std::memory_order_relaxed));
  if (onScreen >= 0.0f) actions[0] = onScreen;
  return actions;
}

void DisplaySources::publish(const DisplaySourceValues& values) {
  const auto words = std::bit_cast<FloatWords>(values);
  for (std::size_t i = 0; i < words.size(); ++i) floats_[i].store(words[i], std::memory_order_relaxed);
}

DisplaySourceValues DisplaySources::read() const {
  FloatWords words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = floats_[i].load(std::memory_order_relaxed);
  return std::bit_cast<DisplaySourceValues>(words);
}
