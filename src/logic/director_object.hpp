// What the timeline player and the stage-object factories share: the live object of a stage
// entry (StageObject), the factories' object list with its link back to the player, and the
// stage editor's host as the factories' touch hook sees it. The player finds the factories in
// the scene's objects record under `play` and hands them a weak link to itself.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "logic/director_stage.hpp"
#include "logic/instance.hpp"
#include "logic/object_list.hpp"
#include "logic/scene_parts.hpp"

namespace app {

class Bins;

class Spine;
class TimelinePlayer;

// The authoring tool that selects and drags stage objects. No shipped screen has one.
class StageEditorHost {
  public:
    virtual ~StageEditorHost() = default;
    virtual void select(const InstancePtr& instance) = 0;
    // A second tap on the selected object.
    virtual void toggleRefresh() = 0;

    // Display levels whose objects ignore touches.
    std::set<std::string, std::less<>> lockedlevels;
    std::weak_ptr<Instance> selected;
};

// What every factory of the list reaches through its owner. Both ends are weak: the scene owns
// the player and the list.
struct StageLink {
    std::weak_ptr<TimelinePlayer> director;
    std::weak_ptr<StageEditorHost> host;
};

// The object list "objects.director.play".
class StageFactories : public ObjectList {
  public:
    explicit StageFactories(Scene& parent)
        : ObjectList("objects.director.play", parent), link(std::make_shared<StageLink>()) {}
    std::shared_ptr<StageLink> link;
};

// A skeletal figure as the scene's frame step drives it (members of bin "spines").
class StageFigure : public SkeletalFigure {
  public:
    explicit StageFigure(std::shared_ptr<Spine> spine) : spine(std::move(spine)) {}
    void spineruntime(const platform::FrameEvent& event) override;
    std::shared_ptr<Spine> spine;
};

// Makes the figure the instance's image and its stepped skeletal object, and files the instance
// in bins "actors" and "spines" so that the frame step runs its logic and steps the figure.
void adoptFigure(const InstancePtr& instance, const std::shared_ptr<Spine>& figure, Bins& bins);

// The live object of a stage entry; its id is the entry's id.
class StageObject : public Instance {
  public:
    StageObject(const InstanceSeed& seed, std::string name, StageKind kind)
        : Instance(seed, std::move(name)), kind(kind) {}

    // The sprite shown, or null for other kinds (and for a sprite whose sheet is missing).
    std::shared_ptr<platform::Sprite> sprite() const;
    // The skeletal object of a "spine" object, or null.
    Spine* figure() const;

    StageKind kind;
    std::string type;  // the entry's type, set by the player
    std::string path;
    bool full_width = false;
    bool correct_x = false;
    int timebarposition = 0;  // editor row: 1 effects, 2 sounds, else the object's own

    // Read by the editor's addEvent.
    bool willplay = false;
    int iterations = 1;
    std::string easing = "linear";
    std::string animation;
    std::string animation2;

    // Effects and sounds.
    bool placeholder = false;
    StageJson setupdata = StageJson::object();
    StageJson effectdetails;  // null when the options gave none
};

using StageObjectPtr = std::shared_ptr<StageObject>;

}  // namespace app
