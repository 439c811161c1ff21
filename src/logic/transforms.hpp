// The instance library of a scene: makes instances from factory prototypes at once
// (loadInstance) or in the next frame step (prepaireInstance, through bin "prepaire"), shows and
// hides them, and carries the Bezier evaluator. Ids come from g_id, counted from 1 in each scene.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "logic/instance.hpp"
#include "platform/core/geometry.hpp"

namespace app {

class PendingInstance;

class SceneContext;

class Transforms {
  public:
    // The context owns the library and outlives it.
    explicit Transforms(SceneContext& parent) : parent_(&parent) {}

    SceneContext* parent() const { return parent_; }

    // Takes the next id (or the options' own "id", or "prefix" and the number), then lets the
    // prototype make the instance, which the scene's bins own from then on. Null when the
    // prototype made nothing or the scene is over.
    InstancePtr loadInstance(const Prototype& prototype, double x, double y,
                             const Options& options);
    InstancePtr loadInstance(const Prototype& prototype, double x, double y);  // no options
    // Takes the next id for a pending record in bin "prepaire"; the instance is made, with an id
    // of its own, by the next frame step that runs its main pass.
    std::shared_ptr<PendingInstance> prepaireInstance(const PrototypePtr& prototype, double x,
                                                      double y, Options options);
    std::shared_ptr<PendingInstance> prepaireInstance(const PrototypePtr& prototype, double x,
                                                      double y);
    // Makes the pending record's instance and takes the record out of bin "prepaire".
    InstancePtr callPrepairedInstance(const std::shared_ptr<PendingInstance>& pending);

    static void showInstance(const Instance& instance);
    static void hideInstance(const Instance& instance);

    // The curve through the control points given as x values and y values, as a function of t
    // in 0..1 (t = 0 and 1 give the end points).
    static std::function<platform::Point(double)> curve(std::vector<float> xs,
                                                        std::vector<float> ys);

    // Drops the parent; the library makes nothing afterwards.
    void clean() { parent_ = nullptr; }

  private:
    SceneContext* parent_;
};

}  // namespace app
