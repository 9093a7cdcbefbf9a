#pragma once
// The window's save commands, run instead of the game: --export, --import and --backups
// (app/SaveTransfer does the work; this asks and tells on the terminal).
#include <filesystem>
#include <string>

namespace app {

enum class SaveCommand { Export, Import, Backups };

struct SaveCommandOptions {
  SaveCommand command = SaveCommand::Backups;
  std::string file;  // --export and --import: a path, or "-" for standard output or input
  bool yes = false;  // --import: replace the saved game without asking
};

// Runs the command on the save folder; the exit status: 0, or 1 when it failed or was
// refused (the reason on standard error) or the player said no.
int runSaveCommand(const SaveCommandOptions& options, const std::filesystem::path& folder);

}  // namespace app
