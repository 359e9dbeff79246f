#pragma once
// File and folder dialogs of the plug-in, run through the GUI toolkit's file
// selector: the plain dialogs with their fixed file types, and the chooser's
// own dialogs over the types added to it, which remember the last folder in
// a setting of the product's key. User-interface thread.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/vst/VstFileSelect.h"

class AudioEffectX;
class EditorKeyboardHook;

/** One file type a chooser offers: its description and its extension (without the dot). */
struct FileTypeEntry {
  std::string description;
  std::string extension;
};

/** The dialogs on behalf of one plug-in. */
class HvFileChooser {
 public:
  /** Bytes of a plain dialog's path buffer (the start folder in, the choice out). */
  static constexpr std::size_t kPathBytes = 256;
  /** Bytes a load dialog takes as its answer, terminator included. */
  static constexpr std::size_t kLoadAnswerBytes = 256;
  /** Bytes a save or folder dialog takes as its answer, terminator included. */
  static constexpr std::size_t kSaveAnswerBytes = 1024;
  /** The answer of a selector that picked nothing: a save dialog adds no extension to it. */
  static constexpr const char* kNoSelection = "EMPTY";
  /** The setting name that remembers no folder. */
  static constexpr const char* kNoSetting = "notset";

  /**
   * A chooser for `effect` (may be null), offering `extension` described by
   * `typeDescription` when both are given. The save dialogs set the editor's
   * keyboard flag through `keyboard` while their selector is open (null: nothing).
   */
  explicit HvFileChooser(AudioEffectX* effect, const char* extension = nullptr,
                         const char* typeDescription = nullptr, EditorKeyboardHook* keyboard = nullptr);
  virtual ~HvFileChooser();
  HvFileChooser(const HvFileChooser&) = delete;
  HvFileChooser& operator=(const HvFileChooser&) = delete;

  // --- Plain dialogs: `path` holds kPathBytes, gives the start folder and receives the choice ---

  /** "Choose a file to load": audio files (aif, aiff, wav) for "wav", else a "Preset file" of `extension`. True when chosen; `path` unchanged otherwise. */
  bool selectFileToLoad(char* path, const char* extension);
  /**
   * "Choose a file to save" from `startFolder` (null: `path`): audio files (wav, aif) for "wav", else `extension`.
   * True when chosen; an answer that ends in none of the offered extensions (any case) gets the first one
   * (no choice, `path` unchanged, when that no longer fits kPathBytes).
   */
  bool selectFileToSave(char* path, const char* extension, const char* startFolder);
  /** A folder selection titled `title` (null: "Select Directory"). True when chosen. */
  bool selectDirectory(char* path, const char* title);

  // --- The chooser's dialogs over `fileTypes`; `settingName` remembers the folder ("notset": none) ---

  /** Appends a file type to those offered. */
  void addFileType(std::string description, std::string extension);
  /** "Choose a file to load"; true when chosen, the path in `*result` (empty otherwise). */
  bool openFileDialog(std::string* result, std::string settingName);
  /** "Save File"; true when chosen, the path in `*result` with "." and the first type's extension appended unless it ends with it (any case). */
  bool saveFileDialog(std::string* result, std::string settingName);
  /** "Select Directory"; true when chosen, the folder in `*result`. */
  bool chooseFolderDialog(std::string* result, std::string settingName);

  /** The plug-in on whose behalf the selector runs. */
  AudioEffectX* effect;
  /** The types the chooser's dialogs offer, in the order added. */
  std::vector<FileTypeEntry> fileTypes;
  /** "Preset file". */
  std::string description = "Preset file";

 private:
  /** Runs `select` (title, types and start folder filled) into an answer buffer of `answerBytes`; the keyboard flag is set meanwhile when `wantsKeyboard`. */
  bool runSelector(VstFileSelect& select, char* answer, std::size_t answerBytes, bool wantsKeyboard);
  bool runPlainDialog(VstInt32 command, const char* title, const char* startFolder, std::vector<VstFileType> types,
                      char* path, bool wantsKeyboard);
  bool runChooserDialog(VstInt32 command, const char* title, const std::string& settingName, std::string* result);

  EditorKeyboardHook* keyboard_;
};
