// The stage-object factories (the object list "objects.director.play"): pictures, animated
// sprites, skeletal figures, star-burst effects and sounds of a stage, built for the scene's
// timeline player, which they reach through the list's link. Effects and sounds also have a
// static marker form for the stage editor, and every factory offers the editor's touch hook.
#pragma once

#include <memory>

#include "logic/director_object.hpp"
#include "platform/display/stage.hpp"

namespace app {

class Scene;

// A factory of the list. Instances are StageObjects.
class StagePrototype : public Prototype {
  public:
    StagePrototype(std::string name, std::shared_ptr<StageLink> link)
        : Prototype(std::move(name)), link(std::move(link)) {}

    // The editor's touch hook, meant as the touch handler of an instance's display object:
    // select on release, a second tap refreshes, the selected object follows the touch. Without
    // an editor host, or on a locked level, the touch goes on (false).
    bool touchlistener(platform::Stage& stage, StageObject& object,
                       const platform::TouchEvent& event) const;

    std::shared_ptr<StageLink> link;
};

// "new" of the list: the five factories, linked to no player until one is made for the scene.
std::shared_ptr<ObjectList> makeStageFactories(Scene& scene);

}  // namespace app
