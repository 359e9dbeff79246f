#include "apps/pelkor-host/PlugInMessages.h"

namespace pelkor_host {

std::string oneLine(const std::string& text) {
  std::string line;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = !line.empty();
      continue;
    }
    if (blank) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}

PlugInMessages::PlugInMessages() : previous_(win::setUserInteractionHandler(this)) {}

PlugInMessages::~PlugInMessages() { win::setUserInteractionHandler(previous_); }

int PlugInMessages::messageBox(const std::string& text, const std::string&, int style) {
  const std::string line = oneLine(text);
  if (!line.empty()) messages_.push_back(line);
  return style == win::kBoxOk ? win::kAnswerOk : win::kAnswerCancel;
}

std::optional<std::string> PlugInMessages::selectFile(const win::FileSelectionRequest&) { return answer_; }

std::string PlugInMessages::take() {
  std::string joined;
  for (const std::string& message : messages_) joined += (joined.empty() ? "" : "; ") + message;
  messages_.clear();
  return joined;
}

}  // namespace pelkor_host
