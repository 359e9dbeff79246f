#include <gtest/gtest.h>

#include "platform/win/ShellExecute.h"

namespace {

TEST(ShellExecute, RecordsEveryCallAndAnswersTheScriptedResult) {
  win::clearShellExecuteCalls();
  const win::HINSTANCE ok = win::ShellExecuteA(nullptr, "open", "/opt/pelkor/Manual/Manual.htm", nullptr, nullptr,
                                              win::SW_SHOWNORMAL);
  EXPECT_EQ(win::handleNumber(ok), static_cast<std::uintptr_t>(win::kShellExecuteDefaultAnswer));
  win::setShellExecuteAnswer(win::SE_ERR_FNF);
  const win::HWND window = win::handleFromNumber<win::HWND>(0x42);
  const win::HINSTANCE failed = win::ShellExecuteA(window, nullptr, "x", "-p", "/tmp", win::SW_HIDE);
  EXPECT_EQ(win::handleNumber(failed), static_cast<std::uintptr_t>(win::SE_ERR_FNF));
  win::setShellExecuteAnswer(win::kShellExecuteDefaultAnswer);

  const auto calls = win::shellExecuteCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].operation, "open");
  EXPECT_EQ(calls[0].file, "/opt/pelkor/Manual/Manual.htm");
  EXPECT_FALSE(calls[0].parameters.has_value());
  EXPECT_FALSE(calls[0].directory.has_value());
  EXPECT_EQ(calls[0].showCommand, win::SW_SHOWNORMAL);
  EXPECT_EQ(calls[0].answer, win::kShellExecuteDefaultAnswer);
  EXPECT_EQ(calls[1].window, window);
  EXPECT_FALSE(calls[1].operation.has_value()) << "the default verb";
  EXPECT_EQ(calls[1].parameters, "-p");
  EXPECT_EQ(calls[1].directory, "/tmp");
  EXPECT_EQ(calls[1].answer, win::SE_ERR_FNF);
  win::clearShellExecuteCalls();
  EXPECT_TRUE(win::shellExecuteCalls().empty());
}

}  // namespace
