#pragma once
// The plug-in's message boxes in a headless run: collected as one line each
// (tabs and line breaks become blanks), so that a refusal can carry the
// plug-in's own words on its line. Questions are answered Cancel and file
// selections with nothing (no one is there to answer), unless the command
// line gave the path every selection answers.

#include <optional>
#include <string>
#include <vector>

#include "platform/win/UserInteraction.h"

namespace pelkor_host {

class PlugInMessages final : public win::UserInteractionHandler {
 public:
  /** Installs itself as the handler of every box and selection. */
  PlugInMessages();
  /** Puts the previous handler back. */
  ~PlugInMessages() override;
  PlugInMessages(const PlugInMessages&) = delete;
  PlugInMessages& operator=(const PlugInMessages&) = delete;

  int messageBox(const std::string& text, const std::string& title, int style) override;
  std::optional<std::string> selectFile(const win::FileSelectionRequest& request) override;

  /** Every later file selection answers `path` instead of nothing. */
  void answerSelections(const std::string& path) { answer_ = path; }

  /** The messages shown since the last take, joined by "; "; empty when none. */
  std::string take();

 private:
  win::UserInteractionHandler* previous_;
  std::vector<std::string> messages_;
  std::optional<std::string> answer_;
};

/** `text` on one line: runs of blanks, tabs and line breaks become one blank, none at the ends. */
std::string oneLine(const std::string& text);

}  // namespace pelkor_host
