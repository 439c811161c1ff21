// The earlier letter game's factories (the object list "objects.actors.oldgame1"), all
// function-style: the star character that says the letter ("playbutton"), the tappable letters,
// an intro letter, two explosions and the star burst. Its checkDamage is the template's sum
// variant.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/function_factory.hpp"
#include "logic/object_list.hpp"
#include "logic/tweens.hpp"
#include "objects/list_registry.hpp"
#include "objects/weapons/game_object.hpp"

namespace app {

class Spine;

inline constexpr const char* kOldGame1ListName = "objects.actors.oldgame1";

class OldGame1List : public ObjectList {
  public:
    explicit OldGame1List(Scene& parent);
    void checkDamage(const InstancePtr& instance) const;
    static bool checkTarget(Instance& instance) { return app::checkTarget(instance); }
};

// A letter ("letter", tappable) or "introletter". Options: text ("a"), toucheffect, movex.
class OldLetter : public FunctionRecord, public GameObjectFields {
  public:
    explicit OldLetter(bool tappable);
    void loadimage(SceneContext& scene) override;
    // Follows with the shadow; counts down `removetimer` and removes itself below 0.
    void logic() override;
    TweenTarget tweenTarget() const { return {.object = image, .flags = flags, .id = id}; }
    bool isAnimating() const { return flags->animating; }

    std::string text = "a";
    bool touched = false;
    std::optional<int> removetimer;
    std::string toucheffect;  // "jump", "move" or none
    std::vector<double> movex;
    std::shared_ptr<Instance> shadow;
    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();

  private:
    bool tappable_;
    std::weak_ptr<SceneContext> scene_;
};

// The star character. Options: text ("a"), skeleton, imagesheet, imagesheetloader.
class OldStar : public FunctionRecord, public GameObjectFields {
  public:
    OldStar();
    void loadimage(SceneContext& scene) override;

    std::string text = "a";
    std::shared_ptr<Spine> figure;
    bool speechPending = false;  // the 600 ms speech timer
};

// An explosion that grows while its counter is above `threshold`, shrinks while above 0 and is
// removed at 0 ("explosion1": 50 and 25; "smallexplosion1": 30 and 15).
class OldExplosion : public FunctionRecord, public GameObjectFields {
  public:
    OldExplosion(std::string picture, int start, int threshold);
    void loadimage(SceneContext& scene) override;
    void logic() override;

    int threshold;

  private:
    std::string picture_;
    std::weak_ptr<SceneContext> scene_;
};

std::shared_ptr<OldGame1List> makeOldGame1List(Scene& scene);

}  // namespace app
