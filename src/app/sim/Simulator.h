#pragma once
// crumbeak-sim: runs the real game headless from a script of commands and prints what
// happened (the command contract is in the README). Script errors stop the run with exit
// status 2 and a message naming the line; nothing is applied from a bad command.
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim/HeadlessGame.h"

namespace platform {
class OffscreenCanvas;
}
namespace app {
class SaveChecker;
}

namespace sim {

// The longest script line, in bytes.
inline constexpr std::size_t kMaxScriptLine = 8192;

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Simulator {
 public:
  Simulator(const rt::AssetCatalog& assets, Options options, std::ostream& out);
  ~Simulator();
  // Runs one command line; returns false after `quit`. Throws ScriptError.
  bool run(const std::string& line);
  // Runs a whole script; returns the exit status (0, or 2 with a message on `err`).
  int runScript(std::istream& in, std::ostream& err);
  HeadlessGame& game() { return game_; }

 private:
  std::pair<double, double> centreOf(const std::string& kind, int index);
  void dump();
  void draws();
  void assets();
  void screenshot(const std::string& file);
  void set(const std::vector<std::string>& args);
  void exportSave(const std::string& file);
  void importSave(const std::string& file);
  app::SaveChecker& checker();

  const rt::AssetCatalog& assets_;
  HeadlessGame game_;
  std::ostream& out_;
  std::unique_ptr<platform::OffscreenCanvas> offscreen_;
  std::unique_ptr<app::SaveChecker> checker_;  // made at the first export or import
};

// Parses the command line (crumbeak-sim [options] [SCRIPT]) and runs the simulator.
int simMain(int argc, char** argv);

}  // namespace sim
