#include "tests/support/ScriptedInteraction.h"

namespace testing_support {

ScriptedInteraction::ScriptedInteraction() : previous_(win::setUserInteractionHandler(this)) {}

ScriptedInteraction::~ScriptedInteraction() { win::setUserInteractionHandler(previous_); }

int ScriptedInteraction::messageBox(const std::string& text, const std::string& title, int style) {
  boxes.push_back({text, title, style});
  if (whileBoxOpen) whileBoxOpen(boxes.back());
  if (boxAnswers.empty()) return style == win::kBoxOk ? win::kAnswerOk : win::kAnswerCancel;
  const int answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedInteraction::selectFile(const win::FileSelectionRequest& request) {
  selections.push_back(request);
  if (whileSelecting) whileSelecting(request);
  if (selectionAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = selectionAnswers.front();
  selectionAnswers.pop_front();
  return answer;
}

}  // namespace testing_support
