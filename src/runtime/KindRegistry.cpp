/*
 * Answers by-name questions with find, so asking about an unknown kind adds no entry: make throws,
 * while the count is 0 and hiding is refused.
 */
#include "runtime/KindRegistry.h"

namespace rt {

std::unique_ptr<Element> KindRegistry::make(const std::string& kind) const {
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) throw SnapshotError("unknown element kind " + kind);
  return it->second.make();
}

int KindRegistry::maxCount(const std::string& kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? 0 : it->second.maxCount;
}

bool KindRegistry::mayHide(const std::string& kind) const {
  auto it = kinds_.find(kind);
  return it != kinds_.end() && it->second.mayHide;
}

}  // namespace rt
