#include "foundation/HvFileChooser.h"

#include <cstring>
#include <utility>

#include "foundation/EditorKeyboardHook.h"
#include "foundation/FileExtension.h"
#include "foundation/RegistryShortcuts.h"
#include "foundation/TextFunctions.h"
#include "platform/gui/CFileSelector.h"

namespace {

VstFileType fileType(const std::string& description, const std::string& extension) {
  return VstFileType{description, "." + extension, extension, extension, "", ""};
}

std::string textOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// A path buffer of kPathBytes that may lack its terminator: read no further.
std::string boundedPath(const char* path) {
  return path != nullptr ? std::string(path, strnlen(path, HvFileChooser::kPathBytes - 1)) : std::string();
}

// A save answer with the extension of the type it was saved as: kept when it
// ends in one of the offered extensions, else given the first one. The
// selector's "nothing picked" answer stays as it is, for the caller to see.
std::string savedPath(const std::string& answer, const std::vector<VstFileType>& types) {
  if (types.empty() || answer == HvFileChooser::kNoSelection) return answer;
  for (const VstFileType& type : types) {
    if (hasFileExtension(answer, type.dosType)) return answer;
  }
  return withFileExtension(answer, types.front().dosType);
}

}  // namespace

HvFileChooser::HvFileChooser(AudioEffectX* effect, const char* extension, const char* typeDescription,
                             EditorKeyboardHook* keyboard)
    : effect(effect), keyboard_(keyboard) {
  if (extension != nullptr && typeDescription != nullptr) addFileType(typeDescription, extension);
}

HvFileChooser::~HvFileChooser() = default;

void HvFileChooser::addFileType(std::string description, std::string extension) {
  fileTypes.push_back({std::move(description), std::move(extension)});
}

bool HvFileChooser::runSelector(VstFileSelect& select, char* answer, std::size_t answerBytes, bool wantsKeyboard) {
  select.type = kVstFileType;
  select.returnPath = answer;
  select.sizeReturnPath = static_cast<VstInt32>(answerBytes);
  CFileSelector selector(effect);
  const KeyboardWantedScope keyboardWanted(wantsKeyboard ? keyboard_ : nullptr);
  return selector.run(&select) != 0;
}

bool HvFileChooser::runPlainDialog(VstInt32 command, const char* title, const char* startFolder,
                                   std::vector<VstFileType> types, char* path, bool wantsKeyboard) {
  if (path == nullptr) return false;
  VstFileSelect select;
  select.command = command;
  select.title = title;
  select.initialPath = boundedPath(startFolder);
  select.fileTypes = types.data();
  select.nbFileTypes = static_cast<VstInt32>(types.size());
  char answer[kPathBytes] = {};
  if (!runSelector(select, answer, sizeof answer, wantsKeyboard)) return false;
  std::memcpy(path, answer, sizeof answer);
  return true;
}

bool HvFileChooser::selectFileToLoad(char* path, const char* extension) {
  const std::string ext = textOrEmpty(extension);
  std::vector<VstFileType> types;
  if (ext == "wav") {
    types = {fileType("Audio IFF file", "aif"), fileType("Audio IFF file", "aiff"), fileType("Audio file", "wav")};
  } else {
    types = {fileType("Preset file", ext)};
  }
  return runPlainDialog(kVstFileLoad, "Choose a file to load", path, std::move(types), path, false);
}

bool HvFileChooser::selectFileToSave(char* path, const char* extension, const char* startFolder) {
  const std::string ext = textOrEmpty(extension);
  std::vector<VstFileType> types;
  if (ext == "wav") {
    types = {fileType("Audio file", "wav"), fileType("Audio IFF file", "aif")};
  } else {
    types = {fileType("Veldanor", ext)};
  }
  if (path == nullptr) return false;
  const std::vector<VstFileType> offered = types;
  char answer[kPathBytes];
  std::memcpy(answer, path, sizeof answer);
  if (!runPlainDialog(kVstFileSave, "Choose a file to save", startFolder != nullptr ? startFolder : path,
                      std::move(types), answer, true)) {
    return false;
  }
  // Like an answer too long for the buffer, one the extension pushes past it is no choice.
  const std::string saved = savedPath(boundedPath(answer), offered);
  if (saved.size() >= kPathBytes) return false;
  std::memcpy(path, saved.c_str(), saved.size() + 1);
  return true;
}

bool HvFileChooser::selectDirectory(char* path, const char* title) {
  return runPlainDialog(kVstDirectorySelect, title != nullptr ? title : "Select Directory", path,
                        {fileType("Tamberlyn file", "wav")}, path, false);
}

bool HvFileChooser::runChooserDialog(VstInt32 command, const char* title, const std::string& settingName,
                                     std::string* result) {
  const bool remembers = settingName != kNoSetting;
  std::vector<VstFileType> types;
  for (const FileTypeEntry& entry : fileTypes) types.push_back(fileType(entry.description, entry.extension));

  VstFileSelect select;
  select.command = command;
  select.title = title;
  select.fileTypes = types.data();
  select.nbFileTypes = static_cast<VstInt32>(types.size());
  if (remembers && readRegistryString(settingName.c_str(), select.initialPath) && command == kVstFileSave) {
    addTrailingBackslash(select.initialPath);
  }

  const std::size_t answerBytes = command == kVstFileLoad ? kLoadAnswerBytes : kSaveAnswerBytes;
  std::vector<char> answer(answerBytes, '\0');
  const bool chosen = runSelector(select, answer.data(), answer.size(), command == kVstFileSave);
  std::string path = chosen ? std::string(answer.data()) : std::string();
  if (chosen && command == kVstFileSave && !types.empty()) path = savedPath(path, {types.front()});

  // The folder is remembered only for a choice: a cancel keeps the last one.
  if (chosen && remembers) {
    std::string folder = path;
    if (command == kVstDirectorySelect) {
      addTrailingBackslash(folder);
    } else {
      stripFileName(folder);
    }
    writeRegistryString(settingName.c_str(), folder.c_str());
  }
  if (result != nullptr) *result = std::move(path);
  return chosen;
}

bool HvFileChooser::openFileDialog(std::string* result, std::string settingName) {
  return runChooserDialog(kVstFileLoad, "Choose a file to load", settingName, result);
}

bool HvFileChooser::saveFileDialog(std::string* result, std::string settingName) {
  return runChooserDialog(kVstFileSave, "Save File", settingName, result);
}

bool HvFileChooser::chooseFolderDialog(std::string* result, std::string settingName) {
  return runChooserDialog(kVstDirectorySelect, "Select Directory", settingName, result);
}
