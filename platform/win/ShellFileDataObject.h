#pragma once
// The stand-in's data object for files of the shell: what a shell folder
// gives for its items and what the drag loop reads back to record which
// files were dragged. Reference counted; counted among the live objects.

#include <string>
#include <vector>

#include "platform/win/ComObject.h"
#include "platform/win/OleDragDrop.h"

namespace win {

/** A data object carrying the full paths of some files. */
class ShellFileDataObject final : public ComObject<ShellFileDataObject, IDataObject, IID_IDataObject> {
 public:
  /** Starts with one reference, for the caller. */
  explicit ShellFileDataObject(std::vector<std::string> paths);

  /** The files carried, in the order given. */
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  friend class ComObject<ShellFileDataObject, IDataObject, IID_IDataObject>;
  ~ShellFileDataObject();

  std::vector<std::string> paths_;
};

}  // namespace win
