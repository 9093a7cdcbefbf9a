// Saves carried out and in: every save of earlier builds imports, checked as the slot is;
// `crumbeak --export/--import/--backups` as a player and a script use them (asking before
// anything is replaced, refused while the game plays on the folder, the replaced save
// kept); the simulator's export and import commands make the same round trip.
#include <fstream>

#include "GameFixture.h"
#include "ProgramRun.h"
#include "app/SaveTransfer.h"
#include "platform/FolderLock.h"
#include "platform/SaveExport.h"

namespace {

using testing_support::builtAssets;
using testing_support::fileText;
using testing_support::freshDir;
using testing_support::namesIn;
using testing_support::runProgram;

// The fixture folder and the two programs come in as macros, so the tests run the programs named
// there and do not search for them.
const std::filesystem::path kFixtures = CRUMBEAK_TEST_FIXTURES;
const std::string kWindow = CRUMBEAK_WINDOW_PATH, kSim = CRUMBEAK_SIM_PATH;

// directory_iterator promises no order, so callers must not depend on which file comes first.
std::vector<std::filesystem::path> fixturesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.path().extension() == ".json") files.push_back(f.path());
  return files;
}

TEST(SaveTransferTest, EverySaveOfEarlierBuildsImportsAsAFileAndAsAnExport) {
  // One checker serves the whole list, so checking one save must leave nothing behind that changes
  // the verdict on the next.
  app::SaveChecker checker(builtAssets());
  std::vector<std::filesystem::path> saves = fixturesIn(kFixtures / "seeds");
  saves.push_back(kFixtures / "save-2026-12-shop.json");
  for (const auto& file : saves) {
    const std::string save = fileText(file);
    try {
      // A bare save is given its file's time as the last argument, and the summary reports it. An
      // export is given nullopt below, as it carries its own stamp.
      const auto asFile = app::readIncoming(checker, save, 1768478400);
      // The text has to come back unchanged, byte for byte, and not parsed and written out again.
      EXPECT_EQ(asFile.save, save);
      EXPECT_EQ(asFile.summary.saved, 1768478400) << "a file's own time";
      const auto asExport =
          app::readIncoming(checker, platform::writeExport({save, "2026-01-15T12:00:00Z", "web"}), std::nullopt);
      EXPECT_EQ(asExport.save, save);
      EXPECT_EQ(asExport.summary.platform, "web");
    } catch (const std::exception& e) {
      // A failure names its file and the loop goes on, so one run shows which of the saves no
      // longer import.
      ADD_FAILURE() << file.filename() << ": " << e.what();
    }
  }
  const auto shop = checker.check(fileText(kFixtures / "save-2026-12-shop.json"));
  EXPECT_EQ(shop.purse, 702254);
  EXPECT_EQ(shop.items, 4);
  EXPECT_EQ(shop.levels, 5);
  // The same counts as above in the words the player sees, with the purse grouped by thousands.
  EXPECT_EQ(app::describe(shop), "purse 702,254; 4 of 92 items bought (5 levels)");
}

TEST(SaveTransferTest, AnImportIsRefusedForWhatTheSlotIsRefusedForAndANewerFormat) {
  app::SaveChecker checker(builtAssets());
  struct Case {
    std::string what, text, reason;
  };
  std::vector<Case> cases;
  for (const auto& file : fixturesIn(kFixtures / "hostile")) cases.push_back({file.filename(), fileText(file), ""});
  // A good save is changed in its format number only and then signed again. Without the new
  // signature it could be refused for the signature, and the format check would go untested.
  auto newer = nlohmann::json::parse(fileText(kFixtures / "save-2026-12-shop.json"));
  newer["format"] = game::kSaveFormat + 1;
  const std::string newerSave = game::signSave(newer);
  // The newer format is tried bare and wrapped in an export, since the check has to reach the save
  // inside the wrapping too.
  cases.push_back({"a newer save format", newerSave, "saved by a newer version"});
  cases.push_back({"a newer save format in an export",
                   platform::writeExport({newerSave, "2026-01-15T12:00:00Z", "web"}), "saved by a newer version"});
  cases.push_back({"a picture", "\x89PNG\r\n", "neither an export"});
  cases.push_back({"an empty file", "", "neither an export"});
  for (const Case& c : cases) {
    try {
      app::readIncoming(checker, c.text, std::nullopt);
      ADD_FAILURE() << c.what << " was imported";
    } catch (const rt::SnapshotError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// A save folder as the window finds it, under a data folder of the test's own.
struct Saves {
  // Declared before dir, which is built from it, as members are initialised in the order of
  // declaration. Several of these objects can live in one test, so freshDir has to give each its
  // own folder for the same name.
  std::filesystem::path data = freshDir("data");
  std::filesystem::path dir = data / "crumbeak" / "crumbeak";
  Saves() { std::filesystem::create_directories(dir); }
  ~Saves() { std::filesystem::remove_all(data); }
  // A copy would share the folder, and the first of the two to be destroyed would remove it under
  // the other.
  Saves(const Saves&) = delete;
  Saves& operator=(const Saves&) = delete;
  // The program started by the test looks for its saves below this variable, so it works in the
  // test's folder and not in the player's own.
  testing_support::Env env() const { return {{"XDG_DATA_HOME", data.string()}}; }
  // The arguments are taken by value because the program's path is put in front of them. Leaving
  // input out means that the program is given nothing to read.
  testing_support::Ran window(std::vector<std::string> args, const std::optional<std::string>& input = std::nullopt) {
    args.insert(args.begin(), kWindow);
    return runProgram(args, input, env());
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // program is started to read it.
  void put(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  std::string slot() const { return fileText(dir / "savegame"); }
  // The end of the name varies from import to import, so these files are found by their prefix.
  std::vector<std::string> keptBeforeImports() const {
    std::vector<std::string> kept;
    for (const auto& name : namesIn(dir))
      if (name.starts_with("savegame.before-import-")) kept.push_back(name);
    return kept;
  }
};

const std::string& shopSave() {
  // Read at the first call and kept, so the tests share one copy and compare against the same
  // bytes.
  static const std::string save = fileText(kFixtures / "save-2026-12-shop.json");
  return save;
}
const std::string& otherSave() {
  // A save that differs from shopSave(), with 110 in its purse, so a test can tell which of the
  // two the slot holds.
  static const std::string save = fileText(kFixtures / "seeds" / "shop.json");
  return save;
}

TEST(SaveTransferTest, TheWindowExportsItsSaveAsAFileOrAsText) {
  Saves from;
  from.put("savegame", shopSave());
  // Beside the save folder and not in it, since an export into the save folder is refused, as the
  // cases below show.
  const auto file = from.data / "shop.txt";
  const auto written = from.window({"--export", file.string()});
  ASSERT_EQ(written.status, 0) << written.err;
  // The summary goes to the error stream. Standard output then holds only the export, which lets
  // "--export -" be piped on.
  EXPECT_NE(written.err.find("purse 702,254"), std::string::npos) << written.err;
  const auto printed = from.window({"--export", "-"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  // Two separate runs give identical text, so an export must not contain the moment it was made.
  // Its stamp is the time of the slot's file, as checked below.
  EXPECT_EQ(printed.out, fileText(file));
  const auto read = platform::readExport(printed.out);
  EXPECT_EQ(read.save, shopSave());
  EXPECT_EQ(read.platform, "desktop");
  EXPECT_EQ(platform::readUtcStamp(read.saved), platform::FileStorage(from.dir).savedAt("savegame"));

  // The slot unreadable: what the game would start from, its backup, and it says so.
  from.put("savegame", "damaged");
  from.put("savegame.bak", otherSave());
  const auto fallen = from.window({"--export", "-"});
  ASSERT_EQ(fallen.status, 0) << fallen.err;
  EXPECT_EQ(platform::readExport(fallen.out).save, otherSave());
  EXPECT_NE(fallen.err.find("passed over \"savegame\""), std::string::npos) << fallen.err;
  EXPECT_EQ(from.slot(), "damaged") << "an export changes nothing in the folder";

  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* reason;
  };
  // A second folder with neither a slot nor a backup, for the export that finds nothing to give.
  Saves empty;
  const Case refused[] = {
      {"into the save folder", {"--export", (from.dir / "export.txt").string()}, "in the save folder"},
      {"into a folder that is not there",
       {"--export", (from.data / "no" / "such.txt").string()},
       "could not be written"},
      {"onto a full disk", {"--export", "/dev/full"}, "No space left"},
  };
  for (const Case& c : refused) {
    const auto ran = from.window(c.args);
    // Status 1 is for a command that was understood but could not be done; a wrong command line
    // ends with 2, as a later test checks.
    EXPECT_EQ(ran.status, 1) << c.what;
    EXPECT_NE(ran.err.find(c.reason), std::string::npos) << c.what << ": " << ran.err;
  }
  const auto nothing = empty.window({"--export", "-"});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_NE(nothing.err.find("there is no saved game in " + empty.dir.string()), std::string::npos) << nothing.err;
  // Whatever reads the output must get nothing at all, so that an error text is not taken for an
  // export.
  EXPECT_EQ(nothing.out, "");
}

TEST(SaveTransferTest, AnImportShowsTheSaveAsksAndKeepsTheOneItReplaces) {
  Saves source;
  source.put("savegame", shopSave());
  const auto exported = source.data / "shop.txt";
  ASSERT_EQ(source.window({"--export", exported.string()}).status, 0);
  const std::string text = fileText(exported);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::optional<std::string> input;  // standard input
    // Decides the expected exit status, the slot's text afterwards and whether a kept copy must
    // exist.
    bool replaced;
    const char* said;
  };
  // With "--import -" the save itself uses up standard input. No line is left to answer the
  // question, so without --yes nothing is replaced. The last case gives --yes before --import, as
  // the order is free there.
  const Case cases[] = {
      {"yes", {"--import", exported.string()}, "y\n", true, "Replace it? [y/N]"},
      {"yes, in words", {"--import", exported.string()}, "Yes\n", true, ""},
      {"no", {"--import", exported.string()}, "n\n", false, "nothing was replaced"},
      {"no answer", {"--import", exported.string()}, std::nullopt, false, "no answer came"},
      {"--yes", {"--import", exported.string(), "--yes"}, std::nullopt, true, ""},
      {"the text on standard input, with --yes", {"--import", "-", "--yes"}, text, true, ""},
      {"the text on standard input, with no terminal to ask on", {"--import", "-"}, text, false, "no answer came"},
      {"a save file as the slot holds it",
       {"--yes", "--import", (kFixtures / "save-2026-12-shop.json").string()},
       std::nullopt,
       true,
       ""},
  };
  for (const Case& c : cases) {
    // Each case gets a folder of its own, so a kept copy from one cannot be counted in the next.
    Saves to;
    to.put("savegame", otherSave());
    const auto ran = to.window(c.args, c.input);
    EXPECT_EQ(ran.status, c.replaced ? 0 : 1) << c.what << ": " << ran.err;
    // The summary of the incoming save is shown in each of the cases, also when the answer is no,
    // so the player can choose knowing both saves.
    EXPECT_NE(ran.out.find("holds: purse 702,254; 4 of 92 items bought (5 levels)"), std::string::npos)
        << c.what << ": " << ran.out;
    EXPECT_NE(ran.out.find("It replaces the saved game in " + to.dir.string() + ": purse 110"), std::string::npos)
        << c.what << ": " << ran.out;
    // The case does not say which stream carries the words, so both are searched.
    EXPECT_NE((ran.out + ran.err).find(c.said), std::string::npos) << c.what << ": " << ran.out << ran.err;
    EXPECT_EQ(to.slot(), c.replaced ? shopSave() : otherSave()) << c.what;
    const auto kept = to.keptBeforeImports();
    // ASSERT and not EXPECT, because kept[0] is read next.
    ASSERT_EQ(kept.size(), c.replaced ? 1u : 0u) << c.what;
    if (c.replaced) {
      // The replaced save is kept twice. The backup moves on with the next save, so the copy under
      // the import's name is the one meant to last.
      EXPECT_EQ(fileText(to.dir / kept[0]), otherSave()) << c.what;
      EXPECT_EQ(fileText(to.dir / "savegame.bak"), otherSave()) << c.what << ": and as the backup, as at a save";
    }
  }

  // Into a folder with no save it asks nothing; the game then starts from it by its restore.
  Saves fresh;
  const auto ran = fresh.window({"--import", exported.string()});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out.find("Replace it?"), std::string::npos) << ran.out;
  sim::Options o;
  o.saveDir = fresh.dir;
  o.seed = 7;
  sim::HeadlessGame game(builtAssets(), o);
  // No intro page is turned here, unlike in a new game, so reaching the main room shows that the
  // imported save was restored.
  game.frames(201);
  EXPECT_EQ(game.world().room().name, game::kMainRoom);
  // At least the saved purse, since the restored game has been running for 201 frames and may have
  // earned more.
  EXPECT_GE(game.state().goldinhave, 702254);
  EXPECT_EQ(game.state().meunlevel[201], 1);
}

TEST(SaveTransferTest, AnImportIsRefusedWhileTheGameRunsAndForABadSaveReplacingNothing) {
  Saves to;
  to.put("savegame", otherSave());
  const auto exported = to.data / "shop.txt";
  std::ofstream(exported) << platform::writeExport({shopSave(), "2026-01-15T12:00:00Z", "web"});
  {
    // The test holds the folder's lock as a running game would. The inner block ends that hold; if
    // it lasted, the cases further down would be refused for the lock and not for their files.
    const platform::FolderLock running(to.dir);
    // If the lock was not really obtained, the refusal expected below would prove nothing, so the
    // test stops here.
    ASSERT_EQ(running.state(), platform::FolderLock::State::Owned);
    const auto ran = to.window({"--import", exported.string(), "--yes"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("the game is running with its saves in " + to.dir.string()), std::string::npos) << ran.err;
  }
  // The first 2000 characters keep the start of the export and lose its end, so it is recognised
  // as an export but found incomplete.
  const std::string cut = fileText(exported).substr(0, 2000);
  struct Case {
    const char* what;
    std::string file;
    const char* reason;
  };
  const auto cutFile = to.data / "cut.txt";
  std::ofstream(cutFile) << cut;
  // --yes is given with each of these, so only the file can be the cause of the refusal. /dev/zero
  // has no end, so the reading itself must stop at a limit; measuring the text afterwards would
  // come too late.
  const Case cases[] = {
      {"a text cut off", cutFile.string(), "cut off"},
      {"a hostile save", (kFixtures / "hostile" / "negative-purse.json").string(), "goldinhave is -1"},
      {"a folder", to.data.string(), "is a folder"},
      {"a file that is not there", (to.data / "missing.txt").string(), "cannot be opened"},
      {"an endless device", "/dev/zero", "more than any export"},
  };
  for (const Case& c : cases) {
    const auto ran = to.window({"--import", c.file, "--yes"});
    EXPECT_EQ(ran.status, 1) << c.what;
    EXPECT_NE(ran.err.find(c.reason), std::string::npos) << c.what << ": " << ran.err;
    EXPECT_NE(ran.err.find("nothing was replaced"), std::string::npos) << c.what << ": " << ran.err;
  }
  EXPECT_EQ(to.slot(), otherSave());
  // No backup, kept copy or temporary file may appear, so the refusal has to come before the first
  // write. Names that begin with a dot are let through.
  for (const auto& name : namesIn(to.dir)) EXPECT_TRUE(name == "savegame" || name.starts_with(".")) << name;
}

TEST(SaveTransferTest, TheBackupsAreListedWithTheirDatesAndPurses) {
  Saves saves;
  saves.put("savegame", shopSave());
  saves.put("savegame.bak", otherSave());
  saves.put("savegame.day-2026-01-10", otherSave());
  saves.put("savegame.unreadable-20260110-101010", "damaged");
  saves.put("savegame.tmp-42-0", "half a save");
  const auto ran = saves.window({"--backups"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  std::vector<std::string> lines;
  std::istringstream out(ran.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  // Five files were put in the folder, but the temporary one is not listed: a heading, four saves
  // and a closing hint make 6 lines. ASSERT guards the indexing below.
  ASSERT_EQ(lines.size(), 6u) << ran.out;
  EXPECT_NE(lines[0].find(saves.dir.string()), std::string::npos);
  // The slot comes first and its backup second. The other two are looked for in the whole output,
  // so their order is not fixed by this test.
  EXPECT_TRUE(lines[1].starts_with("  savegame  ")) << lines[1];
  EXPECT_NE(lines[1].find("purse 702,254; 4 of 92 items bought"), std::string::npos) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("  savegame.bak ")) << lines[2];
  EXPECT_NE(lines[2].find("purse 110"), std::string::npos) << lines[2];
  EXPECT_NE(ran.out.find("savegame.day-2026-01-10"), std::string::npos);
  // A damaged file stays on the list with the reason, and the command as a whole still ends with
  // status 0.
  EXPECT_NE(ran.out.find("unreadable: "), std::string::npos);
  EXPECT_EQ(ran.out.find("tmp-42"), std::string::npos) << "a write under way is no save";
  EXPECT_NE(lines[5].find("crumbeak --import"), std::string::npos) << lines[5];
}

TEST(SaveTransferTest, TheSaveCommandsCommandLineIsCheckedFirst) {
  Saves saves;
  // Among these are a flag with no command, a command with no file, two commands at once, a
  // command given twice and --yes with an export, which asks nothing.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--yes"},
                                                                {"--export"},
                                                                {"--import"},
                                                                {"--import", ""},
                                                                {"--export", "a", "--import", "b"},
                                                                {"--backups", "--backups"},
                                                                {"--yes", "--export", "-"}}) {
    const auto ran = saves.window(args);
    // The folder is empty, so an export that got past the command line would end with 1 for want
    // of a save. Status 2 shows that the arguments were judged first.
    EXPECT_EQ(ran.status, 2) << args[0] << ": " << ran.err;
    EXPECT_NE(ran.err.find("try crumbeak --help"), std::string::npos) << ran.err;
  }
  EXPECT_NE(saves.window({"--help"}).out.find("--import FILE"), std::string::npos);
}

TEST(SaveTransferTest, TheSimulatorExportsAndImportsAsTheWindowDoes) {
  const auto dir = freshDir("sim-transfer");
  const auto file = dir / "shop.txt";
  // A script that plays the intro. The first run adds its own lines to it, so the purse is set
  // once the shop is reached.
  const std::string intro = fileText(kFixtures / "through-the-intro.sim");
  // The periodic save comes every ten seconds of the shop.
  const auto first = runProgram({kSim, "--seed", "3", "--save-dir", (dir / "a").string()},
                                intro + "frames 4\nset goldinhave 43210\nframes 310\nexport " + file.string() + "\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto exported = platform::readExport(fileText(file));
  EXPECT_EQ(exported.platform, "simulator");
  // The export must equal the slot's file, so the 310 frames have to be enough for a periodic save
  // to have been made.
  EXPECT_EQ(exported.save, fileText(dir / "a" / "savegame"));

  const auto second = runProgram({kSim, "--seed", "3", "--save-dir", (dir / "b").string()},
                                 "frames 1\nimport " + file.string() + "\nframes 201\ndump\nimport /dev/zero\n");
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.err.find("line 5: \"/dev/zero\" cannot be imported: it holds more than any export"),
            std::string::npos)
      << second.err;
  std::istringstream lines(second.out);
  std::string line;
  // The output holds one JSON line for each command that answers: first the import's, then the
  // dump's.
  ASSERT_TRUE(std::getline(lines, line));
  const auto imported = nlohmann::json::parse(line)["imported"];
  // The shop ran on after the purse was set, so the export may hold more than 43210 but not less.
  EXPECT_GE(imported["purse"].get<double>(), 43210);
  EXPECT_EQ(imported["platform"], "simulator");
  ASSERT_TRUE(std::getline(lines, line));
  const auto dump = nlohmann::json::parse(line);
  EXPECT_EQ(dump["room"], game::kMainRoom) << "started again from the imported save, past the intro";
  EXPECT_GE(dump["state"]["goldinhave"].get<double>(), 43210);
  std::filesystem::remove_all(dir);
}

}  // namespace
