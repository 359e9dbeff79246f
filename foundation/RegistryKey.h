#pragma once
// One open key of the current user's settings: the maker's key
// "Software\Halvardsoft" and one product's sub-key, with string and 32-bit
// integer values. Typically built for one operation and let go out of scope.

#include <cstddef>
#include <string>

#include "platform/win/Registry.h"

/** An open settings key; the object belongs to the thread that built it. Never used on the audio thread. */
class RegistryKey {
 public:
  /** Texts of up to this many characters are read back. */
  static constexpr std::size_t kMaxStringLength = 1023;

  /** Opens, creating when needed, "Software\Halvardsoft\<subKey>"; `key` stays null when that fails. */
  explicit RegistryKey(const char* subKey);
  /** Closes the key. */
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  /** True when the key could be opened. */
  bool isOpen() const { return key != nullptr; }

  /** Reads the value `name` into `out` (at most 4 bytes, whatever the stored type); false and `out` unchanged when missing or longer. */
  bool readDword(const char* name, int* out) const;

  /**
   * Reads the text value `name` into `out`, which holds `outSize` bytes.
   * False and `out` unchanged when the key is not open, the value is missing
   * or not a text, holds more than kMaxStringLength characters, or does not
   * fit into `out` with its terminator.
   */
  bool readString(const char* name, char* out, std::size_t outSize) const;
  /** The same into a fixed array. */
  template <std::size_t N>
  bool readString(const char* name, char (&out)[N]) const {
    return readString(name, out, N);
  }
  /** The same into a string. */
  bool readString(const char* name, std::string& out) const;

  /** Stores `value` as a 32-bit value, replacing a value of any type; false (old value kept) when it could not be written. */
  bool writeDword(const char* name, int value);

  /** Stores `text` as a text value, replacing a value of any type; false (old value kept) when it could not be written. */
  bool writeString(const char* name, const char* text);

 private:
  win::HKEY key = nullptr;
};
