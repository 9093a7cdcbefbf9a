/*
 * Plays a script of one-line commands against a headless game and prints the results as JSON.
 * simMain reads the options and opens the script, runOnFolder picks and locks the save folder and
 * builds the Simulator, and runScript feeds it lines until the script ends, `quit`, an error or a
 * signal. run checks a command's words, then acts on the game. A ScriptError carries a bad command
 * back to runScript, which adds the line number. The signal handler shares one flag, endSignal,
 * with the loops, so a stopped run still unwinds through its destructors.
 */
#include "app/sim/Simulator.h"

#include <signal.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/SaveTransfer.h"
#include "game/Keys.h"
#include "platform/FolderLock.h"
#include "platform/SaveExport.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "runtime/ReadNumber.h"
#include "screens/main/ExitDialog.h"

namespace sim {
namespace {

// A signal that asks the run to end (Ctrl-C, a kill): the script stops between frames
// and the run ends as after its last line, so its own folder goes with it.
volatile std::sig_atomic_t endSignal = 0;
// Only stores the number: little else may be done inside a signal handler, so the loops look at
// the flag themselves.
void onEndSignal(int sig) {
  endSignal = sig;
}

void stopOnEndSignals() {
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a script read from a terminal or pipe stops waiting
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

// The save folder a run made for itself, removed when the run ends.
struct OwnFolder {
  // Empty when the caller named a save folder; nothing is removed then.
  std::filesystem::path dir;
  OwnFolder() = default;
  // Not copyable: the first copy to go would remove the folder while the other still stood for it.
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  ~OwnFolder() {
    // The error_code form of remove_all reports a failure instead of throwing, as a destructor
    // must not throw.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

// Splits at white space, with no quoting: a file name with a space in it counts as two arguments,
// and `screenshot`, `export` and `import` refuse it.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// A pointer's point: any number, even off the canvas or not one at all (the game must hold).
double pointCoordinate(const std::string& s, const char* what) {
  if (const auto v = rt::readNumber(s, {.anyValue = true})) return *v;
  throw ScriptError(std::string("expected a number for ") + what + ", got \"" + s + "\"");
}

int wholeNumber(const std::string& s, const char* what, int min) {
  // The upper bound is the largest int, so the cast below cannot overflow.
  const rt::NumberRule rule{.lo = static_cast<double>(min), .hi = std::numeric_limits<int>::max(), .whole = true};
  if (const auto v = rt::readNumber(s, rule)) return static_cast<int>(*v);
  throw ScriptError("expected " + rt::describe(rule) + " for " + what + ", got \"" + s + "\"");
}

}  // namespace

// The year serves only to check the day and is then dropped: "2026-01-15" and "12:00" give {1, 15,
// 12, 0}, while 29 February passes in 2024 and fails in 2026. Throws ScriptError, which simMain
// relies on for --clock too.
rt::ClockReading parseClock(const std::string& date, const std::string& time) {
  // Each part in decimal digits, the day one of its month's.
  auto parts = [](const std::string& text, char mark, std::size_t count) {
    std::vector<int> out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // The last part runs to the end of the text, so a surplus mark ends up inside it and fails
      // as a number: "12:00:30" leaves "00:30" for the minutes. A missing mark gives an empty
      // list.
      const std::size_t to = i + 1 < count ? text.find(mark, from) : text.size();
      if (to == std::string::npos) return std::vector<int>{};
      const auto v = rt::readWholeNumber(std::string_view(text).substr(from, to - from), 0, 9999);
      if (!v) return std::vector<int>{};
      out.push_back(static_cast<int>(*v));
      from = to + 1;
    }
    return out;
  };
  const auto d = parts(date, '-', 3), t = parts(time, ':', 2);
  // The sizes are tested first, since a failed parse leaves nothing to index. Negative parts were
  // already refused by the lower limit of 0 in `parts`.
  if (d.size() != 3 || t.size() != 2 || !rt::isCalendarDay(d[0], d[1], d[2]) || t[0] > 23 || t[1] > 59)
    throw ScriptError("expected a clock as YYYY-MM-DD HH:MM, a day of the calendar, got \"" + date + " " + time + "\"");
  return {d[1], d[2], t[0], t[1]};
}

Simulator::Simulator(const rt::AssetCatalog& assets, Options options, std::ostream& out)
    : assets_(assets), game_(assets, std::move(options)), out_(out) {}

// Defined here, where OffscreenCanvas and SaveChecker are complete types: the header only declares
// them, and unique_ptr needs the whole type to delete one.
Simulator::~Simulator() = default;

// Turns "no such element" into a script error, so a command aimed at something gone stops the
// script instead of touching nothing.
std::pair<double, double> Simulator::centreOf(const std::string& kind, int index) {
  if (const auto centre = canvasCentre(game_.world(), kind, index)) return *centre;
  throw ScriptError("no live element " + kind + " " + std::to_string(index));
}

// Each branch checks its arguments before it acts. Blank lines and lines starting with # count as
// done; the result is false only for `quit`.
bool Simulator::run(const std::string& raw) {
  const auto w = words(raw);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  // The limits count the arguments without the command's own name.
  auto need = [&](std::size_t lo, std::size_t hi) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) throw ScriptError("wrong number of arguments for " + cmd);
  };
  // Without an index the first element of the kind is meant: `press KIND` is `press KIND 0`, and
  // `press KIND 2` takes the third.
  auto at = [&]() {
    need(1, 2);
    return centreOf(w[1], w.size() > 2 ? wholeNumber(w[2], "the index", 0) : 0);
  };
  auto point = [&]() {
    need(2, 2);
    return std::pair{pointCoordinate(w[1], "X"), pointCoordinate(w[2], "Y")};
  };
  auto& world = game_.world();
  if (cmd == "frames") {
    need(1, 1);
    const int n = wholeNumber(w[1], "N", 0);
    // The flag is looked at before each frame, so a signal ends even a very long `frames` at once.
    for (int i = 0; i < n && !endSignal; ++i) game_.frame();
  } else if (cmd == "press") {
    const auto [x, y] = at();
    world.pointerDown(x, y);
  } else if (cmd == "release") {
    const auto [x, y] = at();
    world.pointerUp(x, y);
  } else if (cmd == "leave") {
    // Called for its checks alone: the element must exist, though its centre is not used.
    at();
    world.pointerMove(-1000, -1000);  // a point over no element
  } else if (cmd == "click") {
    const auto [x, y] = at();
    // A frame follows the press and another the release, so the game gets to run with the pointer
    // down. The point was taken before the press: the release lands there even if the element
    // moves or vanishes in between.
    world.pointerDown(x, y);
    game_.frame();
    world.pointerUp(x, y);
    game_.frame();
  } else if (cmd == "pressat") {
    const auto [x, y] = point();
    world.pointerDown(x, y);
  } else if (cmd == "releaseat") {
    const auto [x, y] = point();
    world.pointerUp(x, y);
  } else if (cmd == "moveto") {
    const auto [x, y] = point();
    world.pointerMove(x, y);
  } else if (cmd == "tap") {
    const auto [x, y] = point();
    world.pointerDown(x, y);
    game_.frame();
    world.pointerUp(x, y);
    game_.frame();
  } else if (cmd == "clock") {
    need(2, 2);
    game_.clock().reading = parseClock(w[1], w[2]);
  } else if (cmd == "ads") {
    need(1, 2);
    auto& ads = game_.ads();
    if (w[1] == "complete" && w.size() == 2) {
      // Goes straight to the world, whatever the availability switches are set to.
      world.notify(rt::Notice{rt::kSecondaryVideoCompleted});
    } else if (w.size() == 3 && (w[2] == "on" || w[2] == "off")) {
      const bool on = w[2] == "on";
      if (w[1] == "primary")
        ads.primaryAvailable = on;
      else if (w[1] == "secondary")
        ads.secondaryAvailable = on;
      else if (w[1] == "interstitial")
        ads.interstitialReady = on;
      else
        throw ScriptError("unknown ad service \"" + w[1] + "\"");
    } else {
      throw ScriptError("expected: ads primary|secondary|interstitial on|off, or ads complete");
    }
  } else if (cmd == "set") {
    set(w);
  } else if (cmd == "dump") {
    need(0, 0);
    dump();
  } else if (cmd == "draws") {
    need(0, 0);
    draws();
  } else if (cmd == "assets") {
    need(0, 0);
    assets();
  } else if (cmd == "screenshot") {
    need(1, 1);
    screenshot(w[1]);
  } else if (cmd == "restart") {
    need(0, 0);
    // Nothing after this uses `world`, a reference taken before the restart.
    game_.restart();
  } else if (cmd == "export") {
    need(1, 1);
    exportSave(w[1]);
  } else if (cmd == "import") {
    need(1, 1);
    importSave(w[1]);
  } else if (cmd == "back") {
    need(0, 0);
    game::pressBack(world);  // Escape or the phone's back key
  } else if (cmd == "enter") {
    need(0, 0);
    game::pressEnter(world);
  } else if (cmd == "closewindow") {
    need(0, 0);
    game::askToLeave(world, true);  // the desktop window's close button
  } else if (cmd == "quit") {
    need(0, 0);
    // Ends runScript's loop without an error, so the exit status is still 0 if the output could be
    // written.
    return false;
  } else {
    throw ScriptError("unknown command \"" + cmd + "\"");
  }
  return true;
}

// Changes one field by way of JSON: the present state is written out to learn which fields exist
// and of what type, then a patch holding just the new value is read back in through the same
// describe() and the same bounds.
void Simulator::set(const std::vector<std::string>& w) {
  if (w.size() != 3 && w.size() != 4) throw ScriptError("expected: set FIELD VALUE or set FIELD INDEX VALUE");
  nlohmann::json current;
  // The mode is the archive's own side: Write fills `current` from the state, and Read, further
  // down, fills the state from the patch.
  rt::Archive reader(current, rt::Archive::Mode::Write);
  game_.state().describe(reader, game_.game().stateBounds, true);
  const std::string& field = w[1];
  // Tested before the [] below, which would add a missing key as null instead of failing.
  if (!current.contains(field)) throw ScriptError("unknown field \"" + field + "\"");
  nlohmann::json* target = &current[field];
  nlohmann::json patch;
  if (w.size() == 4) {
    if (!target->is_object()) throw ScriptError("field \"" + field + "\" is not a table");
    if (!target->contains(w[2])) throw ScriptError("no entry " + w[2] + " in \"" + field + "\"");
    target = &(*target)[w[2]];
  } else if (target->is_object()) {
    throw ScriptError("field \"" + field + "\" is a table: give an index");
  }
  nlohmann::json value;
  // The present value decides the type: a text field takes the word as it stands, so 12 stays the
  // text "12"; for other fields it must be a finite number.
  if (target->is_string())
    value = w.back();
  else if (const auto v = rt::readNumber(w.back()))
    value = *v;
  else
    throw ScriptError("expected a finite number for VALUE, got \"" + w.back() + "\"");
  // The index is a string key, so the patch is an object even for a number: `set FIELD 3 100`
  // gives {"FIELD": {"3": 100}}, and `set FIELD 100` gives {"FIELD": 100}.
  if (w.size() == 4)
    patch[field][w[2]] = value;
  else
    patch[field] = value;
  rt::Archive writer(patch, rt::Archive::Mode::Read);
  game_.state().describe(writer, game_.game().stateBounds, true);
}

void Simulator::dump() {
  auto& world = game_.world();
  nlohmann::json doc;
  doc["frame"] = world.frame();
  doc["room"] = world.room().name;
  rt::Archive a(doc["state"], rt::Archive::Mode::Write);
  game_.state().describe(a, game_.game().stateBounds, true);
  // These references into `doc` stay good while more keys are added, because the library's default
  // object is a std::map, whose nodes do not move.
  auto& elements = doc["elements"] = nlohmann::json::array();
  for (rt::Element* e : world.elements()) {
    elements.push_back({{"kind", e->kind()},
                        {"x", e->x},
                        {"y", e->y},
                        {"depth", e->depth},
                        {"visible", e->visible},
                        {"sprite", e->sprite},
                        {"image", e->image},
                        {"image_speed", e->imageSpeed},
                        {"xscale", e->xscale},
                        {"yscale", e->yscale},
                        {"angle", e->angle},
                        {"alpha", e->alpha}});
  }
  auto& sounds = doc["sounds"] = nlohmann::json::array();
  for (const auto& ev : game_.audio().takeEvents()) sounds.push_back({{"sound", ev.sound}, {"event", ev.event}});
  doc["playing"] = game_.audio().playing();
  auto& ads = doc["ads"] = nlohmann::json::array();
  for (const auto& call : game_.ads().takeCalls())
    ads.push_back({{"service", call.service}, {"call", call.call}, {"args", call.args}});
  doc["view"] = {{"x", world.viewX}, {"y", world.viewY}};
  // Without an indent the document takes a single line, so a reader can split the output at line
  // ends. A number that is not finite comes out as null.
  out_ << doc.dump() << "\n";
}

void Simulator::draws() {
  out_ << nlohmann::json{{"frame", game_.world().frame()}, {"draws", game_.canvas().toJson()}}.dump() << "\n";
}

void Simulator::assets() {
  nlohmann::json doc;
  // The containers are set up before the loops, so an empty catalogue prints {} and [] rather than
  // null.
  auto& sprites = doc["sprites"] = nlohmann::json::object();
  for (const auto& [name, s] : assets_.sprites())
    sprites[name] = {{"frames", s.frames}, {"width", s.width}, {"height", s.height}};
  auto& sounds = doc["sounds"] = nlohmann::json::array();
  for (const auto& [name, path] : assets_.sounds()) sounds.push_back(name);
  auto& fonts = doc["fonts"] = nlohmann::json::array();
  for (const auto& [name, f] : assets_.fonts()) fonts.push_back(name);
  out_ << doc.dump() << "\n";
}

// Draws the recorded canvas again on one with real pixels, so taking a picture runs no frame and
// leaves the game where it was.
void Simulator::screenshot(const std::string& file) {
  try {
    // Made at the first screenshot and kept for later ones; a script that takes none does not need
    // it.
    if (!offscreen_) offscreen_ = std::make_unique<platform::OffscreenCanvas>(assets_);
  } catch (const std::exception& e) {
    throw ScriptError(std::string("cannot make a screenshot canvas: ") + e.what());
  }
  game_.canvas().replay(*offscreen_);
  std::string why;
  if (!offscreen_->savePng(file, &why)) throw ScriptError("cannot write the screenshot \"" + file + "\": " + why);
}

namespace {

// Line covers an empty line as well, which is why the end needs a value of its own.
enum class LineRead { Line, End, TooLong };

// The next line of the script, without its end. A line has a limit: a script that is not
// one (a device, a file with no line ends) stops at its first line, read no further.
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  // Read from the buffer directly, so the stream's own eof and fail flags are not set here; the
  // returned value is what tells the end.
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf->sbumpc();
    // A last line without a line end still counts, so a script may finish in a bare `quit`.
    if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
    if (c == '\n') return LineRead::Line;
    // Comes after the test for the line end: 8192 characters and then a line end are accepted,
    // while a further character is too long.
    if (line.size() == kMaxScriptLine) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

app::SaveChecker& Simulator::checker() {
  if (!checker_) checker_ = std::make_unique<app::SaveChecker>(assets_);
  return *checker_;
}

// Works from the storage, not from the live state, so what is exported is what has been saved
// there.
void Simulator::exportSave(const std::string& file) {
  try {
    const auto out = app::exportSaved(game_.storage(), checker(), "simulator");
    app::writeExportFile(file, out.text, game_.storage());
  } catch (const std::runtime_error& e) {
    throw ScriptError(std::string("nothing was exported: ") + e.what());
  }
}

// The file is read and checked before the slot is handed over for writing, so one that cannot be
// read leaves the saved game as it was. The restart comes last, as it has to find the new save.
void Simulator::importSave(const std::string& file) {
  if (file == "-") throw ScriptError("import reads a file: standard input may be the script");
  app::Incoming in;
  try {
    std::optional<std::time_t> fileTime;
    in = app::readIncoming(checker(), app::readInput(file, &fileTime), fileTime);
  } catch (const std::runtime_error& e) {
    throw ScriptError("\"" + file + "\" cannot be imported: " + e.what());
  }
  std::optional<std::string> kept;
  try {
    kept = app::importSave(game_.storage(), checker().slot(), in.save);
  } catch (const std::runtime_error& e) {
    throw ScriptError(e.what());
  }
  // Started again as a device would start it, from the save now in the slot.
  game_.restart();
  const auto& s = in.summary;
  // Values that are absent are printed as null, so the keys are the same for each import.
  nlohmann::json doc = {{"purse", s.purse},
                        {"items", s.items},
                        {"levels", s.levels},
                        {"saved", s.saved ? nlohmann::json(platform::utcStamp(*s.saved)) : nlohmann::json()},
                        {"platform", s.platform.empty() ? nlohmann::json() : nlohmann::json(s.platform)},
                        {"kept", kept ? nlohmann::json(*kept) : nlohmann::json()}};
  out_ << nlohmann::json{{"imported", doc}}.dump() << "\n";
}

// Returns 0 at the end of the script, after `quit`, when the game ends itself or on a signal; 2 at
// the first script error; 1 when the output failed. Other exceptions pass through to runOnFolder.
int Simulator::runScript(std::istream& in, std::ostream& err) {
  std::string line;
  int number = 0;
  while (!endSignal) {
    out_.flush();  // what was printed is out before the next line is waited for
    const LineRead read = readLine(in, line);
    if (read == LineRead::End) break;
    // Blank lines and comments are counted too, so the number in a message matches the one an
    // editor shows.
    ++number;
    try {
      if (read == LineRead::TooLong)
        throw ScriptError("longer than " + std::to_string(kMaxScriptLine) + " characters: not a script line");
      if (!run(line)) break;
      if (game_.device().quitRequested) break;  // the game ended itself (the exit dialog's "yes")
    } catch (const ScriptError& e) {
      err << "crumbeak-sim: line " << number << ": " << e.what() << "\n";
      return 2;
    }
  }
  // A full disk or a closed pipe may show only when the buffer is written, so the stream is tested
  // after the flush.
  out_.flush();
  if (!out_) {
    err << "crumbeak-sim: the output could not be written\n";
    return 1;
  }
  return 0;
}

namespace {

// Runs the script on the chosen save folder, or on one of the run's own, which goes when
// the run ends (its end, an error, a signal).
int runOnFolder(Options options, std::istream& script) {
  // Declared before the lock and the simulator, so it is destroyed after them: the folder goes
  // once nothing uses it.
  OwnFolder own;
  if (options.saveDir.empty()) {
    std::error_code ec;
    auto tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // mkdtemp writes the name it chose over the X's in this string, so `tmpl` holds the real path
    // afterwards.
    std::string tmpl = (tmp / "crumbeak-sim-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
      std::cerr << "crumbeak-sim: cannot make a temporary save folder in " << tmp.string() << "\n";
      return 1;
    }
    // `own.dir` is set on this path alone, once the folder has been made, so a folder given with
    // --save-dir is never removed.
    options.saveDir = own.dir = tmpl;
  }
  // Two runs saving into one folder would overwrite each other's games.
  const platform::FolderLock lock(options.saveDir);
  if (lock.state() == platform::FolderLock::State::Taken) {
    std::cerr << "crumbeak-sim: the game is already running on the save folder " << options.saveDir.string()
              << "; nothing was run\n";
    return 1;
  }
  if (lock.state() == platform::FolderLock::State::Unavailable) {
    std::cerr << "crumbeak-sim: " << lock.why() << "; nothing was run\n";
    return 1;
  }
  try {
    const auto assets = rt::AssetCatalog::load(rt::defaultAssetRoot());
    Simulator sim(assets, options, std::cout);
    // Done while the lock is held, as another run could otherwise be working in the same folder.
    sim.game().storage().removeLeftovers();
    return sim.runScript(script, std::cerr);
  } catch (const std::exception& e) {
    // Reached by failures that are not script errors, such as assets that do not load; a
    // ScriptError from a command has already become status 2 in runScript.
    std::cerr << "crumbeak-sim: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

namespace {

// The seed's range and the line limit come from the code that enforces them. The defaults for the
// clock and the platform are plain text and must be changed along with those in Options.
std::string helpText() {
  return "usage: crumbeak-sim [OPTION...] [SCRIPT]\n"
         "Runs the real game headless on the commands of SCRIPT (or of standard input), one a line,\n"
         "and prints JSON; the commands are in the README, under \"Debugging with the simulator\".\n"
         "\n"
         "  --save-dir DIR       the save folder: the game starts from its save and leaves its saves\n"
         "                       there (default: a new folder of its own under $TMPDIR or /tmp,\n"
         "                       removed when the run ends)\n"
         "  --seed N             the random seed (default: from the clock, as the game does);\n"
         "                       N is " +
         rt::describeWhole(0) +
         "\n"
         "  --clock \"YYYY-MM-DD HH:MM\"\n"
         "                       the device clock, standing still until a clock command moves it\n"
         "                       (default 2026-01-15 12:00)\n"
         "  --platform P         what the ad services see: android, ios, desktop or other (default android)\n"
         "  --help               this text\n"
         "\n"
         "A script line is at most " +
         std::to_string(kMaxScriptLine) +
         " characters.\n"
         "Exit status: 0 after quit or the script's end; 1 when the game cannot run (or another copy\n"
         "runs on the save folder); 2 on a bad command line or a script error, with a message naming\n"
         "the line.\n";
}

}  // namespace

// Returns 2 for a bad command line or an unreadable script before a save folder is made or a
// signal handler set; after that the status is the run's.
int simMain(int argc, char** argv) {
  Options options;
  std::string script;
  auto usage = [](const std::string& why) {
    std::cerr << "crumbeak-sim: " << why << "\ntry crumbeak-sim --help\n";
    return 2;
  };
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // Steps `i` past the value it returns, so an option must call it exactly once and keep the
      // result.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw ScriptError(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--help" || arg == "-h") {
        std::cout << helpText();
        return 0;
      } else if (arg == "--save-dir") {
        options.saveDir = value();
        // An empty folder means "make a temporary one" to runOnFolder, so --save-dir "" would
        // otherwise play there and lose its saves at the end.
        if (options.saveDir.empty()) throw ScriptError("--save-dir needs a folder, not an empty name");
      } else if (arg == "--seed") {
        const auto v = value();
        options.seed = rt::readWholeNumber(v, 0);
        // An empty seed stands for "from the clock", so a number that did not parse has to stop
        // here rather than pass for that choice.
        if (!options.seed) throw ScriptError("--seed " + v + ": takes " + rt::describeWhole(0));
      } else if (arg == "--clock") {
        const auto v = value();
        // The date and time arrive as one quoted argument: "2026-01-15 12:00" splits into the two
        // words parseClock takes.
        const auto parts = words(v);
        if (parts.size() != 2) throw ScriptError("--clock " + v + ": takes \"YYYY-MM-DD HH:MM\"");
        try {
          options.clock = parseClock(parts[0], parts[1]);
        } catch (const ScriptError& e) {
          throw ScriptError("--clock " + v + ": " + e.what());
        }
      } else if (arg == "--platform") {
        const auto p = value();
        if (p == "android")
          options.platform = rt::Platform::Android;
        else if (p == "ios")
          options.platform = rt::Platform::Ios;
        else if (p == "desktop")
          options.platform = rt::Platform::Desktop;
        else if (p == "other")
          options.platform = rt::Platform::Other;
        else
          throw ScriptError("--platform " + p + ": takes android, ios, desktop or other");
      } else if (!arg.empty() && arg[0] == '-') {
        // This refuses a lone "-" as well: standard input is chosen by naming no script.
        throw ScriptError("unknown option " + arg);
      } else if (script.empty()) {
        script = arg;
      } else {
        std::string why = "more than one script: ";
        why += script;
        why += ", ";
        why += arg;
        throw ScriptError(why);
      }
    }
  } catch (const ScriptError& e) {
    return usage(e.what());
  }
  std::ifstream file;
  if (!script.empty()) {
    std::error_code ec;
    // Asked first because opening a folder for reading can succeed and fail only at the first
    // read. A name that does not exist is no folder and gets its message from the open below.
    if (std::filesystem::is_directory(script, ec)) return usage("the script \"" + script + "\" is a folder");
    file.open(script);
    if (!file) return usage("cannot read the script \"" + script + "\": " + std::strerror(errno));
  }
  // Set before the temporary folder is made, so that a signal during the run ends the loops and
  // the folder is still removed.
  stopOnEndSignals();
  const int status = runOnFolder(options, script.empty() ? std::cin : file);
  if (endSignal) {
    // Ended as the signal would have ended it, now that the run has cleaned up.
    std::cerr << "crumbeak-sim: stopped by signal " << endSignal << "\n";
    // With the default action back, raising the signal again ends the process by it, and the
    // calling shell sees that. The return below serves only if raise comes back, with the shell's
    // usual number: 130 for SIGINT, which is 2.
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
    return 128 + endSignal;
  }
  return status;
}

}  // namespace sim
