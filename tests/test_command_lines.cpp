// The three programs' command lines: --help lists every option with its default, and a bad
// option or value is named in the message and ends the run with status 2, before anything
// runs. The simulator's scripts are outside input too: one that cannot be read is an error.
#include <sys/stat.h>

#include <cstdlib>

#include "ProgramRun.h"

namespace {

using testing_support::freshDir;
using testing_support::runProgram;

// Starts the window, simulator and balance programs as child processes and checks the exit status,
// standard output and standard error of each run against tables of cases. The first two tests
// cover the options and run without a display; the last two give scripts to the simulator, by path
// or as input text. The tests share only the program paths, which the build must define as macros,
// and the environment. Each case is a run of its own, so the order does not matter.
const std::string kWindow = CRUMBEAK_WINDOW_PATH, kSim = CRUMBEAK_SIM_PATH, kBalance = CRUMBEAK_BALANCE_PATH;

// Without a display, so a value wrongly taken would fail at the window rather than play on.
const testing_support::Env kNoDisplay = {{"DISPLAY", std::nullopt},
                                         {"WAYLAND_DISPLAY", std::nullopt},
                                         {"SDL_VIDEODRIVER", "offscreen"},
                                         {"SDL_AUDIODRIVER", "dummy"}};

TEST(CommandLinesTest, EveryProgramListsItsOptionsWithTheirDefaults) {
  struct Case {
    std::string program;
    std::vector<const char*> listed;
  };
  const Case cases[] = {
      {kWindow, {"--seed", "--quit-after", "--help", "default"}},
      {kSim,
       {"--save-dir", "--seed", "--clock", "--platform", "--help", "default 2026-01-15 12:00", "default android"}},
      {kBalance, {"--strategy", "--max-hours", "--seed", "--help", "default"}},
  };
  for (const Case& c : cases) {
    for (const char* help : {"--help", "-h"}) {
      const auto ran = runProgram({c.program, help}, std::nullopt, kNoDisplay);
      EXPECT_EQ(ran.status, 0) << c.program << " " << help << ": " << ran.err;
      // Only option names and defaults are looked for, so the help text around them can be
      // reworded freely.
      for (const char* option : c.listed) EXPECT_NE(ran.out.find(option), std::string::npos) << c.program << option;
    }
  }
}

TEST(CommandLinesTest, ABadOptionOrValueNamesItselfAndEndsWithStatusTwo) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
  };
  std::vector<Case> cases;
  // "3.5" is a valid number but not a whole one, and "5x" starts with digits, so a parser that
  // stops at the first bad character would wrongly take it.
  for (const char* bad : {"-1", "abc", "nan", "5x", "1e99", "", "0x10", "3.5"})
    cases.push_back({kWindow, {"--quit-after", bad}});
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer can hold, so a seed
  // that wraps round to 0 would show up here.
  for (const char* bad : {"-1", "1e400", "0x10", "18446744073709551616", "nan", "5x", ""}) {
    cases.push_back({kWindow, {"--seed", bad}});
    cases.push_back({kSim, {"--seed", bad}});
    cases.push_back({kBalance, {"--seed", bad}});
  }
  for (const char* bad : {"1e14", "-1", "0", "nan", "inf", "5x"}) cases.push_back({kBalance, {"--max-hours", bad}});
  // 31 is well formed and is refused for its size alone.
  for (const char* bad : {"nan", "1e400", "0x10", "31"}) cases.push_back({kBalance, {"--taps-per-second", bad}});
  // The first three name days that do not exist: 2026 and 2027 are not leap years and April has 30
  // days. 24:00 and 12:60 are each one past the last valid hour or minute.
  for (const char* bad : {"2026-02-30 12:00", "2027-02-29 12:00", "2026-04-31 12:00", "2026-01-15 24:00",
                          "2026-01-15 12:60", "2026-0x1-15 12:00", "2026-01-15", "yesterday"})
    cases.push_back({kSim, {"--clock", bad}});
  cases.push_back({kSim, {"--platform", "moon"}});
  for (const auto& program : {kWindow, kSim, kBalance}) {
    cases.push_back({program, {"--bogus"}});
    // Here the option comes last with no value after it, unlike the empty string above, which is a
    // value.
    cases.push_back({program, {"--seed"}});
  }
  for (const Case& c : cases) {
    const auto ran = runProgram(
        [&] {
          std::vector<std::string> all{c.program};
          all.insert(all.end(), c.args.begin(), c.args.end());
          return all;
        }(),
        std::nullopt, kNoDisplay);
    std::string named;
    // Joins the arguments as the message must quote them: {"--seed", "-1"} gives "--seed -1", so
    // both the option and its value have to appear together.
    for (const auto& a : c.args) named += (named.empty() ? "" : " ") + a;
    EXPECT_EQ(ran.status, 2) << c.program << " " << named << ": " << ran.err;
    EXPECT_NE(ran.err.find(c.args.size() == 1 ? c.args[0] : named), std::string::npos)
        << c.program << " " << named << ": " << ran.err;
    // Empty output shows that the program stopped before it did any work.
    EXPECT_EQ(ran.out, "") << c.program << " " << named;
  }
}

TEST(CommandLinesTest, AScriptThatCannotBeReadIsAnErrorThatSaysWhy) {
  const auto dir = freshDir("scripts");
  const auto longLine = dir / "long.sim", noLineEnd = dir / "one-line.sim";
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before a program reads them.
  std::ofstream(longLine) << "frames 1\n" << std::string(10000, '#') << "\n";
  std::ofstream(noLineEnd) << "frames 1\ndump";  // a last line without its end still runs
  struct Case {
    std::string script;
    int status;
    const char* message;
  };
  // /dev/zero has no end and no line break, so the reader must give up at the length limit instead
  // of waiting for a whole line. "below-a-file" uses a regular file as if it were a folder, which
  // fails differently from a missing name.
  const Case cases[] = {
      {"/dev/zero", 2, "line 1: longer than 8192 characters"},
      {dir.string(), 2, "is a folder"},
      {(dir / "missing.sim").string(), 2, "cannot read the script"},
      {(longLine / "below-a-file").string(), 2, "cannot read the script"},
      {longLine.string(), 2, "line 2: longer than 8192 characters"},
      {noLineEnd.string(), 0, ""},
  };
  for (const Case& c : cases) {
    const auto ran = runProgram({kSim, "--seed", "1", c.script});
    EXPECT_EQ(ran.status, c.status) << c.script << ": " << ran.err;
    // An empty message is found in any text, so this check passes by itself for the script that
    // succeeds.
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << c.script << ": " << ran.err;
    if (c.status == 0) {
      // The dump stands on the unfinished last line, so seeing frame 1 proves that line ran after
      // "frames 1".
      EXPECT_NE(ran.out.find("\"frame\":1"), std::string::npos) << ran.out;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLinesTest, AScriptLineThatFailsIsToldWithItsLineNeverAsSuccess) {
  struct Case {
    std::string script;
    const char* message;
  };
  // /dev/full opens normally but refuses what is written with "No space left", so that case needs
  // the write itself to be checked, not just the opening. 1e400 is beyond the range of a double
  // and would become infinity.
  const Case cases[] = {
      {"frames 1\nscreenshot /dev/full\n", "line 2: cannot write the screenshot \"/dev/full\": No space left"},
      {"screenshot /nonexistent/shot.png\n", "line 1: cannot write the screenshot"},
      {"clock 2026-02-30 12:00\n", "line 1: expected a clock"},
      {"clock 2026-02-29 12:00\n", "line 1: expected a clock"},
      {"frames 0x10\n", "line 1: expected a whole number from 0"},
      {"frames 1e99\n", "line 1: expected a whole number from 0"},
      {"set goldinhave 1e400\n", "line 1: expected a finite number"},
      {"tap 5x 10\n", "line 1: expected a number for X"},
  };
  for (const Case& c : cases) {
    const auto ran = runProgram({kSim, "--seed", "1"}, c.script);
    EXPECT_EQ(ran.status, 2) << c.script << ": " << ran.err;
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << c.script << ": " << ran.err;
  }
  // What the sim's pointer takes stays as wide as before: the game must hold any point.
  EXPECT_EQ(runProgram({kSim, "--seed", "1"}, "frames 201\ntap nan 1e400\ntap -inf 5\nframes 1e1\n").status, 0);
}

}  // namespace
