#pragma once
// The float buffer of the engine's control delay lines, the effects' delay
// memories and the table view's watched values: a block of samples with a
// used size within its capacity, allocated 16-byte aligned or from the
// ordinary heap, and, when tracked, entered in its owner's registered-buffer
// list for as long as the block lives, so that the owner can silence every
// such block at once.

#include <array>
#include <cstdint>

class RegisteredBufferList;

/**
 * One buffer; it owns its block. Allocation, resizing beyond the capacity
 * and release run off the audio thread (or with the audio thread held off);
 * reads, writes and resizes within the capacity allocate nothing and may run
 * on the audio thread. Sizes are in floats; a negative size counts as 0.
 */
class SampleBuffer {
 public:
  static constexpr int kListValueCount = 8;  ///< words written by setListValues
  static constexpr int kAlignment = 16;      ///< bytes, for aligned buffers

  /** An empty buffer: no block, no owner, neither tracked nor aligned. */
  SampleBuffer() = default;
  /** Stores the owner and flags, then allocate(`size`): `size` zeroed floats. */
  SampleBuffer(int size, RegisteredBufferList* owner, bool tracked, bool aligned);
  /** Releases the block (leaving the owner's list when tracked). */
  ~SampleBuffer();

  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;

  /** Releases any block, stores the flags and the owner, then allocate(`size`). */
  void init(int size, bool tracked, bool aligned, RegisteredBufferList* owner);

  /**
   * Frees the old block (unregistering it when tracked), allocates `n` floats
   * (16-byte aligned when `aligned`), sets capacity and size to `n`, registers
   * {block, 4·n bytes} when tracked and owned, and zero-fills it. 0 leaves no block.
   */
  void allocate(int n);

  /** Above the capacity: allocate(`n`), contents lost and zeroed; otherwise only size = `n`, contents kept. */
  void resize(int n);

  /**
   * Like resize, but a larger `n` keeps the contents: the old capacity's
   * floats move to the start of a new block of `n` floats whose rest is
   * zero; the old block is released and the new one registered.
   */
  void resizeFloatBuffer(int n);

  /**
   * Writes the eight words unchanged, bit for bit, into entries `index` to
   * `index` + 7. Nothing happens when `index` is negative or `index` + 7 is
   * not below the capacity.
   */
  void setListValues(int index, const std::array<int32_t, kListValueCount>& words);

  /** Zero-fills the whole capacity. */
  void clear();

  /**
   * Frees `block`, one this buffer allocated earlier, leaving the owner's list
   * when tracked. Null (or the current block) means the buffer's own block,
   * after which data is null and capacity and size are 0.
   */
  void release(float* block = nullptr);

  /** Register the block with the owner. */
  bool tracked() const { return tracked_; }
  /** Allocate 16-byte aligned (else from the ordinary heap). */
  bool aligned() const { return aligned_; }

  RegisteredBufferList* owner = nullptr;  ///< where a tracked block is registered, may be null
  float* data = nullptr;                  ///< the samples, null when empty
  int capacity = 0;                       ///< floats allocated
  int size = 0;                           ///< floats in use, 0..capacity; users may set it within that

 private:
  float* allocateBlock(int n) const;
  void freeBlock(float* block) const;
  void registerBlock(float* block, int n) const;
  void unregisterBlock(const float* block) const;

  // Both flags describe how the current block was obtained, so they change
  // only together with it (init).
  bool tracked_ = false;
  bool aligned_ = false;
};
