#pragma once
// Stand-in for the VST 2 file-selection record: what a file or folder
// selector is asked (command, offered types, title, start folder) and where
// it writes its answer (a caller's buffer of a given size). The GUI layer's
// file selector runs it through the user-interaction handler.

#include <string>

#include "platform/vst/VstTypes.h"
#include "platform/win/UserInteraction.h"

/** Selection commands. */
inline constexpr VstInt32 kVstFileLoad = 0;        ///< choose one file to load
inline constexpr VstInt32 kVstFileSave = 1;        ///< choose a file name to save to
inline constexpr VstInt32 kVstDirectorySelect = 3; ///< choose a folder

static_assert(kVstFileLoad == win::kSelectFileLoad && kVstFileSave == win::kSelectFileSave &&
              kVstDirectorySelect == win::kSelectDirectory);

/** Kind of the offered types: files. */
inline constexpr VstInt32 kVstFileType = 0;

/** One file type a selector offers: its description and its extension in each system's form. */
struct VstFileType {
  std::string name;       ///< description shown to the user, e.g. "Preset file"
  std::string macType;    ///< "." and the extension, e.g. ".hve"
  std::string dosType;    ///< the extension without the dot, e.g. "hve"
  std::string unixType;   ///< the extension without the dot
  std::string mimeType1;  ///< empty when none
  std::string mimeType2;  ///< empty when none
};

/**
 * One selection request. The selector writes the chosen path, terminated,
 * into `returnPath` (`sizeReturnPath` bytes); a path that does not fit counts
 * as not chosen and leaves the buffer as it was.
 */
struct VstFileSelect {
  VstInt32 command = kVstFileLoad;   ///< kVstFileLoad, kVstFileSave or kVstDirectorySelect
  VstInt32 type = kVstFileType;      ///< kind of the offered types
  VstInt32 nbFileTypes = 0;          ///< entries of `fileTypes`
  VstFileType* fileTypes = nullptr;  ///< the types offered, in order; not owned
  std::string title;                 ///< the selector's title
  std::string initialPath;           ///< the start folder; empty: the selector's own
  char* returnPath = nullptr;        ///< the caller's answer buffer; not owned
  VstInt32 sizeReturnPath = 0;       ///< bytes of `returnPath`, terminator included
  VstInt32 nbReturnPath = 0;         ///< paths returned: 1 when chosen, 0 otherwise (one selection only)
};
