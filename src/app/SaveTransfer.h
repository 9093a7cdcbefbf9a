#pragma once
// Saves carried out of the save folder and into it: the export (the portable text of
// platform/SaveExport), the import (an export or a save file, checked as the slot is, the
// save it replaces kept), and the list of the folder's saves. The window's command line and
// the simulator both do these through here; neither needs a window.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveGame.h"
#include "platform/FileStorage.h"

namespace app {

// What a save holds, as a player knows it.
struct SaveSummary {
  double purse = 0;
  int items = 0;      // items with a level bought, of all the shop's
  double levels = 0;  // levels bought in all
  std::optional<std::time_t> saved;
  std::string platform;  // what made it; empty when the save does not say (a save file)
};
// "purse 702,254; 4 of 92 items bought (5 levels); saved 2026-12-03 14:22 on desktop"
std::string describe(const SaveSummary& s);
// A time as the player reads it: "2026-12-03 14:22", local.
std::string localTime(std::time_t t);

// Checks saves exactly as the game checks its slot, in a world of its own built as the
// game's, against the state a new game starts with.
class SaveChecker {
 public:
  explicit SaveChecker(const rt::AssetCatalog& assets);
  // What the save document holds; throws rt::SnapshotError with the reason it is refused.
  SaveSummary check(const std::string& save);
  const std::string& slot() const { return slot_; }

 private:
  game::SaveReader reader_;
  game::GameState fresh_;
  std::string slot_;
};

// A save brought in: the save document and what it holds.
struct Incoming {
  std::string save;
  SaveSummary summary;
};
// An export's text, or a save file as a slot holds it (fileTime: when that file was
// written, since it says not itself). Throws rt::SnapshotError with the reason.
Incoming readIncoming(SaveChecker& checker, const std::string& text, std::optional<std::time_t> fileTime);
// Reads a file, or standard input for "-", as outside input: at most the longest export,
// never a folder, never waiting on more than that. `fileTime` gets a regular file's time.
// Throws rt::SnapshotError with the reason.
std::string readInput(const std::string& file, std::optional<std::time_t>* fileTime = nullptr);

// The save the game would start from (the slot, else its backup, else the newest dated
// backup that checks), as an export's text; `refused` says why those before it were passed
// over. Throws rt::SnapshotError when there is none.
struct Outgoing {
  std::string name;  // the file in the save folder
  std::string text;
  SaveSummary summary;
  std::vector<std::string> refused;
};
Outgoing exportSaved(platform::FileStorage& disk, SaveChecker& checker, const std::string& platformName);
// Writes an export to a file, refusing one in the save folder itself; throws
// std::runtime_error with the reason.
void writeExportFile(const std::string& file, const std::string& text, const platform::FileStorage& disk);

// Makes the save the slot, by the slot's own write (its backup taken as at every save),
// having first copied the slot as it was to "<slot>.before-import-<time>", which later saves
// never replace. Returns that name (nothing when there was no slot); throws
// std::runtime_error, having replaced nothing, when either could not be written. Only for
// the folder's owner (FolderLock).
std::optional<std::string> importSave(platform::FileStorage& disk, const std::string& slot, const std::string& save);

// Every save in the folder: the slot and its backup first, then the others (dated backups,
// saves kept before imports, unreadable ones kept aside), the newest first.
struct ListedSave {
  std::string name;
  std::optional<std::time_t> time;
  std::optional<SaveSummary> summary;  // none when it is refused
  std::string refusal;
};
std::vector<ListedSave> listSaves(platform::FileStorage& disk, SaveChecker& checker);

}  // namespace app
