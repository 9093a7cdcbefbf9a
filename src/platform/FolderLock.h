#pragma once
// One copy of the game per save folder: a lock on a file in the folder, held for as long
// as the copy runs. Two copies saving into one folder would each overwrite the other's
// game. The system drops the lock with the process, so a copy that was killed or lost its
// power never keeps the next start out.
#include <filesystem>
#include <string>

namespace platform {

class FolderLock {
 public:
  enum class State {
    Owned,        // this copy alone saves here
    Taken,        // another copy runs on the folder
    Unavailable,  // no lock could be made (why() says what): nothing holds the folder
  };

  explicit FolderLock(const std::filesystem::path& dir);  // makes the folder if missing
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // Why no lock could be made (Unavailable).
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string why_;
};

}  // namespace platform
