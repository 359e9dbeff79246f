#pragma once
// Stand-in for the operating system's message boxes and file selectors.
//
// Every box and every file or folder selection of the system goes through one
// replaceable handler. The default handler writes boxes to stderr, answers OK
// to an OK-only box and cancel to everything else; tests install a scripted
// handler and read back what was asked.

#include <optional>
#include <string>
#include <vector>

namespace win {

/** Box styles, as the system's box call takes them. */
inline constexpr int kBoxOk = 0;
inline constexpr int kBoxOkCancel = 1;

/** Box answers. */
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;

/** Selection commands of a file-selection request. */
inline constexpr int kSelectFileLoad = 0;
inline constexpr int kSelectFileSave = 1;
inline constexpr int kSelectDirectory = 3;

/** One file type offered by a selection: its description and its extension (no dot). */
struct FileTypeOffer {
  std::string description;
  std::string extension;
};

/** What a file or folder selection asks the user. */
struct FileSelectionRequest {
  int command = kSelectFileLoad;
  std::string title;
  std::string initialPath;             ///< start folder or file, may be empty
  std::vector<FileTypeOffer> types;    ///< in the order offered
  std::size_t returnCapacity = 0;      ///< bytes the caller can take, terminator included
};

/** Answers the system's boxes and selections; may be called from any thread. */
class UserInteractionHandler {
 public:
  virtual ~UserInteractionHandler() = default;
  /** Shows a box and waits for it to close; answers kAnswerOk or kAnswerCancel. */
  virtual int messageBox(const std::string& text, const std::string& title, int style) = 0;
  /** Runs a file or folder selection; answers the chosen path, or nothing when cancelled. */
  virtual std::optional<std::string> selectFile(const FileSelectionRequest& request) = 0;
};

/** The handler in use (the default one unless another was installed). */
UserInteractionHandler& userInteraction();

/** Installs a handler (null restores the default); answers the one it replaces. */
UserInteractionHandler* setUserInteractionHandler(UserInteractionHandler* handler);

}  // namespace win
