#pragma once
// Owned texts: a list of texts and a single text holder. Owned texts are
// allocated with new[] and freed with delete[].

#include <cstdint>

/** An owned list of texts. Used by one thread at a time. */
class HvCharList {
 public:
  /** Empty: no array, count 0. */
  HvCharList() = default;
  virtual ~HvCharList();
  HvCharList(const HvCharList&) = delete;
  HvCharList& operator=(const HvCharList&) = delete;

  /** Frees every non-null text of the first `count` entries and the array; `items` becomes null. */
  void clear();

  /** Appends a copy of `text` (null appends an empty text). */
  void add(const char* text);

  char** items = nullptr;  ///< owned texts, null when empty
  int32_t count = 0;       ///< entries of `items`
};

/** A text that is owned or only referred to. Used by one thread at a time. */
class HvString {
 public:
  /** No text, owned. */
  HvString() = default;
  /** A new zeroed buffer of `size` bytes, owned (no buffer for a size below 1). */
  explicit HvString(int size);
  /** Takes `text` (from new[]) and owns it. */
  explicit HvString(char* text);
  /** Takes `text` with the given ownership (owned texts come from new[]). */
  HvString(char* text, bool owned);
  /** Frees `text` when it is not null and owned. */
  virtual ~HvString();
  HvString(const HvString&) = delete;
  HvString& operator=(const HvString&) = delete;

  char* text = nullptr;  ///< the characters, or null
  uint8_t owned = 1;     ///< 1 when this object frees `text`
};
