// The earlier level map's factories (the object list "objects.actors.menu20170712"), all
// function-style: game icons ("gameselect"), column headers ("header"), lighthouses and boats
// lit by a column's stars. Sizes are fractions of the screen height; every piece stands in the
// map's scroll view. A locked icon shows its locked picture and answers no touch; open icons and
// headers act on a tap and hand a sideways drag to the scroll view. Its checkDamage is the
// template's second-element variant.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "logic/function_factory.hpp"
#include "logic/object_list.hpp"
#include "objects/list_registry.hpp"
#include "objects/weapons/game_object.hpp"

namespace app {

inline constexpr const char* kMenu20170712ListName = "objects.actors.menu20170712";

class Menu20170712List : public ObjectList {
  public:
    explicit Menu20170712List(Scene& parent);
    void checkDamage(const InstancePtr& instance) const;
    static bool checkTarget(Instance& instance) { return app::checkTarget(instance); }
};

// What every piece of the list carries besides its own fields.
class OldMapPiece : public FunctionRecord, public GameObjectFields {
  public:
    explicit OldMapPiece(std::string name);
    bool toggled = false;
};

// Options: stars (0), stage (1), game (1), text (letters), unlocked (false), isreview (false).
class OldGameSelect : public OldMapPiece {
  public:
    OldGameSelect() : OldMapPiece("gameselect") {}
    void loadimage(SceneContext& scene) override;
    int stage = 1;
    int game = 1;
    std::vector<std::string> text;
    bool unlocked = false;
    bool flashed = false;  // it had a mark in the unlock queue
};

// Options: text (letters), stage (1), isreview (false). Instance name "lsign".
class OldMapHeader : public OldMapPiece {
  public:
    OldMapHeader() : OldMapPiece("lsign") {}
    void loadimage(SceneContext& scene) override;
    int stage = 1;
    std::vector<std::string> text;
};

// Options: stars (0). The lighthouse or the boat of a column, bottom edge at 0.35 of the height.
class OldMapBeacon : public OldMapPiece {
  public:
    explicit OldMapBeacon(bool boat) : OldMapPiece("actor"), boat_(boat) {}
    void loadimage(SceneContext& scene) override;

  private:
    bool boat_;
};

std::shared_ptr<Menu20170712List> makeMenu20170712List(Scene& scene);

}  // namespace app
