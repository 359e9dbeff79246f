#pragma once
// The search for a sample file that a state names but that is not where the
// state says: first the factory samples of the content folder, then the
// folder the user chose last during the same state read, then (unless
// silent) the user is asked and may pick the file in the audio-file dialog.

#include <string>

class AudioEffectX;
class HvSampleDataInterface;

/** One state read's sample search; it remembers the folder of a file the user chose for its lifetime. User-interface thread only. */
class SampleSearch {
 public:
  /** The question asked before the dialog; %s is the file's name. */
  static constexpr const char* kQuestion = "The file %s could not be found!\nDo you want to search for the file ?";

  /** A search whose dialogs run on behalf of `effect` (may be null). */
  explicit SampleSearch(AudioEffectX* effect) : effect_(effect) {}

  /**
   * Loads the file named by `sample`'s path (the text after its last "/")
   * from the content folder's "Samples/Factory/", else from the remembered
   * folder; unless `silent` then asks the question, and OK opens the load
   * dialog for audio files: a chosen file is loaded and its folder
   * remembered. True when a file was loaded into the sample.
   */
  bool search(HvSampleDataInterface& sample, bool silent);

 private:
  /** Loads the plain file of `folder` named exactly `name`; true when one was there and loaded. */
  static bool loadFromFolder(HvSampleDataInterface& sample, std::string folder, const std::string& name);
  /** The content folder's factory samples, or "" without a content folder. */
  static std::string factoryFolder();

  AudioEffectX* effect_;
  std::string rememberedFolder_;
};
