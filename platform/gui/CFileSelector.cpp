#include "platform/gui/CFileSelector.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/win/UserInteraction.h"

namespace {

// The handler takes one extension per type; the Windows form is the one the
// system fills for every type, the others stand in when it is missing.
std::string extensionOf(const VstFileType& type) {
  if (!type.dosType.empty()) return type.dosType;
  if (!type.unixType.empty()) return type.unixType;
  return type.macType.starts_with('.') ? type.macType.substr(1) : type.macType;
}

win::FileSelectionRequest requestFor(const VstFileSelect& select) {
  win::FileSelectionRequest request;
  request.command = select.command;
  request.title = select.title;
  request.initialPath = select.initialPath;
  if (select.fileTypes != nullptr) {
    for (VstInt32 i = 0; i < select.nbFileTypes; ++i) {
      request.types.push_back({select.fileTypes[i].name, extensionOf(select.fileTypes[i])});
    }
  }
  request.returnCapacity = static_cast<std::size_t>(select.sizeReturnPath);
  return request;
}

}  // namespace

CFileSelector::CFileSelector(AudioEffectX* effect) : effect(effect) {}

CFileSelector::~CFileSelector() = default;

long CFileSelector::run(VstFileSelect* vstFileSelect) {
  if (vstFileSelect == nullptr) return 0;
  vstFileSelect->nbReturnPath = 0;
  if (vstFileSelect->returnPath == nullptr || vstFileSelect->sizeReturnPath <= 0) return 0;

  const std::optional<std::string> answer = win::userInteraction().selectFile(requestFor(*vstFileSelect));
  // A path cut to fit, or cut at a NUL, would name another file: such an answer counts as no choice.
  if (!answer || answer->empty() || answer->find('\0') != std::string::npos ||
      answer->size() + 1 > static_cast<std::size_t>(vstFileSelect->sizeReturnPath)) {
    return 0;
  }
  std::memcpy(vstFileSelect->returnPath, answer->c_str(), answer->size() + 1);
  vstFileSelect->nbReturnPath = 1;
  return 1;
}
