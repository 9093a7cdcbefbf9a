#pragma once
// The save slot as files in one folder. A write goes to a temporary file of this copy's
// own and is flushed to disk; the previous slot is copied to "<slot>.bak" and the new
// file renamed over the slot. Each step replaces a name in one atomic rename, so at every
// moment the slot holds the old save or the new one whole, and a kill never leaves the
// slot missing. The backup is a file of its own: damage to one never reaches the other.
// Beside them, dated backups copied the same way: the last save of each of the last few
// days of play ("<slot>.day-YYYY-MM-DD") and one from the last hour ("<slot>.hour"), each
// file's time the time of the save it holds.
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "runtime/Services.h"

namespace platform {

class FileStorage : public rt::Storage {
 public:
  explicit FileStorage(std::filesystem::path dir);
  // Only a regular file of at most rt::kMaxSlotBytes is read; anything else under the
  // slot's name (a pipe, a link, a device, a folder, a larger file) throws
  // rt::SnapshotError with the reason, without waiting on it or reading it.
  std::optional<std::string> read(const std::string& slot) const override;
  bool write(const std::string& slot, const std::string& data) override;
  std::optional<std::string> keepAside(const std::string& slot) override;
  // The dated backups that are regular files, the newest save first.
  std::vector<std::string> olderSaves(const std::string& slot) const override;
  // Copies the slot as it is to a file of its own, "<slot>.<label>-YYYYMMDD-HHMMSS" (the
  // time now), never replaced by later saves; the name, or nothing when there is no slot.
  // Throws rt::SnapshotError as read() does, and std::runtime_error when the copy could
  // not be made durable.
  std::optional<std::string> keepCopy(const std::string& slot, const std::string& label);
  // When the save a file holds was written: the file's time; nothing when it is no file.
  std::optional<std::time_t> savedAt(const std::string& name) const;
  // Removes the temporary files that copies killed mid-save left behind. Only for the
  // folder's owner (FolderLock): another copy's write may be under way.
  void removeLeftovers();
  const std::filesystem::path& dir() const { return dir_; }

  static constexpr int kDailyBackups = 5;          // days of play kept, the oldest removed
  static constexpr std::time_t kHourlyAge = 3600;  // the hour's backup is renewed when older

 private:
  // read(), with the file's status.
  std::optional<std::string> readFile(const std::string& name, struct stat* status) const;
  // Writes data to a new temporary file beside `name` and flushes it, its time `time` when
  // given; its path, or nothing (and no file) when it could not be made durable.
  std::optional<std::filesystem::path> writeTemp(const std::string& name, const std::string& data,
                                                 const struct timespec* time = nullptr) const;
  // Replaces `name` with a copy of data, by rename; false when that could not be done.
  bool writeCopy(const std::string& name, const std::string& data, const struct timespec& time);
  void takeBackup(const std::string& slot);
  void dropOldDailies(const std::string& slot);

  std::filesystem::path dir_;
};

// Writes the bytes to the file, created or emptied first; the reason it could not be
// written whole, or nothing. Every failure shows, a full disk's too.
std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform
