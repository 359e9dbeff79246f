#include "platform/win/ShellFileDataObject.h"

#include <utility>

#include "platform/win/ShellRecord.h"

namespace win {

ShellFileDataObject::ShellFileDataObject(std::vector<std::string> paths) : paths_(std::move(paths)) {
  countShellObject(+1);
}

ShellFileDataObject::~ShellFileDataObject() { countShellObject(-1); }

}  // namespace win
