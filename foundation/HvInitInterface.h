#pragma once
// The step-edit interface of every sequencer lane (lane tables, button and
// list rows, zone handlers and their containers): through it a lane is
// reset, copied into and pasted from the copy buffer, randomised, rotated,
// jittered and cloned without the caller knowing its class. Lanes that are
// not clones register with their HvSystemInfo, whose walks apply one
// operation to every registered lane with a given id.

#include <cstdint>

class HvSystemInfo;

/**
 * Base of every lane's step-edit part. Ranges are step indices, start
 * inclusive, end exclusive; for rotations an end of 0, for pastes a start
 * equal to the end, means the whole lane. Keys of -1 mean "none". Called on
 * the user-interface side (editor, parameter entry); never on the audio thread.
 */
class HvInitInterface {
 public:
  /** The key value (all bits set) that means "no key". */
  static constexpr int32_t kNoKey = -1;

  /** Group `id` (1 for the lanes the global commands act on); `unregistered` for clones. Keys -1, range 0..0. */
  HvInitInterface(int id, bool unregistered);
  /** Leaves the system's lane list when this lane registered itself. */
  virtual ~HvInitInterface();

  HvInitInterface(const HvInitInterface&) = delete;
  HvInitInterface& operator=(const HvInitInterface&) = delete;

  /** Resets every row or handler; the base does nothing. */
  virtual void initAll() {}
  /** Resets the current row; the base does nothing. */
  virtual void init() {}
  /** Replaces this lane's clone in its class's copy store by one holding steps from..to-1. Base: nothing. */
  virtual void copy(int from, int to);
  /** Fills steps from..to-1 from the stored clone, repeating its range. Base: nothing. */
  virtual void paste(int from, int to);
  /** Draws new values within the context's random range. Base: nothing. */
  virtual void randomize() {}
  /** Rotates steps from..to-1 one step towards the start. Base: nothing. */
  virtual void rotateLeft(int from, int to);
  /** Rotates steps from..to-1 one step towards the end. Base: nothing. */
  virtual void rotateRight(int from, int to);
  /** Varies the current values a little. Base: nothing. */
  virtual void jitter() {}
  /** Sets the group id. */
  virtual void setId(int newId) { id = newId; }
  /** A new unregistered lane of the same class and size with every value and both keys; caller owns it. Base: null. */
  virtual HvInitInterface* clone() { return nullptr; }

  int getId() const { return id; }
  int32_t getLaneKey() const { return laneKey; }
  void setLaneKey(int32_t key) { laneKey = key; }
  int32_t getCopyKey() const { return copyKey; }
  void setCopyKey(int32_t key) { copyKey = key; }
  /** True unless the lane key is -1 (compared as an unsigned 32-bit word). */
  bool hasLaneKey() const { return static_cast<uint32_t>(laneKey) != 0xFFFFFFFFu; }
  /** True unless the copy key is -1 (compared as an unsigned 32-bit word). */
  bool hasCopyKey() const { return static_cast<uint32_t>(copyKey) != 0xFFFFFFFFu; }
  /** The step range a stored clone holds; from equal to `to` means the whole length. */
  void setCopyRange(int from, int to) {
    copyFrom = from;
    copyTo = to;
  }
  int getCopyFrom() const { return copyFrom; }
  int getCopyTo() const { return copyTo; }
  bool isUnregistered() const { return unregistered; }
  /** The context this lane is registered with, null when it is not in any lane list. */
  HvSystemInfo* registeredSystem() const { return registeredWith; }

 protected:
  /**
   * Enters this lane in `system`'s lane list; lane classes call it at the end
   * of their constructors. Nothing for an unregistered lane, a null system or
   * a lane already registered.
   */
  void registerWith(HvSystemInfo* system);

  /** Leaves the lane list (the base destructor does it too); nothing when not registered. */
  void unregister();

  /** Takes over id, lane key and copy key of `lane` (for clones). */
  void takeKeysFrom(const HvInitInterface& lane);

  int id;
  int32_t laneKey = kNoKey;
  int32_t copyKey = kNoKey;
  int copyFrom = 0;
  int copyTo = 0;
  bool unregistered;

 private:
  friend class HvSystemInfo;
  HvSystemInfo* registeredWith = nullptr;
};
