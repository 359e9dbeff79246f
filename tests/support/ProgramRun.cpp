#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

ProgramRun runProgram(const std::string& program, const TempDir& folder, const std::vector<std::string>& arguments) {
  std::string command = "cd " + quoted(folder.path().string()) + " && " + quoted(program);
  for (const std::string& argument : arguments) command.append(" ").append(quoted(argument));
  const std::string out = folder.file(".stdout");
  const std::string err = folder.file(".stderr");
  command += " >" + quoted(out) + " 2>" + quoted(err) + " </dev/null";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(out);
  run.err = readFile(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    result.push_back(text.substr(start, end - start));
  }
  return result;
}

}  // namespace testing_support
