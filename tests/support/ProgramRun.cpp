#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

std::string shellQuoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

ProgramRun runProgram(const std::string& program, const TempDir& folder, const std::vector<std::string>& arguments,
                      const std::string& shellPrefix) {
  std::string command = "cd " + shellQuoted(folder.path().string()) + " && ";
  command.append(shellPrefix).append(" ").append(shellQuoted(program));
  for (const std::string& argument : arguments) command.append(" ").append(shellQuoted(argument));
  const std::string out = folder.file(".stdout");
  const std::string err = folder.file(".stderr");
  command += " >" + shellQuoted(out) + " 2>" + shellQuoted(err) + " </dev/null";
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
