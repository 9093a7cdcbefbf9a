#pragma once
// Kind registry: how to build an element of a kind by name when a snapshot is read, how
// many of it a snapshot may hold, and whether it may be saved hidden. A kind states that
// number beside its name (`static constexpr int kMaxCount`); one that does not may appear
// kDefaultMaxCount times. A kind the game ever hides (`visible` false) says so
// (`static constexpr bool kMayHide = true`): any other hidden in a snapshot is forged, and
// would stay unseen for good.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/Element.h"

namespace rt {

class KindRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Element>()>;
  static constexpr int kDefaultMaxCount = 64;
  template <class T>
  void add() {
    int most = kDefaultMaxCount;
    if constexpr (requires { T::kMaxCount; }) most = T::kMaxCount;
    bool mayHide = false;
    if constexpr (requires { T::kMayHide; }) mayHide = T::kMayHide;
    kinds_[T::kKind] = {[] { return std::make_unique<T>(); }, most, mayHide};
  }
  // Throws SnapshotError for a kind never added.
  std::unique_ptr<Element> make(const std::string& kind) const;
  bool has(const std::string& kind) const { return kinds_.count(kind) != 0; }
  int maxCount(const std::string& kind) const;
  bool mayHide(const std::string& kind) const;

 private:
  struct Kind {
    Factory make;
    int maxCount;
    bool mayHide;
  };
  std::map<std::string, Kind> kinds_;
};

}  // namespace rt
