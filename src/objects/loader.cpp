/*
 * Assembles the object lists and collision dispatcher of one scene through the registry, and
 * releases them again.
 */
#include "objects/loader.hpp"

namespace app {

// Can be called twice, and a list that something else still shares lives on.
void ObjectsRecord::clean() {
    play.reset();
    parentbar.reset();
    actors.reset();
    background.reset();
    buttons.reset();
    collision.reset();
    weapons.reset();
}

std::unique_ptr<ObjectsRecord> ObjectsLoader::make(Scene& scene, std::string actorSet) {
    // "game1" becomes "objects.actors.game1"; an unregistered set still yields an empty list, not
    // null.
    gamename_ = actorSet.empty() ? "menu" : std::move(actorSet);
    auto record = std::make_unique<ObjectsRecord>(scene);
    record->actors = lists_.make("objects.actors." + gamename_, scene);
    record->background = lists_.make("objects.background.list", scene);
    record->parentbar = lists_.make("objects.actors.parentbar", scene);
    record->buttons = lists_.make("objects.buttons.list", scene);
    record->collision = std::make_shared<CollisionDispatcher>();
    record->play = lists_.make("objects.director.play", scene);
    return record;
}

}  // namespace app
