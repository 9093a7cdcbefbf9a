#include "runtime/World.h"

#include <algorithm>
#include <cmath>

#include "runtime/Motion.h"

namespace rt {

World::World(const AssetCatalog& assets, Services services) : assets_(assets), services_(services) {}

World::~World() = default;

void World::addRoom(Room room) {
  rooms_.push_back(std::move(room));
}

void World::start() {
  enterRoom(0);
  endOfFrame();
}

void World::gotoNextRoom() {
  if (roomIndex_ + 1 < static_cast<int>(rooms_.size())) pendingRoom_ = roomIndex_ + 1;
}

void World::gotoPreviousRoom() {
  if (roomIndex_ > 0) pendingRoom_ = roomIndex_ - 1;
}

void World::gotoRoom(const std::string& name) {
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) pendingRoom_ = static_cast<int>(i);
}

void World::adopt(std::unique_ptr<Element> e, const std::string& kind, double x, double y) {
  e->world_ = this;
  e->id_ = nextId_++;
  e->kind_ = kind;
  e->x = e->xprevious = x;
  e->y = e->yprevious = y;
  Element* raw = e.get();
  owned_.push_back(std::move(e));
  byId_[raw->id_] = raw;
  byKind_[kind].push_back(raw);
}

Element* World::find(ElementId id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && it->second->alive() ? it->second : nullptr;
}

const std::vector<Element*>& World::byKind(const std::string& kind) const {
  static const std::vector<Element*> none;
  auto it = byKind_.find(kind);
  return it == byKind_.end() ? none : it->second;
}

int World::countKind(const std::string& kind) const {
  int n = 0;
  for (Element* e : byKind(kind)) n += e->alive() ? 1 : 0;
  return n;
}

void World::destroyKind(const std::string& kind) {
  // A copy: an onDestroy may create elements of the same kind.
  const auto list = byKind(kind);
  for (Element* e : list) e->destroy();
}

std::vector<Element*> World::elements() const {
  return liveSnapshot();
}

std::vector<Element*> World::liveSnapshot() const {
  std::vector<Element*> out;
  out.reserve(owned_.size());
  for (const auto& e : owned_)
    if (e->alive()) out.push_back(e.get());
  return out;
}

const SpriteInfo* World::spriteInfo(const std::string& name) const {
  return name.empty() ? nullptr : assets_.sprite(name);
}

void World::addPath(Path path) {
  auto name = path.name;
  paths_[name] = std::move(path);
}

const Path* World::path(const std::string& name) const {
  auto it = paths_.find(name);
  return it == paths_.end() ? nullptr : &it->second;
}

namespace {
// A point that is not a number would reach every element that keeps where it was
// pressed, and from there the saved game.
bool heldPointer(double& cx, double& cy) {
  if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
  cx = std::clamp(cx, -kMaxPointer, kMaxPointer);
  cy = std::clamp(cy, -kMaxPointer, kMaxPointer);
  return true;
}
}  // namespace

void World::pointerDown(double cx, double cy) {
  if (heldPointer(cx, cy)) pendingInput_.push_back({PointerEvent::Down, cx, cy});
}
void World::pointerUp(double cx, double cy) {
  if (heldPointer(cx, cy)) pendingInput_.push_back({PointerEvent::Up, cx, cy});
}
void World::pointerMove(double cx, double cy) {
  if (heldPointer(cx, cy)) pendingInput_.push_back({PointerEvent::Move, cx, cy});
}
void World::notify(Notice notice) {
  pendingNotices_.push_back(std::move(notice));
}

void World::runFrame(Canvas& canvas) {
  inFrame_ = true;
  if (!pendingNotices_.empty()) {
    auto notices = std::move(pendingNotices_);
    pendingNotices_.clear();
    for (const auto& n : notices)
      for (Element* e : liveSnapshot())
        if (e->alive()) e->onNotice(n);
  }

  auto live = liveSnapshot();
  for (Element* e : live) {
    e->xprevious = e->x;
    e->yprevious = e->y;
  }
  for (Element* e : live)
    if (e->alive()) e->onBeforeStep();

  live = liveSnapshot();
  for (Element* e : live) {
    for (int n = 0; n < Element::kTimers && e->alive(); ++n) {
      int& t = e->timers_[n];
      if (t > 0 && --t == 0) {
        t = -1;
        e->onTimer(n);
      }
    }
  }

  inputPhase(liveSnapshot());

  live = liveSnapshot();
  for (Element* e : live)
    if (e->alive()) e->onStep();

  Motion::move(liveSnapshot());
  Motion::animate(liveSnapshot());

  live = liveSnapshot();
  for (Element* e : live)
    if (e->alive()) e->onAfterStep();

  // A room on its way out may already have lost parts (a closed panel) or never have
  // been meant to show (a room that moves on in its first frame): its last frame stays.
  if (!pendingRoom_) draw(canvas);
  particles_.update();
  ++frame_;
  inFrame_ = false;
  endOfFrame();
}

void World::updatePointerInside(const std::vector<Element*>& live) {
  for (Element* e : live) {
    if (!e->alive()) continue;
    const bool inside = e->boxContains(pointerX_, pointerY_);
    if (e->pointerInside_ && !inside) {
      e->pointerInside_ = false;
      e->onLeave();
    } else {
      e->pointerInside_ = inside;
    }
  }
}

void World::inputPhase(const std::vector<Element*>& live) {
  auto events = std::move(pendingInput_);
  pendingInput_.clear();
  for (const auto& ev : events) {
    pointerX_ = ev.x + viewX;
    pointerY_ = ev.y + viewY;
    updatePointerInside(live);
    if (ev.type == PointerEvent::Down) {
      // Press anywhere goes first, so that a control's own press can silence what the
      // same press started elsewhere (a button mutes the tap sound of its own press).
      for (Element* e : live)
        if (e->alive()) e->onPressAnywhere(pointerX_, pointerY_);
      for (Element* e : live)
        if (e->alive() && e->boxContains(pointerX_, pointerY_)) e->onPress();
    } else if (ev.type == PointerEvent::Up) {
      for (Element* e : live)
        if (e->alive() && e->boxContains(pointerX_, pointerY_)) e->onRelease();
    }
  }
  // Elements that moved away from a still pointer are left too.
  if (events.empty()) updatePointerInside(live);
}

void World::draw(Canvas& canvas) {
  auto live = liveSnapshot();
  std::stable_sort(live.begin(), live.end(), [](Element* a, Element* b) { return a->depth > b->depth; });
  canvas.beginFrame(viewX, viewY);
  particles_.draw(canvas);
  for (Element* e : live)
    if (e->alive() && e->visible) e->onDraw(canvas);
  canvas.endFrame();
}

void World::sweep() {
  std::erase_if(owned_, [this](const std::unique_ptr<Element>& e) {
    if (e->alive()) return false;
    byId_.erase(e->id_);
    auto& list = byKind_[e->kind_];
    std::erase(list, e.get());
    return true;
  });
}

void World::endOfFrame() {
  // A room's elements may ask for a restore while they are built, so repeat until calm.
  inFrame_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{inFrame_};
  for (int guard = 0; guard < 4; ++guard) {
    sweep();
    if (pendingRestore_) {
      applyRestore();
    } else if (pendingRoom_) {
      const int next = *pendingRoom_;
      pendingRoom_.reset();
      enterRoom(next);
    } else {
      return;
    }
  }
  sweep();
}

void World::enterRoom(int index) {
  for (auto& e : owned_)
    if (!e->persistent) e->alive_ = false;  // the room takes them along, without onDestroy
  sweep();
  particles_.clear();
  roomIndex_ = index;
  viewX = rooms_.at(index).viewX;
  viewY = rooms_.at(index).viewY;
  if (rooms_.at(index).build) rooms_.at(index).build(*this);
}

// ---- snapshot ----

void World::describeBase(Element& e, Archive& a) const {
  // Wide bounds: what the game itself moves and draws stays far inside them, and
  // anything inside them is safe to move, draw and turn into whole numbers.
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
  a.field("image", e.image, -kBig, kBig);
  a.field("image_speed", e.imageSpeed, -1000, 1000);
  a.field("xscale", e.xscale, -1000, 1000);
  a.field("yscale", e.yscale, -1000, 1000);
  a.field("angle", e.angle, -1e9, 1e9);
  a.field("alpha", e.alpha, -1000, 1000);
  a.field("blend", e.blend);
  a.field("depth", e.depth, -1e9, 1e9);
  a.field("visible", e.visible);
  a.field("persistent", e.persistent);
  a.field("solid", e.solid);
  a.field("collides", e.collidesWithSolids);
  a.field("timers", e.timers_, -1, 1e8);
  a.field("path", e.pathName_);
  a.field("path_speed", e.pathSpeed_, -kBig, kBig);
  a.field("path_position", e.pathPosition_, -kBig, kBig);
}

nlohmann::json World::snapshot() const {
  nlohmann::json doc;
  doc["room"] = rooms_.at(roomIndex_).name;
  doc["next_id"] = nextId_;
  doc["view"] = {viewX, viewY};
  auto& list = doc["elements"] = nlohmann::json::array();
  for (Element* e : liveSnapshot()) {
    nlohmann::json item;
    item["kind"] = e->kind_;
    item["id"] = e->id_;
    Archive base(item["base"], Archive::Mode::Write);
    describeBase(*e, base);
    item["own"] = nlohmann::json::object();
    Archive own(item["own"], Archive::Mode::Write);
    e->describe(own);
    list.push_back(std::move(item));
  }
  return doc;
}

namespace {
const nlohmann::json& member(const nlohmann::json& obj, const char* name, const std::string& where) {
  if (!obj.is_object()) throw SnapshotError(where + " is not an object");
  auto it = obj.find(name);
  if (it == obj.end()) throw SnapshotError(where + " has no " + name);
  return *it;
}
}  // namespace

World::Staged World::readSnapshot(const nlohmann::json& doc, const SnapshotCheck& check) {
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
    if (++perKind[kind] > kinds_.maxCount(kind))
      throw SnapshotError("more " + kind + " elements than the game ever holds (" +
                          std::to_string(kinds_.maxCount(kind)) + ")");
    e->world_ = this;
    e->kind_ = kind;
    try {
      archive_detail::read("id", member(item, "id", where), e->id_);
      if (e->id_ == 0 || e->id_ >= staged.nextId) throw SnapshotError("id beyond the id counter");
      if (!ids.emplace(e->id_, true).second) throw SnapshotError("id used twice");
      auto base = member(item, "base", where);
      if (!base.is_object()) throw SnapshotError("no base values");
      Archive b(base, Archive::Mode::Read);
      describeBase(*e, b);
      if (!e->sprite.empty() && !assets_.sprite(e->sprite)) throw SnapshotError("unknown picture " + e->sprite);
      if (!e->pathName_.empty()) {
        e->path_ = path(e->pathName_);
        if (!e->path_) throw SnapshotError("unknown path " + e->pathName_);
      }
      auto own = member(item, "own", where);
      if (!own.is_object()) throw SnapshotError("no own values");
      Archive o(own, Archive::Mode::Read);
      e->describe(o);
    } catch (const SnapshotError& err) {
      throw SnapshotError(where + ": " + err.what());
    } catch (const nlohmann::json::exception& err) {
      throw SnapshotError(where + ": " + err.what());
    }
    staged.elements.push_back(std::move(e));
  }
  if (check) {
    std::vector<const Element*> view;
    for (const auto& e : staged.elements) view.push_back(e.get());
    check(view);
  }
  return staged;
}

void World::restoreLater(const nlohmann::json& doc, std::function<void()> commit, const SnapshotCheck& check) {
  Staged staged = readSnapshot(doc, check);
  staged.commit = std::move(commit);
  pendingRestore_ = std::move(staged);
  if (!inFrame_) endOfFrame();
}

void World::verifySnapshot(const nlohmann::json& doc, const SnapshotCheck& check) {
  readSnapshot(doc, check);
}

void World::applyRestore() {
  Staged staged = std::move(*pendingRestore_);
  pendingRestore_.reset();
  pendingRoom_.reset();
  for (auto& e : owned_) e->alive_ = false;
  sweep();
  particles_.clear();
  if (staged.commit) staged.commit();
  roomIndex_ = staged.roomIndex;
  nextId_ = staged.nextId;
  viewX = staged.viewX;
  viewY = staged.viewY;
  std::vector<Element*> restored;
  for (auto& e : staged.elements) {
    Element* raw = e.get();
    owned_.push_back(std::move(e));
    byId_[raw->id_] = raw;
    byKind_[raw->kind_].push_back(raw);
    restored.push_back(raw);
  }
  for (Element* e : restored)
    if (e->alive()) e->onRestored();
}

}  // namespace rt
