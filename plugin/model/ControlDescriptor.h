#pragma once
// The record the plug-in keeps for each control: the parameter index (tag)
// the parameter entry acts on, the id under which the state chunk stores its
// value, its name, and where its value lives: the normalised field of a
// ParameterRecord, or a linked data object (a lane, a loop bar, a mouse
// area) that holds the value and carries it in the state chunk.

#include <atomic>
#include <cstdint>
#include <string>

class HvChunkableClass;

/**
 * One control descriptor. Built and linked while the plug-in is constructed
 * and left unchanged afterwards; `currentValue` may be read on any thread,
 * the registry operations run on the constructing and destroying thread.
 */
class ControlDescriptor {
 public:
  /** The flags value that marks an on/off or momentary button (bit 1). */
  static constexpr int32_t kSwitchFlag = 2;

  /**
   * Stores the arguments; `name` is copied, or "empty" when null. Default
   * value 0.0, reset bank 0, setting index -1, the three bytes clear, no unit text.
   */
  ControlDescriptor(int32_t stateId, int32_t tag, int32_t type, std::atomic<float>* valuePointer,
                    HvChunkableClass* linkedObject, const char* name, int32_t flags, float randomRange);

  /**
   * The current value: without a linked object the value at `valuePointer`
   * (0.0 when there is none); a linked lane table (chunk id 4) read normalised at
   * `index - tag`; a linked mouse area (chunk id 6) the value of its first
   * target (0.0 when null); any other linked object 0.0.
   */
  float currentValue(int index) const;
  /** `currentValue(index) + randomRange · amount`, held to 0..1 (NaN gives 0). */
  float valueWithOffset(float amount, int index) const;
  /** True when the flags mark a switch. */
  bool isSwitch() const { return (flags & kSwitchFlag) != 0; }

  /**
   * Marks the value as a per-user setting (`keptInRegistry`) and reads it:
   * the text value named like the descriptor under the product's key, parsed
   * in the C locale as the number at its start (0.0 when it starts with none).
   * A missing value, one of 64 or more characters, or a number that is not
   * finite as a float gives `defaultValue`. Constructing thread.
   */
  float readRegistryValue(float defaultValue);
  /**
   * Writes the value back as the text value named like the descriptor: the
   * normalised value as "%f" in the C locale (0.25 gives "0.250000"), or with
   * `textFromLinkedObject` the linked object's name (nothing when it has none).
   * Destroying thread.
   */
  void writeRegistryValue() const;

  int32_t stateId;                   ///< key of the record in the state chunk; -1 = not stored by id
  int32_t tag;                       ///< the parameter index 0..585
  int32_t type;                      ///< 1 in every descriptor
  std::atomic<float>* valuePointer;  ///< the record's normalised field; null with a linked object
  float randomRange;                 ///< scale of the random offset of `valueWithOffset`
  float defaultValue = 0.0f;         ///< applied by the reset list, copied into the pattern snapshot's rows
  HvChunkableClass* linkedObject;    ///< the data object holding the value, or null
  std::string name;                  ///< the control's name; "empty" when built without one
  std::string unitText;              ///< shown behind the value in the host's display; empty here
  int32_t flags;                     ///< 1 as built; kSwitchFlag for switches
  int32_t resetBank = 0;             ///< the bank whose state read resets it (with the reset list)
  int32_t settingIndex = -1;         ///< the global setting it mirrors: 0 "ignorePrgChange", 1 "CC Map Recall isolate"
  bool keptInRegistry = false;       ///< a per-user value: read at construction, written at destruction, left alone by states
  bool textFromLinkedObject = false; ///< the registry text is the linked object's name
  bool reservedByte = false;         ///< read by nothing
};
