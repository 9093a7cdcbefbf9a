#pragma once
// The save slot as files in one folder. A write goes to a temporary file and is flushed to
// disk; the previous slot is linked (or copied) to "<slot>.bak" and the new file renamed
// over the slot. Each step replaces a name in one atomic rename, so at every moment the
// slot holds the old save or the new one whole, and a kill never leaves the slot missing.
#include <filesystem>

#include "runtime/Services.h"

namespace platform {

class FileStorage : public rt::Storage {
 public:
  explicit FileStorage(std::filesystem::path dir);
  std::optional<std::string> read(const std::string& slot) const override;
  bool write(const std::string& slot, const std::string& data) override;
  std::optional<std::string> keepAside(const std::string& slot) override;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace platform
