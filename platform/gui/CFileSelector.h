#pragma once
// Stand-in for the GUI toolkit's file selector: runs one VST 2 file-selection
// record through the user-interaction handler (platform/win) and writes the
// chosen path into the record's answer buffer.

#include "platform/vst/VstFileSelect.h"

class AudioEffectX;

/** The file and folder selector of one plug-in. User-interface thread. */
class CFileSelector {
 public:
  /** A selector on behalf of `effect` (may be null; kept, never called). */
  explicit CFileSelector(AudioEffectX* effect);
  virtual ~CFileSelector();

  /**
   * Asks the handler for the selection `vstFileSelect` describes. Non-zero
   * when something was chosen: the path, terminated, is in `returnPath` and
   * `nbReturnPath` is 1. Zero (`returnPath` untouched, `nbReturnPath` 0) when
   * cancelled, for a null record or answer buffer, and for an answer that is
   * empty, holds a NUL byte or does not fit into `sizeReturnPath` bytes with
   * its terminator.
   */
  long run(VstFileSelect* vstFileSelect);

  /** The plug-in given at construction. */
  AudioEffectX* getEffect() const { return effect; }

 private:
  AudioEffectX* effect;
};
