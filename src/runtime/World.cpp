/*
 * Runs the world frame by frame: runFrame passes notices, timers, pointer input, steps and motion
 * to the elements, draws them, and leaves deferred changes to endOfFrame. Handlers may create or
 * destroy elements at any point, so phases walk their own lists of live elements and check again
 * before a call. An element that is no longer alive stays owned until sweep, which keeps the raw
 * pointers in those lists valid. owned_, byId_ and byKind_ must hold the same elements, so adopt,
 * sweep and applyRestore change them together.
 */
#include "runtime/World.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
  // Only recorded here; a later request in the same frame replaces it. In the last of three rooms
  // 2 + 1 < 3 fails and nothing is requested.
  if (roomIndex_ + 1 < static_cast<int>(rooms_.size())) pendingRoom_ = roomIndex_ + 1;
}

void World::gotoPreviousRoom() {
  if (roomIndex_ > 0) pendingRoom_ = roomIndex_ - 1;
}

void World::gotoRoom(const std::string& name) {
  // An unknown name leaves an earlier request standing; of two rooms with the same name the later
  // one wins.
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) pendingRoom_ = static_cast<int>(i);
}

void World::adopt(std::unique_ptr<Element> e, const std::string& kind, double x, double y) {
  // World, id and kind are set before create() calls onCreate, so that handler can already use
  // them.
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
  // Dead elements stay in the index until the next sweep, hence the check.
  return it != byId_.end() && it->second->alive() ? it->second : nullptr;
}

// The reference is to the index's own list: it may hold dead elements, and creating one of this
// kind while walking it can invalidate the iterators.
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
  // Copied first, because the right side of the assignment empties path before the key is
  // evaluated. A path of the same name is replaced.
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
  // Tested before clamping, since clamp would let a NaN through unchanged.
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
    // Moved out first, so that a notice sent by a handler waits for the next frame instead of
    // growing the list being walked.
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
      // A timer of 3 fires in the third timer phase that counts it; 0 and below are idle. It is
      // set to -1 before the call so that onTimer can start the same timer again without losing
      // the new value.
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
    // Only leaving is announced; entering just sets the flag.
    if (e->pointerInside_ && !inside) {
      e->pointerInside_ = false;
      e->onLeave();
    } else {
      e->pointerInside_ = inside;
    }
  }
}

void World::inputPhase(const std::vector<Element*>& all) {
  // Input posted by a handler waits for the next frame. The list of listeners is fixed here as
  // well, so an element created by a press does not hear the rest of this frame's events.
  auto events = std::move(pendingInput_);
  pendingInput_.clear();
  std::vector<Element*> live;
  std::copy_if(all.begin(), all.end(), std::back_inserter(live), [](Element* e) { return e->hearsPointer; });
  for (const auto& ev : events) {
    // Canvas to room: x 50 with a view at 102 is room x 152.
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
  // Greater depth is drawn first and so lies underneath; equal depths keep creation order, the
  // newer on top.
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
    // The index entries go while the element still exists; returning true is what frees it.
    byId_.erase(e->id_);
    auto& list = byKind_[e->kind_];
    std::erase(list, e.get());
    return true;
  });
}

// Carries out the deferred work, a restore before a room move. While it runs, inFrame_ makes
// restoreLater queue its request rather than enter this function again; Done clears the flag even
// on an exception.
void World::endOfFrame() {
  // A room's elements may ask for a restore while they are built, so repeat until calm.
  inFrame_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{inFrame_};
  // Bounded, so rooms that keep moving on cannot hang the frame: after four passes a remaining
  // request waits for the next call.
  for (int guard = 0; guard < 4; ++guard) {
    sweep();
    if (pendingRestore_) {
      applyRestore();
    } else if (pendingRoom_) {
      const int next = *pendingRoom_;
      // Cleared before entering, so that a move requested by the new room's build survives.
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

nlohmann::json World::snapshot() const {
  return snapshots_.write(roomIndex_, nextId_, viewX, viewY, liveSnapshot());
}

void World::restoreLater(const nlohmann::json& doc, std::function<void()> commit, const SnapshotCheck& check) {
  // The read finishes before the assignment, so one that throws leaves an earlier pending restore
  // in place; one that succeeds replaces it.
  pendingRestore_ = PendingRestore{snapshots_.read(doc, check), std::move(commit)};
  if (!inFrame_) endOfFrame();
}

void World::verifySnapshot(const nlohmann::json& doc, const SnapshotCheck& check) {
  snapshots_.read(doc, check);
}

void World::applyRestore() {
  // Taken out and cleared first, so that a restore requested by commit or onRestored counts as a
  // new one. The old game's pending room move is dropped, as it must not act on the restored room.
  PendingRestore pending = std::move(*pendingRestore_);
  pendingRestore_.reset();
  pendingRoom_.reset();
  for (auto& e : owned_) e->alive_ = false;
  sweep();
  particles_.clear();
  if (pending.commit) pending.commit();
  Snapshot::Staged& staged = pending.staged;
  roomIndex_ = staged.roomIndex;
  nextId_ = staged.nextId;
  viewX = staged.viewX;
  viewY = staged.viewY;
  std::vector<Element*> restored;
  // These elements keep their saved ids, so they bypass adopt, and the room's build does not run.
  for (auto& e : staged.elements) {
    Element* raw = e.get();
    owned_.push_back(std::move(e));
    byId_[raw->id_] = raw;
    byKind_[raw->kind_].push_back(raw);
    restored.push_back(raw);
  }
  // Starts only when all are indexed, so that onRestored can find any other restored element. The
  // separate list stays valid if a handler creates elements.
  for (Element* e : restored)
    if (e->alive()) e->onRestored();
}

}  // namespace rt
