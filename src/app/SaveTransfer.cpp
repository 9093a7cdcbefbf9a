/*
 * Moves saves between the save folder and the outside, and lists those in the folder. SaveChecker
 * stands at the centre: incoming, outgoing and listed saves pass through its check, which either
 * yields a summary or throws the reason for refusing. For an import, readInput fetches a bounded
 * text, readIncoming unwraps and checks it, and importSave keeps the old slot before writing the
 * new one. importSave does not check the save again, so callers must pass it what readIncoming
 * returned.
 */
#include "app/SaveTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/Catalogue.h"
#include "core/NumberText.h"
#include "game/GameWorld.h"
#include "platform/SaveExport.h"
#include "text/TextTables.h"

namespace app {
namespace {

constexpr const char* kBeforeImport = "before-import";

int itemCount() {
  int n = 0;
  game::forEachItem([&n](game::ItemId) { ++n; });
  return n;
}

}  // namespace

std::string localTime(std::time_t t) {
  std::tm tm{};
  char buf[32];
  // strftime gives 0 when the text does not fit; buf is then not to be read, so "?" stands in for
  // the time.
  if (!::localtime_r(&t, &tm) || std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm) == 0) return "?";
  return buf;
}

std::string describe(const SaveSummary& s) {
  std::string text = "purse " + game::groupDigits(s.purse) + "; " + std::to_string(s.items) + " of " +
                     std::to_string(itemCount()) + " items bought (" + game::groupDigits(s.levels) +
                     (s.levels == 1 ? " level)" : " levels)");
  if (s.saved) text += "; saved " + localTime(*s.saved);
  if (!s.platform.empty()) text += " on " + s.platform;
  return text;
}

SaveChecker::SaveChecker(const rt::AssetCatalog& assets) : reader_(assets, game::setUpWorld) {
  // The state a new game starts with, where a save leaves a value out.
  game::buildTextTables(fresh_, fresh_.languagepick);
  game::setUpCatalogue(fresh_);
  // Taken from a freshly made Game, so the commands work on the same slot name as the game itself.
  slot_ = game::Game().saveSlot;
}

SaveSummary SaveChecker::check(const std::string& save) {
  SaveSummary s;
  try {
    // Comes before the lookups below, which do not test that their keys are there: a save that
    // verify throws on never reaches them.
    reader_.verify(save, fresh_);
    const auto doc = game::decodeSave(save);
    const auto& state = doc["state"];
    s.purse = state["goldinhave"].get<double>();
    game::forEachItem([&](game::ItemId id) {
      // Levels are keyed by the item's number as text, so item 7 is under "7". Levels of 0, 1 and
      // 4 add up to 2 items and 5 levels.
      const double level = state["meunlevel"][std::to_string(id)].get<double>();
      s.items += level > 0 ? 1 : 0;
      s.levels += level;
    });
  } catch (const nlohmann::json::exception& e) {
    throw rt::SnapshotError(e.what());  // a text that is not UTF-8
  }
  return s;
}

Incoming readIncoming(SaveChecker& checker, const std::string& text, std::optional<std::time_t> fileTime) {
  if (platform::looksExported(text)) {
    auto exported = platform::readExport(text);
    SaveSummary summary = checker.check(exported.save);
    summary.saved = platform::readUtcStamp(exported.saved);
    summary.platform = exported.platform;
    return {std::move(exported.save), summary};
  }
  // A save file as a slot holds it: what earlier versions left, a dated backup.
  const auto first = text.find_first_not_of(" \t\r\n");
  // An empty or blank text has no first character and is refused here as well, before any parsing.
  if (first == std::string::npos || text[first] != '{')
    throw rt::SnapshotError("neither an export (it has no line \"Crumbeak save 1\") nor a save file");
  SaveSummary summary = checker.check(text);
  summary.saved = fileTime;
  return {text, summary};
}

std::string readInput(const std::string& file, std::optional<std::time_t>* fileTime) {
  const bool standardInput = file == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(std::string("it cannot be opened: ") + std::strerror(errno));
  // Closes the file on every way out, the throws included, but leaves standard input open, as it
  // was not opened here.
  struct Closer {
    int fd;
    bool own;
    ~Closer() {
      if (own) ::close(fd);
    }
  } closer{fd, !standardInput};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw std::runtime_error(std::string("it cannot be examined: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw std::runtime_error("it is a folder");
  // Only a regular file's time says when the save was written; a pipe or a terminal gives none.
  if (fileTime) *fileTime = S_ISREG(st.st_mode) ? std::optional(st.st_mtime) : std::nullopt;
  // One byte past the limit tells a larger input, which is read no further.
  std::string text(platform::kMaxExportBytes + 1, '\0');
  std::size_t got = 0;
  // One read may return less than was asked for, as from a pipe, so this goes on until the input
  // ends or the buffer is full. An input of exactly kMaxExportBytes leaves one byte unfilled and
  // passes; one byte more fills it and is refused below.
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(std::string("it cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > platform::kMaxExportBytes)
    throw std::runtime_error("it holds more than any export (" + std::to_string(platform::kMaxExportBytes) + " bytes)");
  text.resize(got);
  return text;
}

Outgoing exportSaved(platform::FileStorage& disk, SaveChecker& checker, const std::string& platformName) {
  std::vector<std::string> names{checker.slot(), checker.slot() + ".bak"};
  for (auto& older : disk.olderSaves(checker.slot())) names.push_back(std::move(older));
  Outgoing out;
  for (const std::string& name : names) {
    try {
      const auto save = disk.read(name);
      // A missing file is passed over silently; only one that is there and fails goes into
      // refused. With a bad slot, no .bak and a good dated backup, refused has one entry and the
      // dated backup is exported.
      if (!save) continue;
      out.summary = checker.check(*save);
      out.summary.saved = disk.savedAt(name);
      out.summary.platform = platformName;
      out.name = name;
      out.text = platform::writeExport(
          {*save, platform::utcStamp(out.summary.saved.value_or(std::time(nullptr))), platformName});
      return out;
    } catch (const rt::SnapshotError& e) {
      out.refused.push_back("\"" + name + "\": " + e.what());
    }
  }
  std::string why = "there is no saved game in " + disk.dir().string();
  if (!out.refused.empty()) {
    why = "no save in " + disk.dir().string() + " can be read (";
    for (std::size_t i = 0; i < out.refused.size(); ++i) why += (i ? "; " : "") + out.refused[i];
    why += ")";
  }
  throw rt::SnapshotError(why);
}

void writeExportFile(const std::string& file, const std::string& text, const platform::FileStorage& disk) {
  std::error_code ec;
  // Made absolute first, because a bare name such as "out.txt" has an empty parent path.
  const auto folder = std::filesystem::absolute(file, ec).parent_path();
  // Compares the folders themselves, not their spelling, so a path through ".." or a symbolic link
  // is caught too. If the target folder does not exist this is false, and writeWholeFile is left
  // to report the failure.
  if (!ec && std::filesystem::equivalent(folder, disk.dir(), ec))
    throw std::runtime_error("\"" + file + "\" is in the save folder, among the game's own files: export elsewhere");
  if (const std::string why = platform::writeWholeFile(file, text); !why.empty())
    throw std::runtime_error("\"" + file + "\" could not be written: " + why);
}

std::optional<std::string> importSave(platform::FileStorage& disk, const std::string& slot, const std::string& save) {
  std::optional<std::string> kept;
  try {
    // Must come before the write, which replaces the slot: if nothing can be kept, the throw below
    // ends the import with the slot unwritten.
    kept = disk.keepCopy(slot, kBeforeImport);
  } catch (const rt::SnapshotError&) {
    // No save at all under the slot's name (a folder, a pipe): moved aside, as at a start.
    kept = disk.keepAside(slot);
    if (!kept)
      throw std::runtime_error("\"" + slot + "\" is no save and could not be moved aside; nothing was replaced");
  }
  if (!disk.write(slot, save))
    throw std::runtime_error("the save could not be written into " + disk.dir().string() +
                             " (a full disk?); the saved game is as it was");
  return kept;
}

std::vector<ListedSave> listSaves(platform::FileStorage& disk, SaveChecker& checker) {
  const std::string& slot = checker.slot();
  std::vector<ListedSave> saves;
  std::error_code ec;
  // With the error code nothing is thrown here: a folder that cannot be opened gives an empty
  // list, and an error midway ends the list with what was found.
  for (std::filesystem::directory_iterator it(disk.dir(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For a slot named "savegame", "savegame.bak" is listed, while "savegame2" and
    // "savegame.tmp-1" are not.
    if (name != slot && (!name.starts_with(slot + ".") || name.find(".tmp-") != std::string::npos)) continue;
    ListedSave listed{name, disk.savedAt(name), std::nullopt, ""};
    try {
      if (const auto save = disk.read(name)) listed.summary = checker.check(*save);
    } catch (const rt::SnapshotError& e) {
      listed.refusal = e.what();
    }
    saves.push_back(std::move(listed));
  }
  const auto rank = [&slot](const std::string& name) { return name == slot ? 0 : name == slot + ".bak" ? 1 : 2; };
  std::sort(saves.begin(), saves.end(), [&](const ListedSave& a, const ListedSave& b) {
    if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
    // An empty time compares less than any other, so saves without one come last in their rank.
    // Equal times fall back to the name, which keeps the order the same from run to run.
    if (a.time != b.time) return a.time > b.time;
    return a.name > b.name;
  });
  return saves;
}

}  // namespace app
