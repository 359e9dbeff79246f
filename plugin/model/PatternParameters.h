#pragma once
// The per-pattern parameters: 34 settings (root key, scale, playback modes,
// resolution, swing, the modulation tracks' controllers, modes and switches,
// gate time multiply) that each of the 16 patterns keeps for itself. A
// per-pattern parameter stores its value into the current pattern's row when
// it is set; selecting a pattern dispatches its row again. The clipboard for
// copying a pattern's settings to another is shared by every plug-in
// instance of the process.

#include <array>
#include <atomic>

class ParameterSink;

inline constexpr int kPatternCount = 16;
inline constexpr int kPatternParameterCount = 34;

/** The parameter index of each position (position 24 holds none: −1, which the parameter entry ignores). */
extern const std::array<int, kPatternParameterCount> kPatternParameterTags;

/**
 * The process-wide pattern clipboard: 34 values and a filled flag, all
 * atomic, so that instances on different threads may copy and paste at the
 * same time (a paste racing a copy may mix the two patterns' values).
 */
class PatternClipboard {
 public:
  /** Stores the 34 values, then marks the clipboard filled. */
  static void store(const std::array<float, kPatternParameterCount>& values);
  /** When filled, copies the values into `values` and answers true; else leaves them and answers false. */
  static bool load(std::array<float, kPatternParameterCount>& values);
  /** True once a pattern was copied. */
  static bool filled();
  /** Empties the clipboard (a fresh process state; tests). */
  static void clear();
};

/**
 * The snapshot `patternValues[16][34]` with its row `currentPattern`, and
 * the operations on it. Values may be stored from any thread (the parameter
 * entry); the sequencer selects and applies patterns on the audio thread.
 * Nothing allocates or locks.
 */
class PatternParameters {
 public:
  /** Dispatches through `sink`; every value 0, pattern 0. */
  explicit PatternParameters(ParameterSink& sink);

  /** The position of parameter `index` among the 34, or −1 when it is not a per-pattern parameter. */
  static int positionOf(int index);

  /** The parameter entry's snapshot step: a per-pattern `index` stores `value` into the current pattern's row. */
  void storeParameter(int index, float value);

  /** Makes `pattern` (held to 0..15) the current row without applying it. */
  void setCurrentPattern(int pattern);

  /** When `pattern` (held to 0..15) differs from the current one: makes it current and applies all 34. Answers whether it changed. */
  bool selectPattern(int pattern);

  /** Sets each of the first `count` (held to 0..34) positions' parameters to the current row's value, in position order. */
  void applyPatternParameters(int count);

  /** Copies the current row into the process-wide clipboard and marks it filled. */
  void copyPatternParameters();

  /** When the clipboard is filled: copies it into the current row and applies all 34; else nothing. */
  void pastePatternParameters();

  /** For each position `from`..`to` − 1 (held to 0..34), the parameter's stored value into all 16 rows. */
  void fillPatternParameters(int from, int to);

  /** The stored value of `position` in `pattern` (both held to their ranges). */
  float value(int pattern, int position) const;

  /** Stores `v` at `position` of `pattern` (both held to their ranges). */
  void setValue(int pattern, int position, float v);

  /** One pattern's 34 values. */
  using Row = std::array<std::atomic<float>, kPatternParameterCount>;

  /** The snapshot: each pattern's 34 values, position order. */
  std::array<Row, kPatternCount> patternValues{};
  /** The snapshot row the parameter entry writes and a pattern change applies, 0..15. */
  std::atomic<int> currentPattern{0};

 private:
  ParameterSink& sink_;
};
