#include "foundation/MessageBox.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "foundation/LibraryGlobals.h"
#include "platform/win/UserInteraction.h"

namespace {

constexpr std::size_t kMessageBufferBytes = 8192;

std::atomic<bool> messageBoxOpen{false};

std::string formatMessage(const char* format, va_list args) {
  char buffer[kMessageBufferBytes];
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (written < 0) return std::string();
  return std::string(buffer);
}

int showBox(const std::string& text, int style) {
  return win::userInteraction().messageBox(text, getProductName(), style);
}

}  // namespace

void showMessage(const char* format, ...) {
  // A message that arrives while a box is open (from a timer or from inside
  // the box's own loop) is dropped, not queued.
  if (messageBoxOpen.exchange(true)) return;
  va_list args;
  va_start(args, format);
  const std::string text = formatMessage(format, args);
  va_end(args);
  showBox(text, win::kBoxOk);
  messageBoxOpen.store(false);
}

bool askOkCancel(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = formatMessage(format, args);
  va_end(args);
  return showBox(text, win::kBoxOkCancel) == win::kAnswerOk;
}

int messageBoxOk(const char* text) { return showBox(text != nullptr ? text : "", win::kBoxOk); }

int messageBoxOkCancel(const char* text) { return showBox(text != nullptr ? text : "", win::kBoxOkCancel); }

bool isMessageBoxOpen() { return messageBoxOpen.load(); }
