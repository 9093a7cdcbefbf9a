#pragma once
// The save slot as files in one folder. A write goes to a temporary file, is flushed to
// disk, the previous slot becomes "<slot>.bak", and the new file is renamed over the slot:
// a crash at any moment leaves the old save or the new one whole, and the one before
// as a backup.
#include <filesystem>

#include "runtime/Services.h"

namespace platform {

class FileStorage : public rt::Storage {
 public:
  explicit FileStorage(std::filesystem::path dir);
  std::optional<std::string> read(const std::string& slot) const override;
  bool write(const std::string& slot, const std::string& data) override;
  std::string keepAside(const std::string& slot) override;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace platform
