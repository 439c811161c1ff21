// Instances and factory prototypes. Every visible thing of a scene is an Instance made by a
// Prototype (one entry of an object list) from an options record; subclasses add the fields of
// their factory. The scene's Bins own every live instance; display objects point back to their
// instance through a weak userData, so a callback that finds its instance gone does nothing.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/display/display_object.hpp"
#include "platform/time/frame_listeners.hpp"

namespace app {

class SceneContext;
class SkeletalFigure;
using Options = nlohmann::ordered_json;
// Numbers from g_id as decimal text, or the texts given by stage files ("obj_18").
using InstanceId = std::string;

// What loadInstance gives every instance before its factory makes it.
struct InstanceSeed {
    InstanceId id;
    double startx = 0;
    double starty = 0;
};

class Instance : public std::enable_shared_from_this<Instance> {
  public:
    Instance(const InstanceSeed& seed, std::string name)
        : id(seed.id), startx(seed.startx), starty(seed.starty), name(std::move(name)) {}
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // The per-frame step, run for members of bin "actors".
    virtual void logic() {}
    // The collision hook; only instances that report hasCollide() are called.
    virtual bool hasCollide() const { return false; }
    virtual void collide(const std::shared_ptr<Instance>& /*other*/) {}

    InstanceId id;
    std::set<std::string, std::less<>> bins;  // names of the bins that hold it
    double startx = 0;
    double starty = 0;
    std::string name;  // key of the by-name index of the bins
    std::string displaylevel;
    platform::DisplayObjectPtr image;  // the main display object
    // Further display objects the instance owns; removed with it.
    std::vector<platform::DisplayObjectPtr> subimages;
    // Child instances destroyed with this one. Children refer back only weakly.
    std::vector<std::shared_ptr<Instance>> attached;
    // The skeletal figure stepped every frame while the instance is in bin "spines".
    std::shared_ptr<SkeletalFigure> object;
    std::weak_ptr<Instance> shadow;
    bool notouch = false;
    bool animating = false;
    bool reverse = false;
    bool toggled = false;
    bool editable = false;  // editing handles attached (Transforms::makeEditable)
};

using InstancePtr = std::shared_ptr<Instance>;

// Sets the display object's back-pointer to the instance (never owning).
void setInstance(platform::DisplayObject& object, const InstancePtr& instance);
// The instance a display object stands for, or null.
InstancePtr instanceOf(const platform::DisplayObject& object);

// A factory prototype: its defaults and how it turns an options record into an instance.
class Prototype {
  public:
    explicit Prototype(std::string name) : name(std::move(name)) {}
    virtual ~Prototype() = default;
    Prototype(const Prototype&) = delete;
    Prototype& operator=(const Prototype&) = delete;

    // Reads the options into a new instance (its own values over these defaults), makes its
    // display objects, puts it in its bins and display levels. Null only when it cannot be made.
    virtual InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                             const Options& options) const = 0;

    // Defaults every instance reads until it has its own.
    std::string name;
    double x = 0;
    double y = 0;
    bool toggled = false;
    std::optional<int> removetimer;  // frames until the factory's logic removes the instance
    std::string displaylevel;
};

using PrototypePtr = std::shared_ptr<const Prototype>;

// Reads one option: the value under `key` when it is there and of the right type, else the
// fallback. A value of the wrong type is logged once per read and ignored.
template <class T>
T option(const Options& options, std::string_view key, T fallback);

extern template double option<double>(const Options&, std::string_view, double);
extern template int option<int>(const Options&, std::string_view, int);
extern template bool option<bool>(const Options&, std::string_view, bool);
extern template std::string option<std::string>(const Options&, std::string_view, std::string);

}  // namespace app
