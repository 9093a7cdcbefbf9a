#pragma once
// The save slot as files in one folder. A write goes to a temporary file of this copy's
// own and is flushed to disk; the previous slot is copied to "<slot>.bak" and the new
// file renamed over the slot. Each step replaces a name in one atomic rename, so at every
// moment the slot holds the old save or the new one whole, and a kill never leaves the
// slot missing. The backup is a file of its own: damage to one never reaches the other.
#include <filesystem>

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
  // Removes the temporary files that copies killed mid-save left behind. Only for the
  // folder's owner (FolderLock): another copy's write may be under way.
  void removeLeftovers();
  const std::filesystem::path& dir() const { return dir_; }

 private:
  // Writes data to a new temporary file beside `name` and flushes it; its path, or
  // nothing (and no file) when it could not be made durable.
  std::optional<std::filesystem::path> writeTemp(const std::string& name, const std::string& data) const;
  void takeBackup(const std::string& slot);

  std::filesystem::path dir_;
};

}  // namespace platform
