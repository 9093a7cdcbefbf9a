#pragma once
// Runs one of our programs to its end: its standard input from a text (or /dev/null), its
// output and errors kept, environment variables set or unset for it alone.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"

namespace testing_support {

struct Ran {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
};

using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;

inline std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// In a child process: the environment changed, then the program in its place (or exit 98).
[[noreturn]] inline void execWith(const std::vector<std::string>& args, const Env& env) {
  for (const auto& [name, value] : env) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(98);
}

// input: what the program reads on standard input; nothing for /dev/null.
inline Ran runProgram(const std::vector<std::string>& args, const std::optional<std::string>& input = std::nullopt,
                      const Env& env = {}) {
  const auto dir = freshDir("run");
  const auto in = dir / "in", out = dir / "out", err = dir / "err";
  std::ofstream(in, std::ios::binary) << input.value_or("");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no terminal: nothing can ask the person running the tests
    const int i = ::open(input ? in.c_str() : "/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || ::dup2(i, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(99);
    execWith(args, env);
  }
  Ran ran;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ran.out = fileText(out);
  ran.err = fileText(err);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ran;
}

}  // namespace testing_support
