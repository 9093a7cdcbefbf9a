// Whole-game paths through the simulator binary, as a player or a bug report drives it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "GameFixture.h"

namespace {

// The result of one simulator run: its exit code, one parsed JSON document per line of standard
// output, and the whole of standard error. Tests index lines by order of output, so only the
// commands that print count towards the index.
struct Run {
  int status;
  std::vector<nlohmann::json> lines;
  std::string err;
};

// Runs the script to its end and blocks until the simulator exits. The fixed seed keeps runs
// repeatable. The shell splits args into separate options, and nothing here is quoted, so neither
// args nor the paths may hold characters the shell treats specially.
Run runSim(const std::string& script, const std::string& args = "") {
  const auto dir = testing_support::freshDir("sim");
  const auto scriptPath = dir / "script.txt", errPath = dir / "err.txt";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the simulator opens it.
  std::ofstream(scriptPath) << script;
  // popen captures standard output alone; sending errors to a file keeps them out of the JSON
  // lines.
  const std::string cmd = std::string(CRUMBEAK_SIM_PATH) + " --seed 3 --save-dir " + (dir / "save").string() + " " +
                          args + " " + scriptPath.string() + " 2>" + errPath.string();
  Run run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 65536> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  // The pipe is drained before this wait, as a child blocked on a full pipe would never exit.
  // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2.
  run.status = WEXITSTATUS(::pclose(pipe));
  std::istringstream lines(out);
  // parse throws on a line that isn't JSON, which fails the calling test.
  for (std::string line; std::getline(lines, line);) run.lines.push_back(nlohmann::json::parse(line));
  std::ifstream e(errPath);
  run.err.assign(std::istreambuf_iterator<char>(e), {});
  return run;
}

// Through the start screen and the five intro pages into the shop.
const std::string kToMainRoom = [] {
  // Read once during static initialisation, before any test runs. The closing newline lets each
  // test append its own commands directly.
  std::ifstream f(CRUMBEAK_TEST_FIXTURES "/through-the-intro.sim");
  return std::string(std::istreambuf_iterator<char>(f), {}) + "frames 4\n";
}();

TEST(SimPaths, AFreshGameReachesTheMainRoomEarningTenASecondAndFiveATap) {
  const auto run = runSim(kToMainRoom + "dump\nframes 30\ndump\ntap 300 500\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 3u);
  const auto& first = run.lines[0];
  EXPECT_EQ(first["room"], "_2_room_main");
  EXPECT_EQ(first["view"]["x"], 102);
  EXPECT_EQ(first["state"]["gameplay"], 2);
  EXPECT_EQ(first["state"]["goldincome"], 5);
  EXPECT_EQ(first["state"]["meunlevel"]["301"], 1);
  EXPECT_EQ(first["state"]["systemuiname"]["0"], "신메뉴 개발");
  // Comparing two dumps leaves the starting purse out of it: 30 frames must add exactly one
  // payment of 10.
  EXPECT_EQ(run.lines[1]["state"]["goldinhave"].get<double>() - first["state"]["goldinhave"].get<double>(), 10);
  // A tap pays 5; the two frames of the tap may also hold a passive payment.
  const double tapGain =
      run.lines[2]["state"]["goldinhave"].get<double>() - run.lines[1]["state"]["goldinhave"].get<double>();
  EXPECT_TRUE(tapGain == 5 || tapGain == 15) << tapGain;
  bool sawController = false, sawTapMark = false;
  for (const auto& e : run.lines[2]["elements"]) {
    sawController = sawController || e["kind"] == "sys_global_code";
    sawTapMark = sawTapMark || e["kind"] == "TapMark";
  }
  EXPECT_TRUE(sawController);
  EXPECT_TRUE(sawTapMark);
  bool tapSound = false;
  for (const auto& s : run.lines[2]["sounds"]) tapSound = tapSound || s["sound"] == "e_tap";
  EXPECT_TRUE(tapSound);
}

TEST(SimPaths, ScriptErrorsNameTheLineAndStop) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case& c :
       {Case{"frames 1\nfly away\n", "line 2: unknown command"}, Case{"frames -1\n", "line 1:"},
        Case{"press NoSuchKind\n", "no live element NoSuchKind"}, Case{"set nothere 1\n", "unknown field"},
        Case{"set meunlevel 999 1\n", "no entry 999"}, Case{"set meunlevel 1\n", "is a table"},
        Case{"clock 2026-13-01 10:00\n", "clock"}, Case{"ads tertiary on\n", "unknown ad service"},
        Case{"set goldinhave nan\n", "finite number"}}) {
    // Each case gets its own run, and the EXPECT checks let the remaining cases go on after a
    // failure.
    const auto run = runSim(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << " -> " << run.err;
  }
  // A bad command-line option ends with the same status as a script error.
  EXPECT_EQ(runSim("", "--platform moon").status, 2);
}

TEST(SimPaths, ASetFieldShowsInTheDumpAndAScreenshotIsWritten) {
  const auto shot = testing_support::freshDir("shot") / "main.png";
  const auto run = runSim(kToMainRoom + "set goldinhave 1234567\nset meunlevel 204 1\nframes 1\nscreenshot " +
                          shot.string() + "\ndump\ndraws\nassets\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines[0]["state"]["meunlevel"]["204"], 1);
  bool purse = false;
  // Only the prefix is compared, since income in the extra frame may change the last digits:
  // 1,234,577 would still match. The contains test must come first, because indexing a const JSON
  // object by a missing key is undefined.
  for (const auto& d : run.lines[1]["draws"])
    purse = purse || (d.contains("text") && d["text"].get<std::string>().starts_with("1,234,5"));
  EXPECT_TRUE(purse);
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
  EXPECT_TRUE(run.lines[2]["sprites"].contains("spr_gold"));
  EXPECT_TRUE(run.lines[2]["fonts"].size() == 9u);
}

TEST(SimPaths, ARestartWithoutASaveLosesTheProgressSinceTheLastSave) {
  const auto run = runSim(kToMainRoom + "set goldinhave 5000\nrestart\nframes 201\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines[0]["room"], "_3_room_intro") << "no save yet: a new game starts with the intro";
  EXPECT_LT(run.lines[0]["state"]["goldinhave"].get<double>(), 5000);
}

TEST(SimPaths, TheReadmeExamplePlaysTheIntroWithoutEarningAndTheShopThenPays) {
  std::string script = "frames 201\n";
  for (int page = 0; page < 5; ++page) script += "click IntroNextButton\nframes 3\n";
  const auto run = runSim(script + "dump\ntap 300 500\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0]["room"], "_2_room_main");
  for (const auto& s : run.lines[0]["sounds"]) EXPECT_NE(s["sound"], "e_tap") << "a page turn paid as a tap";
  for (const auto& e : run.lines[0]["elements"]) EXPECT_NE(e["kind"], "TapMark");
  // A payment of 10 leaves remainder 0, while a stray tap's 5 would leave 5.
  EXPECT_EQ(std::fmod(run.lines[0]["state"]["goldinhave"].get<double>(), 10), 0) << "the passive income alone";
  bool tapSound = false;
  for (const auto& s : run.lines[1]["sounds"]) tapSound = tapSound || s["sound"] == "e_tap";
  EXPECT_TRUE(tapSound) << "the shop pays taps after the intro";
}

}  // namespace
