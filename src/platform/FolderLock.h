#pragma once
// One copy of the game per save folder: a lock on the folder itself, held for as long as
// the copy runs. Two copies saving into one folder would each overwrite the other's game.
// The folder cannot be swapped for a link or a folder planted in it, so the lock never
// quietly fails; a copy that cannot take it must not save there. The system drops the
// lock with the process, so a copy that was killed or lost its power never keeps the next
// start out.
#include <filesystem>
#include <string>

namespace platform {

class FolderLock {
 public:
  enum class State {
    Owned,        // this copy alone saves here
    Taken,        // another copy runs on the folder
    Unavailable,  // the folder cannot be locked (why() says why): this copy must not save here
  };

  explicit FolderLock(const std::filesystem::path& dir);  // makes the folder if missing
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // Why the folder cannot be locked (Unavailable).
  const std::string& why() const { return why_; }

 private:
  int folder_ = -1;
  int earlier_ = -1;  // the file ".lock" earlier builds lock, where it is a plain file
  State state_ = State::Unavailable;
  std::string why_;
};

}  // namespace platform
