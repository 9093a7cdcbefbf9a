#pragma once
// The snapshot of a running world as a JSON document: the room, the view, the id counter
// and every live element with its base values, its timers and its own values
// (Element::describe). A snapshot is outside input: reading checks all of it and builds
// new elements apart from the running game, which the world then swaps in.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/Element.h"

namespace rt {

class AssetCatalog;
class KindRegistry;
struct Room;

// Bounds of what a snapshot may hold, checked before anything is built from it.
inline constexpr std::size_t kMaxSnapshotElements = 2000;
inline constexpr double kMaxElementId = 9007199254740992.0;  // 2^53: any reader holds ids exactly
inline constexpr double kMaxCoordinate = 100000;             // room positions, either way

// Sees the elements a snapshot was read into before the world keeps them; refuses them
// by throwing SnapshotError.
using SnapshotCheck = std::function<void(const std::vector<const Element*>&)>;

class Snapshot {
 public:
  // What a read built: elements bound to the world but not yet in it.
  struct Staged {
    std::vector<std::unique_ptr<Element>> elements;
    int roomIndex = 0;
    ElementId nextId = 1;
    double viewX = 0, viewY = 0;
  };

  // What a snapshot names is looked up in the world's own rooms, kinds, pictures and paths.
  Snapshot(World& world, const std::vector<Room>& rooms, const KindRegistry& kinds, const AssetCatalog& assets,
           const std::map<std::string, Path>& paths)
      : world_(world), rooms_(rooms), kinds_(kinds), assets_(assets), paths_(paths) {}

  // The world in room `roomIndex` with its id counter, its view and its live elements.
  nlohmann::json write(int roomIndex, ElementId nextId, double viewX, double viewY,
                       const std::vector<Element*>& live) const;
  // Throws SnapshotError, with where and why, when `doc` cannot be read or `check` refuses it.
  Staged read(const nlohmann::json& doc, const SnapshotCheck& check) const;

 private:
  static void describeBase(Element& e, Archive& a);

  World& world_;
  const std::vector<Room>& rooms_;
  const KindRegistry& kinds_;
  const AssetCatalog& assets_;
  const std::map<std::string, Path>& paths_;
};

}  // namespace rt
