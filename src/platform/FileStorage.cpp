#include "platform/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "runtime/Archive.h"

namespace platform {
namespace {

constexpr const char* kTempMark = ".tmp-";

struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

bool syncPath(const std::filesystem::path& p, int flags) {
  const Fd f(::open(p.c_str(), flags | O_CLOEXEC));
  return f.fd >= 0 && ::fsync(f.fd) == 0;
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

std::string tooLarge(std::uintmax_t size) {
  return std::to_string(size) + " bytes, more than any save (" + std::to_string(rt::kMaxSlotBytes) + ")";
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
}

std::optional<std::string> FileStorage::read(const std::string& slot) const {
  // Not following a link in the last step, and not waiting for a writer on a pipe.
  const Fd f(::open((dir_ / slot).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (f.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw rt::SnapshotError("it is a symbolic link, not a file");
    throw rt::SnapshotError(std::string("it cannot be opened: ") + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) throw rt::SnapshotError(std::string("it cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw rt::SnapshotError("it is " + kindOf(st.st_mode) + ", not a file");
  if (static_cast<std::uintmax_t>(st.st_size) > rt::kMaxSlotBytes) throw rt::SnapshotError(tooLarge(st.st_size));
  // Room for one byte more than the size, to see the end; a file that grows while it is
  // read is read up to one byte past the limit, and refused.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (got > rt::kMaxSlotBytes) throw rt::SnapshotError(tooLarge(got));
      text.resize(std::min(2 * got, rt::kMaxSlotBytes + 1));
    }
    const ssize_t n = ::read(f.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw rt::SnapshotError(std::string("it cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

std::optional<std::filesystem::path> FileStorage::writeTemp(const std::string& name, const std::string& data) const {
  // A name no other copy or earlier write uses, created new: a file or link already there
  // (planted, or another copy's) is never opened.
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto temp = dir_ / (name + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    const bool ok = writeAll(fd, data);
    if (::close(fd) == 0 && ok) return temp;
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return std::nullopt;
  }
  return std::nullopt;
}

// A copy of the slot's content, so that no write through either name reaches the other.
// A slot that could be no save (a pipe, a huge file) gets no backup.
void FileStorage::takeBackup(const std::string& slot) {
  std::optional<std::string> previous;
  try {
    previous = read(slot);
  } catch (const rt::SnapshotError&) {
    return;
  }
  if (!previous) return;
  const auto temp = writeTemp(slot + ".bak", *previous);
  if (!temp) return;
  std::error_code ec;
  std::filesystem::rename(*temp, dir_ / (slot + ".bak"), ec);
  if (ec) std::filesystem::remove(*temp, ec);
}

bool FileStorage::write(const std::string& slot, const std::string& data) {
  const auto temp = writeTemp(slot, data);
  if (!temp) return false;
  // A backup that cannot be taken (a full disk) leaves the older one; the new save is
  // complete and still replaces the slot.
  takeBackup(slot);
  std::error_code ec;
  std::filesystem::rename(*temp, dir_ / slot, ec);
  if (ec) {
    std::filesystem::remove(*temp, ec);
    return false;
  }
  return syncPath(dir_, O_RDONLY | O_DIRECTORY);
}

void FileStorage::removeLeftovers() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().string();
    std::error_code kindError;
    const auto kind = it->symlink_status(kindError).type();
    // Removing a link removes the link only.
    if (name.find(kTempMark) != std::string::npos &&
        (kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::symlink))
      std::filesystem::remove(it->path(), kindError);
  }
}

std::optional<std::string> FileStorage::keepAside(const std::string& slot) {
  const auto stamp = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&stamp));
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    std::string name = slot + ".unreadable-" + buf + (n ? "-" + std::to_string(n) : "");
    if (std::filesystem::exists(std::filesystem::symlink_status(dir_ / name, ec))) continue;
    std::filesystem::rename(dir_ / slot, dir_ / name, ec);
    if (ec) return std::nullopt;
    syncPath(dir_, O_RDONLY | O_DIRECTORY);
    return name;
  }
  return std::nullopt;
}

}  // namespace platform
