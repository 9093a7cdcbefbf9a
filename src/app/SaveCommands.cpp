/*
 * Runs one save command on the terminal and turns its outcome into an exit status. runSaveCommand
 * locks the folder for an import, loads the assets, builds the checker and the storage, and hands
 * them to the command's handler. The handlers leave reading, checking and writing saves to
 * app/SaveTransfer and turn its refusals into messages. An import checks the incoming save first,
 * then describes both saves, asks, and only then writes.
 */
#include "app/SaveCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>

#include "app/SaveTransfer.h"
#include "platform/FolderLock.h"

namespace app {
namespace {

constexpr const char* kPlatform = "desktop";

std::string named(const std::string& file) {
  return file == "-" ? std::string("standard input") : "\"" + file + "\"";
}

// One short line of an answer, read no further than its first 64 characters.
bool readAnswer(std::istream& in, std::string& answer) {
  answer.clear();
  // Characters past the 64th are still taken off the stream but not stored, so a long line cannot
  // swell the answer. Lowercasing here lets playerAgrees compare with "y" and "yes" alone.
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') return true;
    if (answer.size() < 64) answer.push_back(static_cast<char>(std::tolower(c)));
  }
  // Input that ends without a newline still counts if it held something. A bare Enter has already
  // returned true with an empty answer, which is a no; false means that nothing came at all.
  return !answer.empty();
}

// Asks on the terminal, or reads the answer from standard input when the save did not
// come from there (so a script can answer with a pipe). No answer is a no.
bool playerAgrees(bool saveFromStandardInput) {
  std::cout << "Replace it? [y/N] " << std::flush;
  std::string answer;
  bool answered = false;
  // readInput has read standard input to its end for the save, so the answer must come from the
  // terminal. Where /dev/tty does not open, answered stays false.
  if (saveFromStandardInput) {
    std::ifstream terminal("/dev/tty");
    answered = terminal && readAnswer(terminal, answer);
  } else {
    answered = readAnswer(std::cin, answer);
  }
  if (!answered) {
    std::cout << "\n";
    std::cerr << "crumbeak: no answer came (there is no terminal to ask on): --yes replaces without asking\n";
    return false;
  }
  while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) answer.pop_back();
  return answer == "y" || answer == "yes";
}

int exportSave(const SaveCommandOptions& o, platform::FileStorage& disk, SaveChecker& checker) {
  Outgoing out;
  try {
    out = exportSaved(disk, checker, kPlatform);
  } catch (const rt::SnapshotError& e) {
    std::cerr << "crumbeak: nothing was exported: " << e.what() << "\n";
    return 1;
  }
  for (const auto& why : out.refused) std::cerr << "crumbeak: passed over " << why << "\n";
  if (o.file == "-") {
    std::cout << out.text << std::flush;
    // The flush above pushes the text out before this test, so a write that fails, as on a full
    // disk, is not reported as an export.
    if (!std::cout) {
      std::cerr << "crumbeak: the export could not be written to standard output\n";
      return 1;
    }
  } else {
    try {
      writeExportFile(o.file, out.text, disk);
    } catch (const std::runtime_error& e) {
      std::cerr << "crumbeak: nothing was exported: " << e.what() << "\n";
      return 1;
    }
  }
  // On standard error, so that with - standard output carries the export alone. The name tells
  // when a backup was exported in place of the slot.
  std::cerr << "crumbeak: exported \"" << (disk.dir() / out.name).string() << "\" (" << describe(out.summary) << ")"
            << (o.file == "-" ? "" : " to \"" + o.file + "\"") << "\n";
  return 0;
}

int importSave(const SaveCommandOptions& o, platform::FileStorage& disk, SaveChecker& checker) {
  Incoming in;
  try {
    std::optional<std::time_t> fileTime;
    const std::string text = readInput(o.file, &fileTime);
    in = readIncoming(checker, text, fileTime);
  } catch (const std::runtime_error& e) {
    std::cerr << "crumbeak: " << named(o.file) << " cannot be imported: " << e.what() << "; nothing was replaced\n";
    return 1;
  }
  std::cout << "The save in " << named(o.file) << " holds: " << describe(in.summary) << "\n";
  // Stays empty when there is no saved game, which skips the question. A save that is refused gets
  // the reason as its description and is still asked about, since the import replaces it too.
  std::optional<std::string> current;
  try {
    if (const auto save = disk.read(checker.slot())) {
      SaveSummary s = checker.check(*save);
      s.saved = disk.savedAt(checker.slot());
      current = describe(s);
    }
  } catch (const rt::SnapshotError& e) {
    current = std::string("it cannot be read (") + e.what() + ")";
  }
  if (!current) {
    std::cout << "There is no saved game in " << disk.dir().string() << " yet: this becomes it.\n";
  } else {
    std::cout << "It replaces the saved game in " << disk.dir().string() << ": " << *current << "\n";
    if (!o.yes && !playerAgrees(o.file == "-")) {
      std::cerr << "crumbeak: nothing was replaced\n";
      return 1;
    }
  }
  try {
    // The app:: is needed: an unqualified call would find this unnamed namespace's importSave,
    // which takes other parameters, and look no further.
    const auto kept = app::importSave(disk, checker.slot(), in.save);
    std::cout << "Imported: the game starts from it.";
    if (kept) std::cout << " The save it replaced is kept as \"" << (disk.dir() / *kept).string() << "\".";
    std::cout << "\n";
  } catch (const std::runtime_error& e) {
    std::cerr << "crumbeak: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int listBackups(platform::FileStorage& disk, SaveChecker& checker) {
  const auto saves = listSaves(disk, checker);
  if (saves.empty()) {
    std::cout << "There is no save in " << disk.dir().string() << ".\n";
    return 0;
  }
  std::size_t width = 0;
  for (const auto& s : saves) width = std::max(width, s.name.size());
  std::cout << "Saves in " << disk.dir().string() << " (the saved game and its backup, then the newest first):\n";
  for (const auto& s : saves) {
    std::string line = "  " + s.name + std::string(width - s.name.size() + 2, ' ');
    // The blanks are 16 wide, like "2026-12-03 14:22", so the summaries stay in line for a save
    // without a time.
    line += (s.time ? localTime(*s.time) : std::string("                ")) + "  ";
    if (s.summary) {
      SaveSummary shown = *s.summary;
      shown.saved.reset();  // the time stands in its column
      line += describe(shown);
    } else {
      line += "unreadable: " + s.refusal;
    }
    std::cout << line << "\n";
  }
  std::cout << "Any of them becomes the saved game with: crumbeak --import \"" << (disk.dir() / "NAME").string()
            << "\"\n";
  return 0;
}

}  // namespace

int runSaveCommand(const SaveCommandOptions& options, const std::filesystem::path& folder) {
  // An import replaces the save: never under a game that plays on the folder.
  std::optional<platform::FolderLock> lock;
  // The optional stands outside this block so that the lock object lives until the function
  // returns, past the question and the write. Export and the listing replace nothing in the folder
  // and take no lock.
  if (options.command == SaveCommand::Import) {
    lock.emplace(folder);
    if (lock->state() == platform::FolderLock::State::Taken) {
      std::cerr << "crumbeak: the game is running with its saves in " << folder.string()
                << ": close it, then import again; nothing was replaced\n";
      return 1;
    }
    if (lock->state() != platform::FolderLock::State::Owned) {
      std::cerr << "crumbeak: " << lock->why() << ", so another copy may be playing; nothing was replaced\n";
      return 1;
    }
  }
  try {
    const auto assets = rt::AssetCatalog::load(rt::defaultAssetRoot());
    SaveChecker checker(assets);
    platform::FileStorage disk(folder);
    switch (options.command) {
      case SaveCommand::Export:
        return exportSave(options, disk, checker);
      case SaveCommand::Import:
        return importSave(options, disk, checker);
      case SaveCommand::Backups:
        return listBackups(disk, checker);
    }
  } catch (const std::exception& e) {
    std::cerr << "crumbeak: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace app
