// The objects loader: makes a scene's objects record, the object lists its factories come from
// (the actor set's list, the screen pieces, the parents' bar, the buttons, the stage objects)
// and its collision dispatcher. Lists are made fresh for each scene and die with its record.
#pragma once

#include <memory>
#include <string>

#include "logic/object_list.hpp"
#include "objects/collision/event.hpp"
#include "objects/list_registry.hpp"

namespace app {

struct ObjectsRecord {
    explicit ObjectsRecord(Scene& parent) : parent(parent) {}
    // Drops the lists and the dispatcher.
    void clean();

    Scene& parent;
    std::shared_ptr<ObjectList> actors;
    std::shared_ptr<ObjectList> background;
    std::shared_ptr<ObjectList> parentbar;
    std::shared_ptr<ObjectList> buttons;
    std::shared_ptr<CollisionDispatcher> collision;
    std::shared_ptr<ObjectList> play;
    // The game-object template's list; the loader never fills it.
    std::shared_ptr<ObjectList> weapons;
};

class ObjectsLoader {
  public:
    explicit ObjectsLoader(ObjectListRegistry lists) : lists_(std::move(lists)) {}

    // actorSet "" means "menu". The record's lists know the scene as their parent.
    std::unique_ptr<ObjectsRecord> make(Scene& scene, std::string actorSet = "menu");
    // The actor set last passed to make.
    const std::string& gamename() const { return gamename_; }
    const ObjectListRegistry& lists() const { return lists_; }

  private:
    ObjectListRegistry lists_;
    std::string gamename_;
};

}  // namespace app
