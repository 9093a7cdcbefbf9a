#pragma once
// The world runs the rooms and their elements frame by frame (the frame order and its
// rules are written in Element.h) and hands every element the services of the device.
// Its parts with a job of their own: KindRegistry, Motion and Snapshot.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Assets.h"
#include "runtime/Element.h"
#include "runtime/KindRegistry.h"
#include "runtime/Particles.h"
#include "runtime/Random.h"
#include "runtime/Room.h"
#include "runtime/Services.h"
#include "runtime/Snapshot.h"

namespace rt {

// Input points are held within this, either way.
inline constexpr double kMaxPointer = 10000;

class World {
 public:
  World(const AssetCatalog& assets, Services services);
  ~World();

  // Rooms, in their fixed order. start() enters the first.
  void addRoom(Room room);
  void start();
  const Room& room() const { return rooms_.at(roomIndex_); }
  int roomIndex() const { return roomIndex_; }
  // Room moves take place at the end of the frame.
  void gotoNextRoom();
  void gotoPreviousRoom();
  void gotoRoom(const std::string& name);

  // Elements. create() runs onCreate at once; the element joins the next phase.
  template <class T, class... Args>
  T& create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& e = *owned;
    adopt(std::move(owned), T::kKind, x, y);
    e.onCreate();
    return e;
  }
  Element* find(ElementId id) const;
  template <class T>
  T* first() const {
    for (Element* e : byKind(T::kKind))
      if (e->alive()) return static_cast<T*>(e);
    return nullptr;
  }
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (Element* e : byKind(T::kKind))
      if (e->alive()) out.push_back(static_cast<T*>(e));
    return out;
  }
  template <class T>
  int count() const {
    return countKind(T::kKind);
  }
  template <class T>
  void destroyAll() {
    destroyKind(T::kKind);
  }
  int countKind(const std::string& kind) const;
  void destroyKind(const std::string& kind);
  const std::vector<Element*>& byKind(const std::string& kind) const;
  // Every live element in creation order.
  std::vector<Element*> elements() const;

  // Input, in canvas coordinates; delivered in the input phase of the next frame. A point
  // that is not a finite number is dropped; one far off the canvas is brought to
  // kMaxPointer (it lies over no element either way).
  void pointerDown(double cx, double cy);
  void pointerUp(double cx, double cy);
  void pointerMove(double cx, double cy);
  void notify(Notice notice);  // delivered before the next frame

  void runFrame(Canvas& canvas);
  void draw(Canvas& canvas);  // the drawing phase alone
  long frame() const { return frame_; }

  // View offset (room = canvas + view).
  double viewX = 0, viewY = 0;

  // What the game keeps beside the world (its shared state); the runtime never looks inside.
  void* gameContext = nullptr;

  // Services.
  Audio& audio() const { return *services_.audio; }
  const Clock& clock() const { return *services_.clock; }
  Storage& storage() const { return *services_.storage; }
  Device& device() const { return *services_.device; }
  const AdServices& ads() const { return services_.ads; }
  Random& random() { return random_; }
  Particles& particles() { return particles_; }
  const AssetCatalog& assets() const { return assets_; }
  const SpriteInfo* spriteInfo(const std::string& name) const;

  // Paths are named so a snapshot can find them again.
  void addPath(Path path);
  const Path* path(const std::string& name) const;

  // Snapshot of the running world: the room, the view and every live element with its
  // base values, its timers and its own values (Element::describe).
  KindRegistry& kinds() { return kinds_; }
  nlohmann::json snapshot() const;
  // Reads a snapshot into new elements at once (throwing SnapshotError, the running game
  // untouched, if it cannot be read) and puts them in place of the running game at the end
  // of this frame, or at once when no frame is running. `check` sees the new elements
  // before anything is replaced and may refuse them by throwing SnapshotError; `commit`
  // runs just before the swap, for the game's own shared state; then every new element
  // hears onRestored().
  using SnapshotCheck = rt::SnapshotCheck;
  void restoreLater(const nlohmann::json& doc, std::function<void()> commit = {}, const SnapshotCheck& check = {});
  // Reads a snapshot as restoreLater would, and throws where it would, but keeps nothing.
  void verifySnapshot(const nlohmann::json& doc, const SnapshotCheck& check = {});

 private:
  friend class Element;
  struct PendingRestore {
    Snapshot::Staged staged;
    std::function<void()> commit;
  };
  void adopt(std::unique_ptr<Element> e, const std::string& kind, double x, double y);
  void enterRoom(int index);
  void sweep();
  void endOfFrame();
  void inputPhase(const std::vector<Element*>& live);
  void updatePointerInside(const std::vector<Element*>& live);
  std::vector<Element*> liveSnapshot() const;
  void applyRestore();

  const AssetCatalog& assets_;
  Services services_;
  Random random_;
  Particles particles_;
  KindRegistry kinds_;
  std::vector<Room> rooms_;
  int roomIndex_ = 0;
  std::optional<int> pendingRoom_;
  std::optional<PendingRestore> pendingRestore_;
  bool inFrame_ = false;
  long frame_ = 0;
  ElementId nextId_ = 1;
  std::vector<std::unique_ptr<Element>> owned_;  // creation order
  std::unordered_map<ElementId, Element*> byId_;
  std::unordered_map<std::string, std::vector<Element*>> byKind_;
  std::map<std::string, Path> paths_;
  Snapshot snapshots_{*this, rooms_, kinds_, assets_, paths_};

  struct PointerEvent {
    enum Type { Down, Up, Move } type;
    double x, y;
  };
  std::vector<PointerEvent> pendingInput_;
  std::vector<Notice> pendingNotices_;
  double pointerX_ = -1e9, pointerY_ = -1e9;
};

}  // namespace rt
