#include "platform/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

bool syncPath(const std::filesystem::path& p, int flags) {
  const int fd = ::open(p.c_str(), flags);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool writeAll(const std::filesystem::path& p, const std::string& data) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
}

std::optional<std::string> FileStorage::read(const std::string& slot) const {
  std::ifstream in(dir_ / slot, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {

// The backup takes the slot's content without the slot ever going missing: a second name
// for the same file where the file system allows it, a flushed copy where it does not.
bool takeBackup(const std::filesystem::path& target, const std::filesystem::path& backup) {
  const auto fresh = std::filesystem::path(backup) += ".new";
  std::error_code ec;
  std::filesystem::remove(fresh, ec);
  if (::link(target.c_str(), fresh.c_str()) != 0) {
    std::ifstream in(target, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!writeAll(fresh, ss.str())) {
      std::filesystem::remove(fresh, ec);
      return false;
    }
  }
  std::filesystem::rename(fresh, backup, ec);
  return !ec;
}

}  // namespace

bool FileStorage::write(const std::string& slot, const std::string& data) {
  const auto target = dir_ / slot;
  const auto temp = dir_ / (slot + ".tmp");
  const auto backup = dir_ / (slot + ".bak");
  std::error_code ec;
  if (!writeAll(temp, data)) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  // A backup that cannot be taken (a full disk) leaves the older one; the new save is
  // complete and still replaces the slot.
  if (std::filesystem::exists(target, ec)) takeBackup(target, backup);
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return syncPath(dir_, O_RDONLY | O_DIRECTORY);
}

std::optional<std::string> FileStorage::keepAside(const std::string& slot) {
  const auto stamp = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&stamp));
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    std::string name = slot + ".unreadable-" + buf + (n ? "-" + std::to_string(n) : "");
    if (std::filesystem::exists(dir_ / name, ec)) continue;
    std::filesystem::rename(dir_ / slot, dir_ / name, ec);
    if (ec) return std::nullopt;
    syncPath(dir_, O_RDONLY | O_DIRECTORY);
    return name;
  }
  return std::nullopt;
}

}  // namespace platform
