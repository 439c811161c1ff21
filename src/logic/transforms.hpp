// The instance library of a scene: makes instances from factory prototypes at once
// (loadInstance) or in the next frame step (prepaireInstance, through bin "prepaire"), shows and
// hides them, and carries the Bezier evaluator. Ids come from g_id, counted from 1 in each scene.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/function_factory.hpp"
#include "logic/instance.hpp"
#include "platform/core/geometry.hpp"

namespace app {

class PendingInstance;

class SceneContext;

// An arithmetic question: first op second = answer, op "+" or "-".
struct Question {
    int first = 0;
    std::string op;
    int second = 0;
    int answer = 0;
};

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
    // The same call for a function-style factory (logic/function_factory.hpp); the record it
    // returns is the instance. Null when the factory made nothing or the scene is over.
    InstancePtr loadInstance(const FunctionFactory& factory, double x, double y, Options options);
    InstancePtr loadInstance(const FunctionFactory& factory, double x, double y);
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

    // Editing (authoring aids; no shipped screen uses them). makeEditable attaches, once per
    // instance, the handles of the editor list (move, scale, delete, and next sequence for a
    // sprite) and marks the instance editable; removeEditable removes them and clears the mark.
    void makeEditable(const InstancePtr& instance);
    void removeEditable(const InstancePtr& instance);
    // Adds the amounts to the x and y scale of the image and of each subimage.
    static void scaleAllBy(const Instance& instance, double dx, double dy);

    // A question whose result is `answer`, with an operator among the allowed ones ("+", "-")
    // that has been used least so far in this scene. Operands lie within g_minnumber and
    // g_maxnumber. nullopt when no allowed operator can reach the answer within them.
    std::optional<Question> createQuestion(int answer, const std::vector<std::string>& operators);
    // Speaks the question word by word with 50 ms gaps: the first number, "+" or "-" (or "and"
    // with `useAnd`), the second number, and with `withAnswer` "=" and the answer. Returns the
    // whole length in ms.
    int sayQuestion(const Question& question, bool withAnswer = false, bool useAnd = false);

    // Drops the parent; the library makes nothing afterwards.
    void clean() { parent_ = nullptr; }

  private:
    // The "created" report of the debug switch, off in the shipped app.
    void reportCreated(const InstancePtr& instance) const;

    SceneContext* parent_;
    std::map<std::string, int, std::less<>> operatorUse_;  // questions made per operator
};

}  // namespace app
