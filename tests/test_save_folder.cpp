// One copy of the game per save folder, in the window and the simulator; the simulator's
// own folder goes with its run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "GameFixture.h"
#include "ProgramRun.h"
#include "platform/FolderLock.h"

namespace {

using testing_support::freshDir;
using testing_support::namesIn;
using State = platform::FolderLock::State;

// Runs copies of the game against one save folder, as lock objects in the test and as real child
// processes, and checks who gets in and what is left on disk. Program starts a simulator or
// window, feeds its standard input through a pipe and leaves its output in files, which contentOf
// reads, giving an empty string for a file that cannot be opened. A test sends lines or closes the
// input, waits for the exit status, and then looks at the messages and the folder. Where a program
// has to be running first, answered() must come before the next step.
std::string contentOf(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program of ours, its standard input a pipe the test holds, its output and errors in
// files. Environment changes: a value, or nothing to unset the variable.
class Program {
 public:
  using Env = testing_support::Env;
  // The child reads its input from the pipe and closes both original ends, since a write end left
  // open in it would keep it from seeing the end of that input. The parent keeps the write end.
  Program(const std::vector<std::string>& args, const Env& env, const std::filesystem::path& logs) : logs_(logs) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[0], STDIN_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      // The logs folder must exist, else the child leaves with 99. Opening with "w" empties the
      // files of an earlier run in the same folder, so a later check does not read old messages.
      if (!std::freopen((logs / "out.txt").c_str(), "w", stdout) ||
          !std::freopen((logs / "err.txt").c_str(), "w", stderr))
        ::_exit(99);
      testing_support::execWith(args, env);
    }
    ::close(fds[0]);
    input_ = fds[1];
  }
  // A program that wait() has not collected is killed and reaped here, so one left behind by a
  // failed assertion does not outlive the test or keep its folder locked.
  ~Program() {
    closeInput();
    if (!ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // Two copies would close the same pipe and kill the same process. sim() can still return a
  // Program, which is built in place at the caller.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void send(const std::string& lines) {
    if (::write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
      throw std::runtime_error("the program does not listen");
  }
  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }
  // Use it before wait() has returned a status: after that the process is reaped and its number
  // may belong to another.
  void signal(int sig) { ::kill(pid_, sig); }
  // The exit status, or the signal as 128 + N; -1 when it had not ended in 20 s.
  int wait() {
    for (int i = 0; i < 2000; ++i) {
      int status = 0;
      // WNOHANG gives 0 while the program runs, and its pid once, when it has ended; ended_ then
      // keeps the destructor from killing a pid that is no longer ours.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        // SIGTERM, 15, gives 143, the same as a program that catches it and exits with 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  // Waits (up to 20 s) until the program has written a line of output.
  bool answered() {
    for (int i = 0; i < 2000; ++i) {
      if (contentOf(logs_ / "out.txt").find('\n') != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string err() const { return contentOf(logs_ / "err.txt"); }

 private:
  std::filesystem::path logs_;
  pid_t pid_ = -1;
  int input_ = -1;
  bool ended_ = false;
};

// With no save folder given, --save-dir is left out and the simulator makes a folder of its own
// under TMPDIR.
Program sim(const std::filesystem::path& saves, const std::filesystem::path& logs, const Program::Env& env = {}) {
  std::vector<std::string> args{CRUMBEAK_SIM_PATH, "--seed", "3"};
  if (!saves.empty()) args.insert(args.end(), {"--save-dir", saves.string()});
  return Program(args, env, logs);
}

TEST(SaveFolderTest, AFolderHasOneOwnerAndALockDiesWithItsProcess) {
  const auto dir = freshDir("lock");
  {
    platform::FolderLock first(dir);
    ASSERT_EQ(first.state(), State::Owned) << first.why();
    // The second lock is a temporary in the same process and is refused all the same; it is gone
    // at the end of the line, while first holds until its scope closes.
    EXPECT_EQ(platform::FolderLock(dir).state(), State::Taken);
  }
  EXPECT_EQ(platform::FolderLock(dir).state(), State::Owned) << "a copy that ended lets the next one in";
  // A copy killed while it holds the folder, with no chance to let go.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::FolderLock held(dir);
    const char owned = held.state() == State::Owned ? 'y' : 'n';
    if (::write(ready[1], &owned, 1) != 1) ::_exit(1);
    // The child has reported and now sleeps with the lock held; SIGKILL runs no destructor, so
    // what frees the folder is the end of the process. The parent's read waits for that report, so
    // the check for Taken cannot come too early.
    for (;;) ::pause();
  }
  char owned = 0;
  ASSERT_EQ(::read(ready[0], &owned, 1), 1);
  EXPECT_EQ(owned, 'y');
  EXPECT_EQ(platform::FolderLock(dir).state(), State::Taken);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(platform::FolderLock(dir).state(), State::Owned) << "a killed copy's lock keeps no one out";
  ::close(ready[0]);
  ::close(ready[1]);
  std::filesystem::remove_all(dir);
}

// Whatever is planted in the folder, the lock holds; a save folder that cannot be locked
// is refused, never played on unlocked.
struct Planted {
  const char* what;
  // Called with an existing, empty saves folder inside dir; "elsewhere" is put in dir, outside the
  // saves.
  std::function<void(const std::filesystem::path& dir, const std::filesystem::path& saves)> plant;
  bool lockable;
};

const Planted kPlanted[] = {
    {"a folder at .lock", [](auto&, auto& saves) { std::filesystem::create_directories(saves / ".lock"); }, true},
    {"a link at .lock to a file",
     [](auto& dir, auto& saves) {
       std::ofstream(dir / "elsewhere") << "kept";
       std::filesystem::create_symlink(dir / "elsewhere", saves / ".lock");
     },
     true},
    {"a link at .lock to a folder",
     [](auto& dir, auto& saves) {
       std::filesystem::create_directories(dir / "elsewhere");
       std::filesystem::create_directory_symlink(dir / "elsewhere", saves / ".lock");
     },
     true},
    {"a dangling link at .lock",
     [](auto& dir, auto& saves) { std::filesystem::create_symlink(dir / "nothing", saves / ".lock"); }, true},
    {"a file for the save folder",
     [](auto&, auto& saves) {
       std::filesystem::remove(saves);
       std::ofstream(saves) << "kept";
     },
     false},
};

TEST(SaveFolderTest, NothingPlantedLetsASecondCopyIn) {
  for (const Planted& c : kPlanted) {
    SCOPED_TRACE(c.what);
    const auto dir = freshDir("planted");
    const auto saves = dir / "saves";
    std::filesystem::create_directories(saves);
    c.plant(dir, saves);
    const platform::FolderLock first(saves);
    if (c.lockable) {
      ASSERT_EQ(first.state(), State::Owned) << first.why();
      EXPECT_EQ(platform::FolderLock(saves).state(), State::Taken);
    } else {
      EXPECT_EQ(first.state(), State::Unavailable);
      EXPECT_NE(first.why().find("\"" + saves.string() + "\" cannot be opened"), std::string::npos) << first.why();
    }
    // A simulator beside it plays nothing and writes nothing.
    const auto before = std::filesystem::is_directory(saves) ? namesIn(saves) : std::set<std::string>{};
    Program second = sim(saves, dir);
    // The same script makes the first simulator write a savegame in the next test, so it would
    // leave a trace here if the second copy played it.
    second.send(contentOf(CRUMBEAK_TEST_FIXTURES "/through-the-intro.sim") + "frames 310\nquit\n");
    second.closeInput();
    EXPECT_EQ(second.wait(), 1);
    EXPECT_NE(second.err().find(c.lockable ? "already running" : "cannot be opened"), std::string::npos)
        << second.err();
    EXPECT_EQ(contentOf(dir / "out.txt"), "") << "nothing was run";
    if (c.lockable)
      EXPECT_EQ(namesIn(saves), before);
    else
      EXPECT_EQ(contentOf(saves), "kept");
    std::filesystem::remove_all(dir);
  }
}

TEST(SaveFolderTest, ASecondSimulatorOnTheFolderIsRefusedAndWritesNothing) {
  const auto dir = freshDir("two-sims");
  const auto saves = dir / "saves";
  std::filesystem::create_directories(dir / "first");
  std::filesystem::create_directories(dir / "second");
  Program first = sim(saves, dir / "first");
  // Its input stays open after these lines, so the first simulator waits for more and keeps the
  // folder. The dump gives answered() a line to find, which shows that it is past its start.
  first.send("frames 1\ndump\n");
  ASSERT_TRUE(first.answered()) << first.err();
  const auto before = namesIn(saves);
  {
    Program second = sim(saves, dir / "second");
    second.send(contentOf(CRUMBEAK_TEST_FIXTURES "/through-the-intro.sim") + "frames 310\nquit\n");
    second.closeInput();
    EXPECT_EQ(second.wait(), 1);
    EXPECT_NE(second.err().find("already running on the save folder " + saves.string()), std::string::npos)
        << second.err();
    EXPECT_EQ(contentOf(dir / "second" / "out.txt"), "") << "nothing was run";
  }
  EXPECT_EQ(namesIn(saves), before) << "the second copy wrote nothing";
  first.send(contentOf(CRUMBEAK_TEST_FIXTURES "/through-the-intro.sim") + "frames 310\nquit\n");
  EXPECT_EQ(first.wait(), 0) << first.err();
  EXPECT_TRUE(std::filesystem::exists(saves / "savegame")) << "the first copy saves as usual";
  // Once the first has gone, the folder is free.
  Program third = sim(saves, dir / "second");
  third.send("frames 1\nquit\n");
  EXPECT_EQ(third.wait(), 0) << third.err();
  std::filesystem::remove_all(dir);
}

TEST(SaveFolderTest, ASecondWindowOnTheSavesIsRefusedBeforeItOpens) {
  // The window finds its saves by the XDG rule; an empty or relative XDG_DATA_HOME counts
  // as unset.
  struct Case {
    const char* what;
    std::filesystem::path home;  // under the test's folder
    std::optional<std::string> dataHome;
    std::filesystem::path saves;
  };
  const auto dir = freshDir("window");
  const Case cases[] = {
      {"XDG_DATA_HOME set", "home", (dir / "data").string(), dir / "data/crumbeak/crumbeak"},
      {"XDG_DATA_HOME empty", "home", "", dir / "home/.local/share/crumbeak/crumbeak"},
      {"XDG_DATA_HOME relative", "home", "data", dir / "home/.local/share/crumbeak/crumbeak"},
      {"XDG_DATA_HOME unset", "home", std::nullopt, dir / "home/.local/share/crumbeak/crumbeak"},
  };
  // Without a desktop session the message goes to standard error only (no box to wait on).
  const auto window = [&dir](const std::filesystem::path& home, const std::optional<std::string>& dataHome) {
    return Program({CRUMBEAK_WINDOW_PATH},
                   {{"HOME", (dir / home).string()},
                    {"XDG_DATA_HOME", dataHome},
                    {"DISPLAY", std::nullopt},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"XDG_CURRENT_DESKTOP", std::nullopt},
                    {"XDG_SESSION_TYPE", std::nullopt},
                    {"DESKTOP_SESSION", std::nullopt},
                    {"SDL_AUDIODRIVER", "dummy"}},
                   dir);
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(c.saves);
    // The test's own lock stands in for a running copy. The last three cases share one folder, so
    // the lock must be let go at the end of a round for the next to own it.
    const platform::FolderLock running(c.saves);  // the first copy
    ASSERT_EQ(running.state(), State::Owned) << c.what;
    Program second = window(c.home, c.dataHome);
    second.closeInput();
    EXPECT_EQ(second.wait(), 1) << c.what;
    EXPECT_NE(second.err().find("Crumbeak is already running, with its saves in " + c.saves.string()),
              std::string::npos)
        << c.what << ": " << second.err();
    EXPECT_EQ(namesIn(c.saves), std::set<std::string>{".lock"}) << c.what;
  }
  std::filesystem::remove_all(dir);
  // Nothing planted at the saves lets a window play on unlocked.
  for (const Planted& c : kPlanted) {
    SCOPED_TRACE(c.what);
    const auto saves = dir / "data/crumbeak/crumbeak";
    // The test's folder was removed before this round, so this makes it anew, the place for the
    // log files included, and gives plant an empty save folder.
    std::filesystem::create_directories(saves);
    c.plant(dir, saves);
    const platform::FolderLock running(saves);
    Program second = window("home", (dir / "data").string());
    second.closeInput();
    EXPECT_EQ(second.wait(), 1);
    EXPECT_NE(second.err().find(c.lockable ? "already running" : "cannot start: the save folder"), std::string::npos)
        << second.err();
    std::filesystem::remove_all(dir);
  }
}

TEST(SaveFolderTest, TheSimulatorsOwnFolderGoesWithTheRunHoweverItEnds) {
  struct Case {
    const char* what;
    // A case with a signal starts with a dump, since answered() needs a line of output before the
    // signal is sent.
    const char* script;
    int signal;  // sent once the run is under way; 0 for none
    int status;
  };
  const Case cases[] = {
      {"its end", "frames 260\ndump\n", 0, 0},
      {"quit", "frames 1\ndump\nquit\n", 0, 0},
      {"a script error", "dump\nfly away\n", 0, 2},
      {"Ctrl-C while waiting for a line", "dump\n", SIGINT, 128 + SIGINT},
      {"a kill in the middle of frames", "dump\nframes 100000000\n", SIGTERM, 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    const auto dir = freshDir("own");
    const auto tmp = dir / "tmp";
    std::filesystem::create_directories(tmp);
    Program run = sim({}, dir, {{"TMPDIR", tmp.string()}});
    run.send(c.script);
    if (c.signal) {
      ASSERT_TRUE(run.answered()) << c.what << ": " << run.err();
      // Without this, the check for an empty folder at the end could pass because none was ever
      // made.
      EXPECT_EQ(namesIn(tmp).size(), 1u) << c.what << ": the run has its folder";
      run.signal(c.signal);
    } else {
      // The first case has no quit, so the end of its input is what stops it.
      run.closeInput();
    }
    EXPECT_EQ(run.wait(), c.status) << c.what << ": " << run.err();
    EXPECT_TRUE(namesIn(tmp).empty()) << c.what;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
