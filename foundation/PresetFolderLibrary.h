#pragma once
// Every preset file of the sub-folders of one root folder, held in memory as
// whole chunk images: up to 128 folders of up to 128 presets each. The
// host's programs are the presets of the current folder, MIDI program
// changes take theirs from the folder "Midi Programs", and a program change
// on the audio thread only hands over a chunk that is already here.
//
// A scan builds the new folders aside (scanFolders, any time on the
// user-interface thread) and a separate step swaps them in (adoptFolders),
// answering the old set: the plug-in runs that swap inside its engine
// hand-shake and frees the old set afterwards, so the audio thread never
// reads a folder while it changes.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"

/** One preset file held whole: its words (cursor at word 0, header fields read) and its name (the file name without its last extension). */
class NamedChunk : public HvChunk {
 public:
  std::string name;
};

/** One preset folder: its name and its presets in load order. User-interface thread, except the read-only accessors. */
class PresetFolder {
 public:
  /** Presets a folder takes; later files are ignored. */
  static constexpr int kMaxPresets = 128;
  /** Bytes of presets a library holds at most, all folders together; later presets are ignored. */
  static constexpr std::size_t kMaxLibraryBytes = std::size_t{64} << 20;

  /** An empty folder named "empty". */
  PresetFolder() = default;

  /** Deletes every preset; the name becomes "empty". */
  void clear();

  /**
   * Loads the folder `path` afresh: its name becomes the path's last folder
   * name; its plain files whose names end with `extension` (no dot, in any
   * ASCII case: "Upper.HVE" too), sorted ignoring case, are loaded as presets
   * when they are chunk files of at least 8 words (9 from version 2) with a
   * format word (word 6) of at least `minimumFormat` and, from version 2
   * (word 7), the data id `dataId` in word 8. Anything else is skipped
   * without a word. Each preset keeps the words its header counts; presets
   * that would take the folder past `budget` bytes are skipped, and
   * `budget` drops by the bytes kept.
   */
  void load(const std::string& path, const std::string& extension, int minimumFormat, int dataId,
            std::size_t& budget);
  /** The same with the whole library's budget. */
  void load(const std::string& path, const std::string& extension, int minimumFormat, int dataId) {
    std::size_t budget = kMaxLibraryBytes;
    load(path, extension, minimumFormat, dataId, budget);
  }
  /** Bytes the presets hold. */
  std::size_t heldBytes() const;

  /** Preset `index`, null when out of range (negative included). Any thread. */
  NamedChunk* presetAt(int index) const;
  /** Presets held. */
  int presetCount() const { return static_cast<int>(presets.size()); }

  /** "empty" at construction and after clearing. */
  std::string name = "empty";
  /** Owned presets, in load order. */
  std::vector<std::unique_ptr<NamedChunk>> presets;
};

/** The outcome of one scan: the root (with a trailing "/") and its folders in listing order. */
struct PresetFolderSet {
  /** Folders a root gives; later sub-folders are ignored. */
  static constexpr int kMaxFolders = 128;

  std::string root;
  std::array<PresetFolder, kMaxFolders> folders;
  /** Folders in use, 0 to 128. */
  int folderCount = 0;
  /** Index of the folder named "Midi Programs", −1 when the scan found none. */
  int currentFolder = -1;
};

/** The preset folders of one root. Scans and changes on the user-interface thread; the accessors may be called on the audio thread between changes. */
class PresetFolderLibrary {
 public:
  /** A library of presets ending in `extension` (the plug-in passes "hve", 1, 20709); no folders yet. */
  PresetFolderLibrary(std::string extension, int minimumFormat, int dataId);
  ~PresetFolderLibrary();
  PresetFolderLibrary(const PresetFolderLibrary&) = delete;
  PresetFolderLibrary& operator=(const PresetFolderLibrary&) = delete;

  /**
   * Scans `root` without touching the library: every sub-folder (up to 128,
   * in name order, empty ones too) is loaded; the one named "Midi Programs"
   * becomes the current folder. A missing root gives a set of no folders.
   */
  std::unique_ptr<PresetFolderSet> scanFolders(const std::string& root) const;
  /** Makes `scanned` the library's content (null: an empty set) and answers the old content, to be freed by the caller. */
  std::unique_ptr<PresetFolderSet> adoptFolders(std::unique_ptr<PresetFolderSet> scanned);
  /** Both steps at once, freeing the old content (only where no audio thread reads the library). */
  void scanPresetFolders(const char* root);

  /** Loads folder `folder` again from disk without touching the library (an empty folder for an index out of range). */
  PresetFolder loadFolderAside(int folder) const;
  /** Puts `loaded` in place of folder `folder`; `loaded` receives the old folder, to be freed by the caller. False (nothing changed) for an index out of range. */
  bool adoptFolder(int folder, PresetFolder& loaded);
  /** Both steps at once for a folder in use; false for an index out of range. */
  bool reloadFolder(int folder);

  /** Clears every folder: no folders, no current folder. */
  void clearAllFolders();

  /** Preset `index` of folder `folder`, null when either is out of range (negative included). */
  NamedChunk* presetAt(int folder, int index) const;
  /** Preset `index` of the "Midi Programs" folder, null when there is none. */
  NamedChunk* currentFolderPreset(int index) const;
  /** Copies the preset's name, at most 64 characters and a terminator, into `out` (65 bytes); "empty" when there is no such preset; nothing for a null `out`. */
  void presetNameAt(char* out, int folder, int index) const;
  /** Index of the first preset of `folder` whose name equals `name` exactly; −1 when none or the folder is out of range. */
  int findPresetByName(int folder, const std::string& name) const;
  /** Index of the first folder in use named exactly `name`; −1 when none. */
  int findFolderByName(const std::string& name) const;
  /** Folder `folder`, null when out of range. */
  const PresetFolder* folderAt(int folder) const;
  /** Bytes the presets of every folder hold (at most PresetFolder::kMaxLibraryBytes). */
  std::size_t heldBytes() const;

  /** Folders in use, 0 to 128. */
  int folderCount() const { return folders_->folderCount; }
  /** Index of the "Midi Programs" folder of the last scan, −1 when none. */
  int currentFolder() const { return folders_->currentFolder; }
  /** The root last scanned, with a trailing "/" (empty before the first scan). */
  const std::string& root() const { return folders_->root; }

  /** Characters `presetNameAt` copies at most. */
  static constexpr int kMaxNameLength = 64;

 private:
  std::string extension_;
  int minimumFormat_;
  int dataId_;
  std::unique_ptr<PresetFolderSet> folders_;  // never null
};
