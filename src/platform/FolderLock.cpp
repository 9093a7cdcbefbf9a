#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// 0 when taken, else the errno: EWOULDBLOCK when another copy holds it. Never waits.
int lockNow(int fd) {
  int status = 0;
  do status = ::flock(fd, LOCK_EX | LOCK_NB);
  while (status != 0 && errno == EINTR);
  return status == 0 ? 0 : errno;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The lock lives on the folder's open description, which the system closes however the
  // process ends. A save folder reached through a link is the folder it leads to, for
  // every copy alike.
  folder_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    why_ = "the save folder \"" + dir.string() + "\" cannot be opened: " + std::strerror(errno);
    return;
  }
  if (const int err = lockNow(folder_); err != 0) {
    if (err == EWOULDBLOCK)
      state_ = State::Taken;
    else
      why_ = "the save folder \"" + dir.string() + "\" cannot be locked: " + std::strerror(err);
    return;
  }
  // Earlier builds lock ".lock" instead: one of them still running keeps this copy out.
  // Anything else at that name (a folder, a link) keeps out no one this lock does not.
  earlier_ = ::open((dir / ".lock").c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (earlier_ >= 0 && lockNow(earlier_) == EWOULDBLOCK) {
    state_ = State::Taken;
    return;
  }
  state_ = State::Owned;
}

FolderLock::~FolderLock() {
  if (earlier_ >= 0) ::close(earlier_);
  if (folder_ >= 0) ::close(folder_);
}

}  // namespace platform
