#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FolderLock::FolderLock(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const auto file = dir / ".lock";
  // The file itself holds nothing: the lock lives on its open description, which the
  // system closes however the process ends. Not followed through a link, not waited on.
  fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    why_ = "the lock \"" + file.string() + "\" cannot be made: " + std::strerror(errno);
    return;
  }
  int status = 0;
  do status = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (status != 0 && errno == EINTR);
  if (status == 0) {
    state_ = State::Owned;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::Taken;
  } else {
    why_ = "the lock \"" + file.string() + "\" cannot be taken: " + std::strerror(errno);
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
