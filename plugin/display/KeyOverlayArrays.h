#pragma once
// The objects the key overlays draw over the on-screen keyboard, one per key
// of its 49 (four octaves and the top C): place, size and the two further
// per-key values the overlay views are bound to. Filled once when the
// plug-in is made and never changed, so the editor reads them freely.

#include <array>

/** One keyboard mode's overlay arrays. */
struct KeyOverlayArrays {
  static constexpr int kKeys = 49;
  static constexpr float kWhiteKeySpacing = 24.0f;

  KeyOverlayArrays() {
    // White keys 24 pixels apart; each black key halfway over the white key before it.
    constexpr std::array<bool, 12> kBlack{false, true, false, true, false, false, true, false, true, false, true, false};
    int whiteKeys = 0;
    for (int key = 0; key < kKeys; ++key) {
      const auto k = static_cast<std::size_t>(key);
      if (kBlack[k % 12]) {
        x[k] = kWhiteKeySpacing * static_cast<float>(whiteKeys - 1) + kWhiteKeySpacing / 2.0f;
      } else {
        x[k] = kWhiteKeySpacing * static_cast<float>(whiteKeys++);
      }
    }
    y.fill(0.0f);
    width.fill(25.0f);
    height.fill(49.0f);
    sixth.fill(55.0f);
    eighth.fill(0.0f);
  }

  float count = static_cast<float>(kKeys);
  std::array<float, kKeys> x{};
  std::array<float, kKeys> y{};
  std::array<float, kKeys> width{};
  std::array<float, kKeys> height{};
  std::array<float, kKeys> sixth{};
  std::array<float, kKeys> eighth{};
};
