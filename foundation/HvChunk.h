#pragma once
// The one serialisation container: every preset, session state, controller
// map and lane record is a stream of 32-bit little-endian words with a word
// cursor. Integers and floats take one word, a string a length word and its
// bytes padded to whole words. A chunk is written twice: a counting pass that
// only advances the cursor, then a storing pass into a buffer of exactly the
// counted size. Every chunk that leaves memory starts with the five-word header
// (total words, chunk-format version, tempo, sample rate, magic).
//
// Reads are bounded by the words attached: a read past the end yields 0 (an
// absent string, zeroed bytes), leaves the cursor at the end and raises the
// sticky overrun flag, which a payload reader checks when it is done. A write
// past the allocated words stores nothing and raises the same flag.
//
// A chunk has no lock: one thread at a time (the plug-in writes its state on
// whichever thread asks for it; a MIDI program change reads on the audio
// thread, where reading allocates only for strings).

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

static_assert(std::endian::native == std::endian::little,
              "chunk words are stored in the machine's order, which must be little-endian");

/** Word stream with a cursor, the five-word header and the two-pass write. */
class HvChunk {
 public:
  /** Word 4 of every header: 26101977 (0x018E48D9). */
  static constexpr int32_t kMagic = 26101977;
  /** Header tempo of a chunk whose writer set none, in beats per minute. */
  static constexpr float kDefaultTempo = 120.0f;
  /** Header sample rate of a chunk whose writer set none, in Hz. */
  static constexpr float kDefaultSampleRate = 44100.0f;

  /** Empty chunk in counting mode: tempo 120, sample rate 44100, no buffer, cursor 0. */
  HvChunk();
  /** Frees the owned buffer; an outside buffer is left to its owner. */
  virtual ~HvChunk();
  HvChunk(const HvChunk&) = delete;
  HvChunk& operator=(const HvChunk&) = delete;

  // --- Buffer ---------------------------------------------------------------

  /** Replaces the buffer with `wordCount` zeroed words of its own (negative: none), reusing its own buffer when they fit; cursor and mode unchanged, overrun cleared. */
  void allocate(int32_t wordCount);
  /** Takes ownership of `words` (`wordCount` of them) in place of the buffer; sets `loaded` when not null. Cursor unchanged. */
  void attachBuffer(std::unique_ptr<uint32_t[]> words, int32_t wordCount);
  /** Reads `wordCount` words of outside bytes (a host's chunk) in place without owning them; they must outlive the chunk's use. Nothing is ever stored into them. */
  void attachExternal(const void* bytes, int32_t wordCount);
  /** Prepares a long-lived chunk for a new two-pass write: `loaded` 0, counting mode, cursor 0, overrun cleared. */
  void resetForCounting();
  /** Exchanges buffer, cursor, flags and header fields with `other` (a loader builds aside and swaps in on success). */
  void swapContent(HvChunk& other) noexcept;

  // --- Header ---------------------------------------------------------------

  /** Words of the header: 5. */
  static constexpr int32_t headerWords() { return 5; }
  /** Largest chunk file `loadFile` reads: 64 MiB, far above any preset, map or state. */
  static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;
  /** Counting: cursor + 5 and `version` = the running chunk-format version. Storing: takes the cursor as total, rewinds and writes the five words; cursor 5. */
  void writeHeader();
  /**
   * Rewinds and reads the five header words into `size`, `version`, `tempo`, `sampleRate`
   * and `magic`; cursor 5. Word 0 is taken as `size` only from 5 up to the words attached;
   * otherwise `size` is the words attached and the overrun flag is raised (so the whole
   * image must be attached: a header read from its first 20 bytes alone counts as short).
   * A file-backed chunk reads at its stream's position (rewind it first) and is bounded by its file.
   * Another magic shows "\t This is no valid <product> format!" unless `silent` and answers false.
   */
  bool readHeader(bool silent);
  /** True when the last header read was written by a newer chunk-format version than the running one. */
  bool isNewerVersion() const;

  // --- Chunk files ----------------------------------------------------------

  /**
   * Loads a chunk file (its words, header first) as this chunk's own
   * buffer: the words its header's total counts, no more (bytes behind them
   * are neither read nor kept); cursor 5, `size` that total, `loaded` set. False, with
   * the chunk's content kept, when the file is missing, shorter than the
   * header (silently), of another magic ("\t This is no valid <product>
   * format!"), shorter than its header's total, or beyond 64 MiB.
   * User-interface thread (it reads the file).
   */
  bool loadFile(const char* path);
  /** The same; with `silent` another magic is refused without the message. */
  bool loadFile(const char* path, bool silent);

  // --- Items (the file-backed chunk of the sample library overrides these) ---

  /** Appends one integer word. */
  virtual void writeInt(int32_t value);
  /** Appends one float word (its IEEE bits). */
  virtual void writeFloat(float value);
  /**
   * Appends `count` float words from `values` with one reservation (a lane's
   * rows). Each value is read as a relaxed atomic load, so a row that another
   * thread writes through atomic_ref can be written; null values write zeros.
   */
  virtual void writeFloats(const float* values, int32_t count);
  /** Appends the length word and the bytes, zero-padded to whole words; null or "" is the single word 0. */
  virtual void writeString(const char* text);
  /** Appends the first 4·(n/4) bytes of `source` (n = `byteCount`) as n/4 words; answers n/4. */
  virtual int32_t writeBytes(const void* source, int32_t byteCount);
  /** Reads one word as an integer (0 past the end). */
  virtual int32_t readInt();
  /** Reads one word into `*out` (when not null); answers `out`. */
  virtual int32_t* readIntRef(int32_t* out);
  /** Reads one word into `*out` (when not null) and answers it. */
  virtual int32_t readIntOut(int32_t* out);
  /** Reads one word as a float (0.0 past the end). */
  virtual float readFloat();
  /** Reads `count` words as floats into `out` with one bounds check (a lane's rows); words past the end read 0.0 and raise the overrun flag, as readFloat's do. */
  virtual void readFloats(float* out, int32_t count);
  /** Reads four words into `out[0..3]` (null: read past them). */
  virtual void readWords4(int32_t* out);
  /** Clears `out[0..3]`, then reads four words into it. */
  virtual void readWords4Cleared(int32_t* out);
  /**
   * Reads a length word L and L bytes, moving past the padding. L = 0 answers absent
   * (one word consumed); a negative L or one beyond the bytes left answers absent,
   * raises the overrun flag and leaves the cursor at the end.
   */
  virtual std::optional<std::string> readString();
  /** Copies 4·(n/4) bytes into `destination` (its tail n % 4 bytes untouched) and moves n/4 words; answers n/4. Past the end: zeroes them. */
  virtual int32_t readBytes(void* destination, int32_t byteCount);
  /** Raw bytes straight from the backing file; a memory chunk does nothing. */
  virtual void readRaw(void* destination, int32_t byteCount);
  /** Moves the cursor one word back (not before word 0). */
  virtual void stepBack();
  /** Reads past `wordCount` words (a record the reader does not take); past the end: cursor at the end, overrun. */
  virtual void skipWords(int32_t wordCount);

  // --- Two-pass writing -----------------------------------------------------

  /**
   * The whole two-pass write: resets for counting, runs `write(*this)`, allocates the
   * counted words, runs it again storing. `write` begins with `writeHeader` (which
   * rewinds the storing pass to word 0), then writes the payload. True when the
   * storing pass produced exactly the counted words; otherwise the image is dropped
   * (no buffer, cursor 0) and the answer is false. Set `tempo`/`sampleRate` before.
   */
  template <typename PayloadWriter>
  bool writeInTwoPasses(PayloadWriter&& write);
  /** True after a storing pass that filled its own buffer exactly, without overrun. */
  bool isStoredAsCounted() const;
  /**
   * Storing: overwrites word `position`, already written, with `value` (a
   * record's length written ahead of the words it counts); counting, or a
   * position not yet written: nothing. Memory chunks only.
   */
  void patchInt(int32_t position, int32_t value);

  // --- State ----------------------------------------------------------------

  /** Index of the next word to read or write. */
  int32_t cursor() const { return cursor_; }
  /** Moves the cursor (negative: 0); reads and writes bound it themselves. */
  void setCursor(int32_t cursor) { cursor_ = cursor < 0 ? 0 : cursor; }
  /** Words allocated or attached (0 without a buffer). */
  int32_t wordCount() const { return capacity_; }
  /** Words between the cursor and the end of the buffer (never negative). */
  int32_t wordsLeft() const { return cursor_ < capacity_ ? capacity_ - cursor_ : 0; }
  /** The buffer (null without one); the image is `cursor`·4 bytes after a storing pass. */
  const uint32_t* words() const { return reinterpret_cast<const uint32_t*>(data_); }
  /** True when the buffer was attached from outside (a file image, a host chunk). */
  bool isLoaded() const { return loaded_; }
  /** True in the counting pass: writes only advance the cursor. */
  bool isCountOnly() const { return countOnly_; }
  /** Enters (true) or leaves (false) counting mode; cleared before the storing pass. */
  void setCountOnly(bool countOnly) { countOnly_ = countOnly; }
  /** True once a read or write went past the end, or a header length was out of range (sticky until a new buffer or reset). */
  bool hasOverrun() const { return overrun_; }

  // --- Header fields (the last header read; tempo and sample rate also the ones written) ---

  /** Word 4 of the last header read. */
  int32_t magic = 0;
  /** Word 1 of the last header read; the counting `writeHeader` sets the running version. */
  int32_t version = 0;
  /** Tempo in BPM written into word 2 (set by the writer) or read from it. */
  float tempo = kDefaultTempo;
  /** Sample rate in Hz written into word 3 (set by the writer) or read from it. */
  float sampleRate = kDefaultSampleRate;
  /** Total words of the last header read (bounded to the words attached). */
  int32_t size = 0;

 protected:
  /** Words the chunk's image holds, which bound the header's total: the words attached (a file-backed chunk: its file's). */
  virtual int32_t storedWords() const { return capacity_; }
  /** Raises the sticky overrun flag without moving the cursor (a file-backed chunk's read past its file's end). */
  void markOverrun() { overrun_ = true; }
  /** Clears the overrun flag (a file-backed chunk starting over at its file's beginning). */
  void clearOverrun() { overrun_ = false; }

 private:
  /** Storing: the `count` words to fill at the cursor, or null (counting, or no room: overrun). Moves the cursor. */
  uint32_t* reserveWords(int64_t count);
  /** The `count` words to read at the cursor, or null past the end (overrun, cursor at the end). Moves the cursor. */
  const unsigned char* takeWords(int64_t count);
  void raiseOverrunAtEnd();
  int64_t wordsAfterCursor() const;
  void dropImage();

  std::unique_ptr<uint32_t[]> owned_;
  int32_t ownedWords_ = 0;               // words allocated in owned_ (capacity_ may use fewer)
  const unsigned char* data_ = nullptr;  // owned_ or the outside bytes
  int32_t capacity_ = 0;
  int32_t cursor_ = 0;
  bool loaded_ = false;
  bool countOnly_ = true;
  bool overrun_ = false;
};

template <typename PayloadWriter>
bool HvChunk::writeInTwoPasses(PayloadWriter&& write) {
  resetForCounting();
  write(*this);
  if (!overrun_) {
    allocate(cursor_);
    setCountOnly(false);
    write(*this);
    if (isStoredAsCounted()) return true;
  }
  dropImage();
  return false;
}
