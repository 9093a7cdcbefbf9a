/*
 * Writes the live elements to a JSON document and builds new ones from such a document. Both
 * directions run through describeBase and then the kind's own describe, with the Archive's mode
 * deciding which way values flow, so one list of fields serves both. Reading settles the room, id
 * counter and view first, because the element checks need the counter. The new elements stay in
 * Staged, which owns them, so a throw at any point destroys them and leaves the world's element
 * list as it was.
 */
#include "runtime/Snapshot.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "runtime/Assets.h"
#include "runtime/KindRegistry.h"
#include "runtime/Numbers.h"
#include "runtime/Room.h"

namespace rt {

void Snapshot::describeBase(Element& e, Archive& a) {
  // Wide bounds: what the game itself moves and draws stays far inside them, and
  // anything inside them is safe to move, draw and turn into whole numbers. The frame and
  // the alpha are held to what the game gives them: outside, an element shows nothing
  // or the wrong picture for good.
  constexpr double kPos = kMaxCoordinate, kBig = 1e6;
  a.field("x", e.x, -kPos, kPos);
  a.field("y", e.y, -kPos, kPos);
  a.field("xprevious", e.xprevious, -kPos, kPos);
  a.field("yprevious", e.yprevious, -kPos, kPos);
  a.field("hspeed", e.hspeed, -1000, 1000);
  a.field("vspeed", e.vspeed, -1000, 1000);
  a.field("gravity", e.gravity, -100, 100);
  a.field("gravity_direction", e.gravityDirection, -kBig, kBig);
  a.field("sprite", e.sprite);
  a.field("image", e.image, 0, kBig);  // animation keeps it at or above 0
  a.field("image_speed", e.imageSpeed, -1000, 1000);
  a.field("xscale", e.xscale, -1000, 1000);
  a.field("yscale", e.yscale, -1000, 1000);
  a.field("angle", e.angle, -1e9, 1e9);
  a.field("alpha", e.alpha, -kTolerance, 1);  // a fade may end a hair below 0
  a.field("blend", e.blend);
  a.field("depth", e.depth, -1e9, 1e9);
  a.field("visible", e.visible);
  a.field("persistent", e.persistent);
  a.field("solid", e.solid);
  a.field("collides", e.collidesWithSolids);
  a.field("timers", e.timers_, -1, 1e8);
  // Only the name is saved, as a pointer means nothing in another run; read() looks the name up
  // again to set path_.
  a.field("path", e.pathName_);
  a.field("path_speed", e.pathSpeed_, -kBig, kBig);
  a.field("path_position", e.pathPosition_, -kBig, kBig);
}

nlohmann::json Snapshot::write(int roomIndex, ElementId nextId, double viewX, double viewY,
                               const std::vector<Element*>& live) const {
  nlohmann::json doc;
  // The room goes in by name, so a saved document still fits when the rooms change order; at()
  // throws on a bad index.
  doc["room"] = rooms_.at(roomIndex).name;
  doc["next_id"] = nextId;
  doc["view"] = {viewX, viewY};
  auto& list = doc["elements"] = nlohmann::json::array();
  for (Element* e : live) {
    nlohmann::json item;
    item["kind"] = e->kind_;
    item["id"] = e->id_;
    Archive base(item["base"], Archive::Mode::Write);
    describeBase(*e, base);
    // Set to an empty object first: a kind whose describe writes nothing would otherwise leave
    // null here, which read() refuses.
    item["own"] = nlohmann::json::object();
    Archive own(item["own"], Archive::Mode::Write);
    e->describe(own);
    list.push_back(std::move(item));
  }
  return doc;
}

namespace {
// Returns a reference into obj, so it holds only as long as the document does.
const nlohmann::json& member(const nlohmann::json& obj, const char* name, const std::string& where) {
  if (!obj.is_object()) throw SnapshotError(where + " is not an object");
  auto it = obj.find(name);
  if (it == obj.end()) throw SnapshotError(where + " has no " + name);
  return *it;
}
}  // namespace

// Runs neither onCreate nor onRestored; the elements come back bound to the world but not entered
// in it.
Snapshot::Staged Snapshot::read(const nlohmann::json& doc, const SnapshotCheck& check) const {
  Staged staged;
  const auto& roomName = member(doc, "room", "the snapshot");
  if (!roomName.is_string()) throw SnapshotError("the room is not a name");
  auto room = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& r) { return r.name == roomName; });
  if (room == rooms_.end()) throw SnapshotError("unknown room " + roomName.get<std::string>());
  staged.roomIndex = static_cast<int>(room - rooms_.begin());
  archive_detail::read("next_id", member(doc, "next_id", "the snapshot"), staged.nextId);
  archive_detail::checkRange("next_id", staged.nextId, 1, kMaxElementId);
  std::array<double, 2> view{};
  archive_detail::read("view", member(doc, "view", "the snapshot"), view);
  // The canvas shows some of its room.
  archive_detail::checkRange("the view's x", view[0], -kCanvasWidth, room->width);
  archive_detail::checkRange("the view's y", view[1], -kCanvasHeight, room->height);
  staged.viewX = view[0];
  staged.viewY = view[1];

  const auto& items = member(doc, "elements", "the snapshot");
  if (!items.is_array()) throw SnapshotError("the elements are not a list");
  // Tested before the loop, so an oversized list builds no element at all.
  if (items.size() > kMaxSnapshotElements)
    throw SnapshotError(std::to_string(items.size()) + " elements, more than the game ever holds (" +
                        std::to_string(kMaxSnapshotElements) + ")");
  std::map<std::string, int> perKind;
  std::unordered_map<ElementId, bool> ids;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    std::string where = "element " + std::to_string(i);
    const auto& kindValue = member(item, "kind", where);
    if (!kindValue.is_string()) throw SnapshotError(where + " has no kind name");
    const std::string kind = kindValue.get<std::string>();
    where += " (" + kind + ")";
    auto e = kinds_.make(kind);
    // The count includes this element: with a limit of 64, the 65th throws.
    if (++perKind[kind] > kinds_.maxCount(kind))
      throw SnapshotError("more " + kind + " elements than the game ever holds (" +
                          std::to_string(kinds_.maxCount(kind)) + ")");
    // Bound before describe runs, since world() dereferences this pointer.
    e->world_ = &world_;
    e->kind_ = kind;
    try {
      archive_detail::read("id", member(item, "id", where), e->id_);
      // Ids must lie below the counter, or an element created later could receive one already in
      // use: with next_id 10, only 1 to 9 pass.
      if (e->id_ == 0 || e->id_ >= staged.nextId) throw SnapshotError("id beyond the id counter");
      if (!ids.emplace(e->id_, true).second) throw SnapshotError("id used twice");
      // A copy, so the Archive works on its own value and the const document stays unchanged.
      auto base = member(item, "base", where);
      if (!base.is_object()) throw SnapshotError("no base values");
      Archive b(base, Archive::Mode::Read);
      describeBase(*e, b);
      if (!e->visible && !kinds_.mayHide(kind)) throw SnapshotError("hidden, which the game never makes it");
      if (!e->sprite.empty() && !assets_.sprite(e->sprite)) throw SnapshotError("unknown picture " + e->sprite);
      if (!e->pathName_.empty()) {
        auto path = paths_.find(e->pathName_);
        if (path == paths_.end()) throw SnapshotError("unknown path " + e->pathName_);
        // Points into the world's map of paths, whose nodes keep their address when others are
        // added.
        e->path_ = &path->second;
      }
      auto own = member(item, "own", where);
      if (!own.is_object()) throw SnapshotError("no own values");
      Archive o(own, Archive::Mode::Read);
      // Comes after the base values, because a kind's describe may call checkTimer on the timers
      // just read.
      e->describe(o);
    } catch (const SnapshotError& err) {
      throw SnapshotError(where + ": " + err.what());
    } catch (const nlohmann::json::exception& err) {
      // The JSON library's own errors are turned into SnapshotError too, so a malformed element
      // reaches the caller as one type with its place named.
      throw SnapshotError(where + ": " + err.what());
    }
    staged.elements.push_back(std::move(e));
  }
  // Runs last, on the complete set, so it can judge elements against each other; an empty function
  // skips it. The pointers are borrowed from staged.
  if (check) {
    std::vector<const Element*> view;
    for (const auto& e : staged.elements) view.push_back(e.get());
    check(view);
  }
  return staged;
}

}  // namespace rt
