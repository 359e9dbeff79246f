#pragma once
// A user-interaction handler for tests: records every box and selection and
// answers from scripted queues. Installs itself for its lifetime.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/UserInteraction.h"

namespace testing_support {

struct RecordedBox {
  std::string text;
  std::string title;
  int style;
};

class ScriptedInteraction : public win::UserInteractionHandler {
 public:
  ScriptedInteraction();
  ~ScriptedInteraction() override;
  ScriptedInteraction(const ScriptedInteraction&) = delete;
  ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

  int messageBox(const std::string& text, const std::string& title, int style) override;
  std::optional<std::string> selectFile(const win::FileSelectionRequest& request) override;

  /** Answers for the next boxes, in order; when empty: OK for OK-only boxes, cancel otherwise. */
  std::deque<int> boxAnswers;
  /** Answers for the next selections, in order (nullopt = cancel); when empty: cancel. */
  std::deque<std::optional<std::string>> selectionAnswers;
  /** Runs while a box is "open" (before it answers), e.g. to issue a nested message. */
  std::function<void(const RecordedBox&)> whileBoxOpen;
  /** Runs while a selection is "open". */
  std::function<void(const win::FileSelectionRequest&)> whileSelecting;

  std::vector<RecordedBox> boxes;
  std::vector<win::FileSelectionRequest> selections;

 private:
  win::UserInteractionHandler* previous_;
};

}  // namespace testing_support
