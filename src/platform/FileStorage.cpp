/*
 * Keeps each slot as a file in dir_ and reaches it through POSIX calls, so that links, pipes and
 * folders can be told from regular files. write() makes the temporary file, then takes the
 * backups, then renames over the slot; the backups must come before the rename, as they read the
 * content it replaces. readFile is the shared way to a slot's content for read, takeBackup and
 * keepCopy. Backups and kept copies go through writeCopy, which uses the same temporary file and
 * rename.
 */
#include "platform/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <stdexcept>

#include "runtime/Archive.h"

namespace platform {
namespace {

// removeLeftovers deletes by finding this mark anywhere in a name, so a file meant to last must
// not have it in its name.
constexpr const char* kTempMark = ".tmp-";

// Owns the descriptor, so that readFile's throws still close it. A negative value is a failed open
// and is left alone. Copying is deleted because two owners would close the same number twice.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Flushing a file does not make its name durable; that takes a flush of the folder, which callers
// ask for with O_DIRECTORY after a rename.
bool syncPath(const std::filesystem::path& p, int flags) {
  const Fd f(::open(p.c_str(), flags | O_CLOEXEC));
  return f.fd >= 0 && ::fsync(f.fd) == 0;
}

// Every byte written; the reason when not.
std::string writeOut(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // A write may take fewer bytes than offered: of 10 bytes with 4 taken, done becomes 4 and the
    // next call offers the other 6.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    // A count of zero sets no errno, and trying again could loop without end.
    if (n == 0) return "nothing more could be written";
    done += static_cast<std::size_t>(n);
  }
  return {};
}

bool writeAll(int fd, const std::string& data) {
  return writeOut(fd, data).empty() && ::fsync(fd) == 0;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

constexpr const char* kDayMark = ".day-";
constexpr const char* kHourMark = ".hour";

std::string formatLocal(std::time_t t, const char* format) {
  std::tm tm{};
  char buf[32];
  // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so "?" is
  // returned instead of reading it.
  if (!::localtime_r(&t, &tm) || std::strftime(buf, sizeof buf, format, &tm) == 0) return "?";
  return buf;
}
std::string localDay(std::time_t t) {
  return formatLocal(t, "%Y-%m-%d");
}
std::string localStamp(std::time_t t) {
  return formatLocal(t, "%Y%m%d-%H%M%S");
}

// "<slot>.day-YYYY-MM-DD" exactly.
bool isDaily(const std::string& name, const std::string& slot) {
  const std::string head = slot + kDayMark;
  // For slot "a" the head "a.day-" has 6 characters, so a match has 16, with dashes at 10 and 13.
  // Only the shape is checked, not whether the day exists.
  if (name.size() != head.size() + 10 || !name.starts_with(head)) return false;
  for (std::size_t i = head.size(); i < name.size(); ++i) {
    const bool dash = i == head.size() + 4 || i == head.size() + 7;
    if (dash ? name[i] != '-' : (name[i] < '0' || name[i] > '9')) return false;
  }
  return true;
}

std::string tooLarge(std::uintmax_t size) {
  return std::to_string(size) + " bytes, more than any save (" + std::to_string(rt::kMaxSlotBytes) + ")";
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path dir) : dir_(std::move(dir)) {
  // The error is dropped: a folder that is still missing shows later as no save in read() and as
  // false from write().
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
}

std::optional<std::string> FileStorage::read(const std::string& slot) const {
  return readFile(slot, nullptr);
}

std::optional<std::string> FileStorage::readFile(const std::string& slot, struct stat* status) const {
  // Not following a link in the last step, and not waiting for a writer on a pipe.
  const Fd f(::open((dir_ / slot).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (f.fd < 0) {
    // Only a missing name counts as no save. The other errors throw, so that a save that exists
    // but cannot be reached is not taken for none.
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw rt::SnapshotError("it is a symbolic link, not a file");
    throw rt::SnapshotError(std::string("it cannot be opened: ") + std::strerror(errno));
  }
  struct stat st {};
  // Examines the open descriptor rather than the name, so the checks hold for the very file that
  // is read below.
  if (::fstat(f.fd, &st) != 0) throw rt::SnapshotError(std::string("it cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw rt::SnapshotError("it is " + kindOf(st.st_mode) + ", not a file");
  if (static_cast<std::uintmax_t>(st.st_size) > rt::kMaxSlotBytes) throw rt::SnapshotError(tooLarge(st.st_size));
  if (status) *status = st;
  // Room for one byte more than the size, to see the end; a file that grows while it is
  // read is read up to one byte past the limit, and refused.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    // A file of 100 bytes gets a buffer of 101: one read brings 100, the next has room for one
    // byte, gets 0 and ends the loop. If the file grew, got reaches 101 and the buffer doubles to
    // 202, capped at one byte past the limit.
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

std::optional<std::filesystem::path> FileStorage::writeTemp(const std::string& name, const std::string& data,
                                                            const struct timespec* time) const {
  // A name no other copy or earlier write uses, created new: a file or link already there
  // (planted, or another copy's) is never opened.
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto temp = dir_ / (name + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name already in use is worth another attempt; serial has moved on, so the next name
    // differs. Process 12 with serial 3 gives slot "a" the name "a.tmp-12-3".
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    bool ok = writeAll(fd, data);
    if (ok && time) {
      // Set after the last write, since writing moves the modification time to now. The access
      // time is left as it is.
      const struct timespec times[2] = {{0, UTIME_OMIT}, *time};
      ok = ::futimens(fd, times) == 0;
    }
    // The close comes first in the test so that the descriptor is released even when ok is false;
    // an error from close also counts as a failed write.
    if (::close(fd) == 0 && ok) return temp;
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return std::nullopt;
  }
  return std::nullopt;
}

bool FileStorage::writeCopy(const std::string& name, const std::string& data, const struct timespec& time) {
  const auto temp = writeTemp(name, data, &time);
  if (!temp) return false;
  std::error_code ec;
  // Until this rename the older file under the name is untouched, so a failure costs only the
  // temporary file.
  std::filesystem::rename(*temp, dir_ / name, ec);
  if (!ec) return true;
  std::filesystem::remove(*temp, ec);
  return false;
}

// Copies of the slot's content, so that no write through one name reaches another. A slot
// that could be no save (a pipe, a huge file) gets no backup. Each copy that cannot be made
// (a full disk) leaves the older one.
void FileStorage::takeBackup(const std::string& slot) {
  std::optional<std::string> previous;
  struct stat st {};
  try {
    // st brings the time of the save, which each copy below is given in place of the time of
    // copying.
    previous = readFile(slot, &st);
  } catch (const rt::SnapshotError&) {
    return;
  }
  if (!previous) return;
  writeCopy(slot + ".bak", *previous, st.st_mtim);
  const std::time_t now = std::time(nullptr);
  // The previous save is the last of its day once a save comes on a later day.
  if (const std::string day = localDay(st.st_mtim.tv_sec); day != localDay(now)) {
    struct stat there {};
    // Only an absent name is filled, so a daily copy already there is kept; lstat counts a link as
    // present too.
    if (::lstat((dir_ / (slot + kDayMark + day)).c_str(), &there) != 0 && errno == ENOENT &&
        writeCopy(slot + kDayMark + day, *previous, st.st_mtim))
      dropOldDailies(slot);
  }
  struct stat hour {};
  const std::string hourly = slot + kHourMark;
  // The hourly file's time is that of the save it holds. If it holds a save from 12:00, a write at
  // 12:50 leaves it, and one at 13:01 replaces it with the slot's previous content.
  if (::lstat((dir_ / hourly).c_str(), &hour) != 0 || !S_ISREG(hour.st_mode) || hour.st_mtime < now - kHourlyAge)
    writeCopy(hourly, *previous, st.st_mtim);
}

void FileStorage::dropOldDailies(const std::string& slot) {
  std::vector<std::string> days;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().string();
    std::error_code kindError;
    if (isDaily(name, slot) && it->symlink_status(kindError).type() == std::filesystem::file_type::regular)
      days.push_back(name);
  }
  std::sort(days.begin(), days.end(), std::greater<>());  // the dates sort as their names
  // The names are all gathered before the first removal, newest first. With 7 found and 5 kept,
  // indexes 5 and 6 go, the two oldest.
  for (std::size_t i = kDailyBackups; i < days.size(); ++i) std::filesystem::remove(dir_ / days[i], ec);
}

std::vector<std::string> FileStorage::olderSaves(const std::string& slot) const {
  std::vector<std::pair<struct timespec, std::string>> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().string();
    struct stat st {};
    if ((isDaily(name, slot) || name == slot + kHourMark) && ::lstat(it->path().c_str(), &st) == 0 &&
        S_ISREG(st.st_mode))
      found.emplace_back(st.st_mtim, name);
  }
  // The hourly and a daily copy can hold the same save with the same time; the name then settles
  // the order, and ".hour" comes before ".day-".
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec > b.first.tv_sec;
    if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec > b.first.tv_nsec;
    return a.second > b.second;
  });
  std::vector<std::string> names;
  names.reserve(found.size());
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

std::optional<std::string> FileStorage::keepCopy(const std::string& slot, const std::string& label) {
  struct stat st {};
  const auto content = readFile(slot, &st);
  if (!content) return std::nullopt;
  const std::string base = slot + "." + label + "-" + localStamp(std::time(nullptr));
  for (int n = 0; n < 1000; ++n) {
    const std::string name = base + (n ? "-" + std::to_string(n) : "");
    struct stat there {};
    // A name already taken, as by a second copy within the same second, is skipped: the base is
    // tried first, then "-1", "-2" and so on.
    if (::lstat((dir_ / name).c_str(), &there) == 0) continue;
    if (!writeCopy(name, *content, st.st_mtim) || !syncPath(dir_, O_RDONLY | O_DIRECTORY)) break;
    return name;
  }
  throw std::runtime_error("the saved game could not be copied to \"" + base + "\"");
}

std::optional<std::time_t> FileStorage::savedAt(const std::string& name) const {
  struct stat st {};
  // Backups carry the time of their save, so this gives when the game was saved and not when the
  // copy was made. lstat makes a link count as no file.
  if (::lstat((dir_ / name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st.st_mtime;
}

bool FileStorage::write(const std::string& slot, const std::string& data) {
  // The new content is complete and flushed before anything is done to the old save or its
  // backups.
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
  // False here differs from the failures above: the slot already holds the new save, but the
  // folder's flush did not confirm that the rename will last.
  return syncPath(dir_, O_RDONLY | O_DIRECTORY);
}

void FileStorage::removeLeftovers() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().string();
    // Errors on one entry go to kindError, because ec ends the loop: a file that cannot be removed
    // does not stop the rest.
    std::error_code kindError;
    const auto kind = it->symlink_status(kindError).type();
    // Removing a link removes the link only.
    if (name.find(kTempMark) != std::string::npos &&
        (kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::symlink))
      std::filesystem::remove(it->path(), kindError);
  }
}

std::optional<std::string> FileStorage::keepAside(const std::string& slot) {
  const std::string base = slot + ".unreadable-" + localStamp(std::time(nullptr));
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    const std::string name = n ? base + "-" + std::to_string(n) : base;
    // Looks at the name itself, so a link leading nowhere counts as taken; the rename would
    // otherwise replace it.
    if (std::filesystem::exists(std::filesystem::symlink_status(dir_ / name, ec))) continue;
    // Moves the slot without reading it, so content that cannot be read is kept too. A missing
    // slot fails here and gives nothing.
    std::filesystem::rename(dir_ / slot, dir_ / name, ec);
    if (ec) return std::nullopt;
    syncPath(dir_, O_RDONLY | O_DIRECTORY);
    return name;
  }
  return std::nullopt;
}

std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  // Writes into the named file itself, with no temporary file, so after a failure it may hold only
  // part of the bytes.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  std::string why = writeOut(fd, bytes);
  // A delayed write error may show only at close. A reason found earlier is kept, as it is the
  // first cause.
  if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
  return why;
}

}  // namespace platform
