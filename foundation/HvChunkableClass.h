#pragma once
// The base of every data object that writes itself into a chunk stream and
// reads itself back (lanes, key zones and their handlers, sample records, the
// mouse-area record). Its chunk id tells the state reader which kind of
// record an object is and which value to take back from it after reading.

#include <cstdint>
#include <string>
#include <vector>

class HvChunk;

/** Chunk ids of the record kinds (`HvChunkableClass::chunkId`). */
enum HvChunkId : int32_t {
  kChunkIdDefault = 0,     ///< button rows, list rows, zone records and containers
  kChunkIdSampleData = 1,  ///< the sample library's sample record
  kChunkIdSampleZone = 2,  ///< the sample library's zone record
  kChunkIdRompler = 3,     ///< the sample player
  kChunkIdTable = 4,       ///< a lane table
  kChunkIdTableXY = 5,     ///< a lane table with rows
  kChunkIdMouseArea = 6,   ///< HvMouseAreaChunk
};

/** A data object with one chunk record. Called on whichever thread writes or reads the state. */
class HvChunkableClass {
 public:
  /**
   * How `readChunk` treats a record whose shape (rows, steps, handler count)
   * differs from the object's. `fromRecord` resizes the object to the record;
   * `keepBuilt` never resizes: the state reader uses it so that a file cannot
   * change the lanes the engine was built with (and reading allocates nothing).
   * Each reader documents what it does with the part of a record that does not fit.
   */
  enum class ReadShape { fromRecord, keepBuilt };

  /** Sets the record kind (`HvChunkId`). */
  explicit HvChunkableClass(int32_t chunkId = kChunkIdDefault) : chunkId_(chunkId) {}
  virtual ~HvChunkableClass() = default;

  /**
   * Reads the object's record at the chunk's cursor; with `skip` reads past it without
   * changing the object. 1 when read, 0 when not taken, other values for the record's own failures.
   */
  virtual int readChunk(HvChunk* chunk, bool skip) = 0;
  /** Appends the object's record at the cursor (in both passes of a two-pass write). */
  virtual void writeChunk(HvChunk* chunk) = 0;
  /** Takes normalised values 0..1 (a lane table does); the base ignores them. */
  virtual void setNormalisedValues(const std::vector<float>& values);
  /** Reads the record's values into `out` without taking them (a lane table does); the base reads nothing. */
  virtual void readChunkValues(HvChunk* chunk, std::vector<float>* out);
  /** Names the object (lanes with rows, sample data); the base ignores it. */
  virtual void setName(const char* name);
  /** The object's name, or null when it has none (the base). */
  virtual const std::string* getName() const;
  /** The name of the folder the object came from, or null (the base). */
  virtual const std::string* getFolderName() const;

  /** The record kind. */
  int32_t chunkId() const { return chunkId_; }
  /** Sets how later reads treat a record of another shape (`fromRecord` at construction). */
  void setReadShape(ReadShape mode) { readShape_ = mode; }
  /** How reads treat a record of another shape. */
  ReadShape readShape() const { return readShape_; }
  /** Words the object's record takes: a counting pass of `writeChunk` into a scratch chunk. */
  int32_t chunkSizeInWords();

 private:
  int32_t chunkId_;
  ReadShape readShape_ = ReadShape::fromRecord;
};
