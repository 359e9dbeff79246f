#include "platform/win/UserInteraction.h"

#include <atomic>
#include <cstdio>

namespace win {
namespace {

class StderrInteraction final : public UserInteractionHandler {
 public:
  int messageBox(const std::string& text, const std::string& title, int style) override {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return style == kBoxOk ? kAnswerOk : kAnswerCancel;
  }
  std::optional<std::string> selectFile(const FileSelectionRequest& request) override {
    std::fprintf(stderr, "[file selection] %s: cancelled (no dialogs here)\n", request.title.c_str());
    return std::nullopt;
  }
};

StderrInteraction defaultHandler;
std::atomic<UserInteractionHandler*> installed{nullptr};

}  // namespace

UserInteractionHandler& userInteraction() {
  UserInteractionHandler* handler = installed.load(std::memory_order_acquire);
  return handler != nullptr ? *handler : defaultHandler;
}

UserInteractionHandler* setUserInteractionHandler(UserInteractionHandler* handler) {
  return installed.exchange(handler, std::memory_order_acq_rel);
}

}  // namespace win
